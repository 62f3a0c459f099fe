// The daily notice's two buttons.
#include "daily/UIDailyNotice_kd.h"

#include "ui/Controls.h"

// Binds the two buttons once and drops taps while the dialog is closing; Play closes the dialog,
// then calls onPlay.
void UIDailyNotice_kd::Awake() {
  UIDialog::Awake();
  Bind();
}

void UIDailyNotice_kd::Bind() {
  if (bound_) return;
  bound_ = true;
  uiLaterBtn = gameObject->FindDeepComponent<ui::UIButton>("uiLaterBtn");
  uiPlayBtn = gameObject->FindDeepComponent<ui::UIButton>("uiPlayBtn");
  if (uiLaterBtn) uiLaterBtn->SetClick([this] {
    if (!IsClosing()) OnLaterBtn();
  });
  if (uiPlayBtn) uiPlayBtn->SetClick([this] {
    if (!IsClosing()) OnPlayBtn();
  });
}

void UIDailyNotice_kd::OnPlayBtn() {
  // Closing starts first, so a second tap fails the IsClosing check.
  OnClose();
  onPlay();
}
