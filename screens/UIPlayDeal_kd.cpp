// The deal-number pad: typing, deleting and asking for the deal.
#include "screens/UIPlayDeal_kd.h"

#include "services/SoundManager.h"
#include "ui/Controls.h"
#include "ui/Widgets.h"

namespace {
// Collects a deal number from key taps as text and hands it over as a number once the player
// confirms. Digits and deletes change typed_, and ShowTyped then redraws the label and enables the
// play button only while there is something to play. Confirming closes the dialog first and calls
// onPlay after that.
template <class T>
T* Child(eng::GameObject* root, const std::string& name) {
  eng::GameObject* o = root->FindDeep(name);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void UIPlayDeal_kd::Awake() {
  UIDialog::Awake();
  Bind();
}

void UIPlayDeal_kd::Bind() {
  // Awake and OnShow both call this, so whichever comes first does the wiring and the later call
  // returns here.
  if (bound_) return;
  bound_ = true;
  uiNumber = Child<ui::UILabel>(gameObject, "uiNumber");
  uiPlayBtn = Child<ui::UIButton>(gameObject, "uiPlayBtn");
  for (int d = 0; d <= 9; ++d)
    if (ui::UIButton* key = Child<ui::UIButton>(gameObject, "uiKey" + std::to_string(d)))
      key->SetClick([this, d] { PressDigit(d); });
  if (ui::UIButton* del = Child<ui::UIButton>(gameObject, "uiKeyDel")) del->SetClick([this] { PressDelete(); });
  if (uiPlayBtn) uiPlayBtn->SetClick([this] { OnPlayBtn(); });
  if (ui::UIButton* cancel = Child<ui::UIButton>(gameObject, "uiCancelBtn")) cancel->SetClick([this] { OnClose(); });
}

void UIPlayDeal_kd::OnShow() {
  Bind();
  typed_.clear();
  ShowTyped();
}

void UIPlayDeal_kd::PressDigit(int digit) {
  // Nine digits at most keeps the largest entry, 999999999, within the 32 bits OnPlayBtn converts
  // to.
  if (IsClosing() || typed_.size() >= kMaxDigits) return;
  // No leading zeros: deal numbers start at 1.
  if (typed_.empty() && digit == 0) return;
  typed_ += static_cast<char>('0' + digit);
  SoundManager::Play("click");
  ShowTyped();
}

void UIPlayDeal_kd::PressDelete() {
  if (IsClosing() || typed_.empty()) return;
  typed_.pop_back();
  ShowTyped();
}

void UIPlayDeal_kd::OnPlayBtn() {
  if (IsClosing() || typed_.empty()) return;
  // typed_ holds one to nine digits here, so the conversion cannot throw: "407" gives 407.
  const uint32_t number = static_cast<uint32_t>(std::stoul(typed_));
  OnClose();
  onPlay(number);
}

void UIPlayDeal_kd::ShowTyped() {
  if (uiNumber) uiNumber->SetText("#" + typed_);
  if (uiPlayBtn) uiPlayBtn->SetEnabled(!typed_.empty());
}
