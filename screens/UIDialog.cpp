// Showing and closing dialogs, their clips, sounds and close callbacks.
#include "screens/UIDialog.h"

#include "services/SoundManager.h"

#include "engine/Animation.h"

void UIDialog::Configure(const eng::Json& data) {
  closeAniName = eng::FieldOr(data, "closeAniName", closeAniName);
  closeWait = eng::FieldOr(data, "closeWait", closeWait);
  openAniName = eng::FieldOr(data, "openAniName", openAniName);
}

void UIDialog::Awake() { ani = GetComponent<eng::Animator>(); }

eng::Animator* UIDialog::Ani() {
  if (!ani) ani = GetComponent<eng::Animator>();
  return ani;
}

bool UIDialog::IsShowing() const { return gameObject && gameObject->activeSelf(); }

bool UIDialog::IsClosing() const { return closing_ != 0 && IsRoutineRunning(closing_); }

void UIDialog::Show(bool show, Callback<> callback) {
  if (!show) {
    OnClose();
    return;
  }
  closeCallback = std::move(callback);
  ReportOpening();
  bool wasClosing = IsClosing();
  gameObject->SetActive(true);
  // A dialog still closing keeps its closing look: it is about to be hidden.
  if (!wasClosing && !openAniName.empty())
    if (eng::Animator* a = Ani()) a->Play(openAniName);
  OnShow();
  SoundManager::Play("main_menu_slide_in-wav");
}

void UIDialog::OnClose() {
  if (!IsShowing()) return;
  // A second close while the first is under way would hide twice and call back twice.
  if (IsClosing()) return;
  SoundManager::Play("main_menu_slide_out-wav");
  if (!Ani()) {
    HideAndCallBack();
    return;
  }
  closing_ = StartRoutine(Closing());
  // Routines cannot run under a hidden parent: such a dialog closes at once.
  if (!closing_) HideAndCallBack();
}

eng::Routine UIDialog::Closing() {
  ani->Play(closeAniName);
  co_await eng::WaitForSeconds{closeWait};
  HideAndCallBack();
}

void UIDialog::HideAndCallBack() {
  gameObject->SetActive(false);
  // Leave the hidden dialog in its resting pose (the closing clip's first frame), so that it
  // shows up whole the next time, whatever opening clip its template has.
  if (ani && ani->Play(closeAniName)) ani->Stop();
  closing_ = 0;
  Callback<> cb = closeCallback;  // the callback may show the dialog again and replace it
  cb();
}
