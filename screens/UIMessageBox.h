// A pop-up with one message, a confirm and a cancel button, answering through a Callback<bool>.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

#include <string>

namespace eng {
class Animator;
}
namespace ui {
class UIButton;
class UILabel;
}

// Binds its widgets by child name: "Box/Text" (the message), "Box/Confirm", "Box/Cancel" (buttons).
// The answer is delivered once per showing: taps that arrive while the box is closing are
// ignored, so a quick double tap cannot answer twice.
class UIMessageBox : public eng::Component {
 public:
  void Configure(const eng::Json& data) override;  // "aniOpenName", "aniCloseName"
  void Awake() override;
  // First frame: the buttons call the handlers below, and nothing else.
  void Start() override;

  ui::UIButton* uiCancel = nullptr;
  ui::UIButton* uiConfirm = nullptr;
  eng::Animator* animation = nullptr;
  Callback<bool> callback;  // true for confirm, false for cancel
  std::string aniOpenName = "AM_MsgBox_Open";
  std::string aniCloseName = "AM_MsgBox_Close";
  ui::UILabel* uiText = nullptr;

  static constexpr float CLOSE_WAIT = 0.25f;  // seconds from the closing clip's start to hiding

  // Keeps cb in both cases. show true: sets the message, plays the opening clip and shows the
  // box. show false: starts the closing routine.
  void Show(bool show, const std::string& text, Callback<bool> cb = {});
  void OnConfirm();
  void OnCancel();
  bool IsVisible() const;
  bool IsClosing() const;

 protected:
  virtual void OnShown() {}
  virtual void OnHidden() {}

 private:
  void Answer(bool yes);
  void StartClosing();
  eng::Routine Closing();
  void Bind();
  eng::RoutineId closing_ = 0;
  int shows_ = 0;  // counts showings, so an answer can tell whether its callback asked anew
};
