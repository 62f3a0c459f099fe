// The star rating prompt: five stars, a tap rates, and closing it puts the prompt off.
#pragma once

#include "screens/UIDialog.h"

#include <vector>

namespace ui {
class UIButton;
}

enum class RateType { game_win = 0, unlock = 1 };

// Template contract (children by name): "Star0".."Star4" (the star backgrounds, with hit boxes),
// each holding "Lit" (the lit star); "uiCloseBtn".
class UIRateBox_kd : public UIDialog {
 public:
  static constexpr int RATE_NOTICE_OFF = 0;
  static constexpr int RATE_NOTICE_1 = 1;
  static constexpr int RATE_NOTICE_2 = 3;
  static constexpr int RATE_NOTICE_3 = 6;

  std::vector<eng::GameObject*> uiStarList;
  std::vector<eng::GameObject*> uiStarBGList;
  ui::UIButton* uiCloseBtn = nullptr;
  RateType type = RateType::game_win;

  // Wired by the controller: the thank-you becomes due at the next resume; a box with a text.
  Callback<> onFinishRate;
  Callback<std::string> onMessage;

  void Configure(const eng::Json& data) override;
  void Awake() override;
  void OnShow() override;
  void SetType(RateType t) { type = t; }

  void OnStarTap(int index);
  void OnCloseBtn();

  // The next stage after a prompt was put off: 1 -> 3 -> 6, others stay.
  static int Advance(int stage);
};
