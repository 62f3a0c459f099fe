// The short rating prompt: a question with Later and Rate.
#pragma once

#include "screens/UIDialog.h"
#include "screens/UIRateBox_kd.h"

namespace ui {
class UIButton;
}

// Template contract (children by name): buttons "uiLaterBtn", "uiRateBtn".
class UIRateTipBox_kd : public UIDialog {
 public:
  static constexpr int RATE_NOTICE_OFF = 0;
  static constexpr int RATE_NOTICE_1 = 2;
  static constexpr int RATE_NOTICE_2 = 7;
  static constexpr int RATE_NOTICE_3 = 10;

  ui::UIButton* uiLaterBtn = nullptr;
  ui::UIButton* uiRateBtn = nullptr;
  RateType type = RateType::game_win;

  // Wired by the controller: the thank-you becomes due at the next resume; the store page.
  Callback<> onFinishRate;
  Callback<> onRate;

  void Configure(const eng::Json& data) override;
  void Awake() override;
  void SetType(RateType t) { type = t; }

  void OnLaterBtn();
  void OnRateBtn();

  // The next stage after Later: 2 -> 7 -> 10, others stay.
  static int Advance(int stage);
};
