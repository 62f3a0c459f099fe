// "Play deal #...": a number pad for the endless deal a player wants (a number a friend shared).
#pragma once

#include "screens/UIDialog.h"

#include <cstdint>
#include <string>

namespace ui {
class UIButton;
class UILabel;
}  // namespace ui

// Template contract (children by name): the number "uiNumber", the keys "uiKey0" .. "uiKey9"
// and "uiKeyDel", the buttons "uiPlayBtn" and "uiCancelBtn".
class UIPlayDeal_kd : public UIDialog {
 public:
  static constexpr size_t kMaxDigits = 9;

  ui::UILabel* uiNumber = nullptr;
  ui::UIButton* uiPlayBtn = nullptr;

  // The number asked for (1 or more), once the dialog has started closing.
  Callback<uint32_t> onPlay;

  void Awake() override;
  void OnShow() override;

  void PressDigit(int digit);
  void PressDelete();
  void OnPlayBtn();
  const std::string& Typed() const { return typed_; }

 private:
  void Bind();
  void ShowTyped();
  std::string typed_;
  bool bound_ = false;
};
