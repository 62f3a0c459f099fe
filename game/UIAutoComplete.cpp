// The auto-complete offer pop-up: opening, the confirm button and the closing routine.
#include "game/UIAutoComplete.h"
#include "screens/UIDialog.h"

#include "services/SoundManager.h"
#include "ui/Controls.h"

#include "engine/Animation.h"

void UIAutoComplete::Awake() { Bind(); }

void UIAutoComplete::Bind() {
  if (bound_) return;
  bound_ = true;
  uiConfirm = gameObject->GetComponentInChildren<ui::UIButton>(true);
  animation = gameObject->GetComponent<eng::Animator>();
  if (!animation) animation = gameObject->GetComponentInChildren<eng::Animator>(true);
  if (uiConfirm) {
    uiConfirm->onClick.clear();
    uiConfirm->onClick.push_back([this] { OnConfirm(); });
  }
}

void UIAutoComplete::Show(bool show, Callback<bool> cb) {
  Bind();
  callback = std::move(cb);
  if (show) {
    UIDialog::ReportOpening();
    StopRoutine(closing_);
    gameObject->SetActive(true);
    if (animation) animation->Play("AM_AutoComplete_Show");
  } else if (IsShowing() && !IsClosing()) {
    closing_ = StartRoutine(Closing());
  }
}

void UIAutoComplete::OnConfirm() {
  // One answer per offer: a second tap while it closes must not start a second run.
  if (IsClosing()) return;
  Callback<bool> cb = callback;
  callback.Clear();
  cb(true);
  SoundManager::Play("Achievement");
  if (IsShowing() && !IsClosing()) closing_ = StartRoutine(Closing());
}

eng::Routine UIAutoComplete::Closing() {
  SoundManager::Play("Achievement");
  if (animation) animation->Play("AM_AutoComplete_hide");
  co_await eng::WaitForSeconds{kCloseSeconds};
  gameObject->SetActive(false);
}
