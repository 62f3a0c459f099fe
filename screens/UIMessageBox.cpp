// Showing the message box, its two answers and its timed closing.
#include "screens/UIMessageBox.h"
#include "screens/UIDialog.h"

#include "ui/Controls.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"

namespace {
template <class T>
T* ChildComponent(eng::GameObject* o, std::string_view path) {
  eng::GameObject* c = o->Find(path);
  return c ? c->GetComponent<T>() : nullptr;
}
}  // namespace

void UIMessageBox::Configure(const eng::Json& data) {
  aniOpenName = eng::FieldOr(data, "aniOpenName", aniOpenName);
  aniCloseName = eng::FieldOr(data, "aniCloseName", aniCloseName);
}

void UIMessageBox::Awake() { Bind(); }

void UIMessageBox::Bind() {
  if (!animation) animation = GetComponent<eng::Animator>();
  if (!uiText) uiText = ChildComponent<ui::UILabel>(gameObject, "Box/Text");
  if (!uiConfirm) uiConfirm = ChildComponent<ui::UIButton>(gameObject, "Box/Confirm");
  if (!uiCancel) uiCancel = ChildComponent<ui::UIButton>(gameObject, "Box/Cancel");
}

void UIMessageBox::Start() {
  if (uiCancel) uiCancel->onClick = {[this] { OnCancel(); }};
  if (uiConfirm) uiConfirm->onClick = {[this] { OnConfirm(); }};
}

bool UIMessageBox::IsVisible() const { return gameObject && gameObject->activeSelf(); }

bool UIMessageBox::IsClosing() const { return closing_ != 0 && IsRoutineRunning(closing_); }

void UIMessageBox::Show(bool show, const std::string& text, Callback<bool> cb) {
  callback = std::move(cb);
  if (!show) {
    StartClosing();
    return;
  }
  ++shows_;
  UIDialog::ReportOpening();
  Bind();
  // A new question replaces one that is still on its way out.
  if (IsClosing()) StopRoutine(closing_);
  closing_ = 0;
  if (uiText) uiText->SetText(text);
  if (animation) animation->Play(aniOpenName);
  gameObject->SetActive(true);
  OnShown();
}

void UIMessageBox::OnConfirm() { Answer(true); }
void UIMessageBox::OnCancel() { Answer(false); }

void UIMessageBox::Answer(bool yes) {
  if (!IsVisible() || IsClosing()) return;
  int asked = shows_;
  Callback<bool> cb = callback;  // the callback may show the box again and replace it
  cb(yes);
  // The callback asked a follow-up question in this box: that one stays on screen.
  if (shows_ != asked) return;
  StartClosing();
}

void UIMessageBox::StartClosing() {
  if (!IsVisible() || IsClosing()) return;
  closing_ = StartRoutine(Closing());
  if (!closing_) {  // routines cannot run under a hidden parent: hide at once
    gameObject->SetActive(false);
    OnHidden();
  }
}

eng::Routine UIMessageBox::Closing() {
  if (animation) animation->Play(aniCloseName);
  co_await eng::WaitForSeconds{CLOSE_WAIT};
  gameObject->SetActive(false);
  // Back to the resting pose for the next showing.
  if (animation && animation->Play(aniCloseName)) animation->Stop();
  closing_ = 0;
  OnHidden();
}
