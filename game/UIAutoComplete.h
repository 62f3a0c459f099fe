// The auto-complete offer: a small pop-up with one button that lets the game finish the deal.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

namespace eng {
class Animator;
}
namespace ui {
class UIButton;
}

// Showing is active. There is no refusal button: the offer stays until the player confirms,
// the columns stop being in order, the game is won, or a new deal or restart begins.
class UIAutoComplete : public eng::Component {
 public:
  static constexpr double kCloseSeconds = 0.25;

  ui::UIButton* uiConfirm = nullptr;
  eng::Animator* animation = nullptr;
  Callback<bool> callback;  // replaced on every Show

  void Awake() override;

  // true: opens with "AM_AutoComplete_Show"; false: closes if it is showing.
  void Show(bool show, Callback<bool> cb = {});
  bool IsShowing() const { return gameObject->activeSelf(); }
  bool IsClosing() const { return IsRoutineRunning(closing_); }
  // The button: hands the answer on, then closes.
  void OnConfirm();

 private:
  void Bind();
  eng::Routine Closing();
  eng::RoutineId closing_ = 0;
  bool bound_ = false;
};
