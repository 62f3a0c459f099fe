// Base of the pop-up dialogs: shown by activating, closed with a clip and a wait, then a callback.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

#include <string>

namespace eng {
class Animator;
}

// A dialog is hidden, showing, or closing (still visible while its closing clip plays). The
// closing routine always ends by hiding the dialog and calling the close callback stored at
// that moment, even when the dialog was shown again meanwhile.
//
// Template contract: the dialog's object carries this component (or a subclass) and, for the
// clips, an Animator; the shipped clips animate the children "Shade" (the dark full-screen
// backdrop, alpha) and "Box" (the dialog body with its own UIPanel, scale and alpha).
// Data fields: "closeAniName", "closeWait", "openAniName". A subclass that reads its own
// data calls UIDialog::Configure, and one that overrides Awake calls UIDialog::Awake.
class UIDialog : public eng::Component {
 public:
  void Configure(const eng::Json& data) override;
  void Awake() override;

  eng::Animator* ani = nullptr;   // plays the clips; may be absent
  Callback<> closeCallback;       // called once the dialog has been hidden
  std::string closeAniName = "AM_BoxClose";
  float closeWait = 0.5f;         // seconds from the closing clip's start to hiding
  // The template's own opening clip, played when a hidden dialog is shown; empty for none.
  std::string openAniName = "AM_BoxOpen";

  // Every dialog's opening, whichever it is: a pop-up covers the table, so the game wires this
  // to let go of a card the player holds.
  // Pop-ups that are no UIDialog (message boxes, the game menu, the win screen, the offer)
  // report their opening here too.
  static inline Callback<> onAnyOpen;
  static void ReportOpening() {
    if (onAnyOpen) onAnyOpen();
  }

  // With show false the same as OnClose() (callback ignored). With show true: keeps the
  // callback (replacing the earlier one), makes the dialog visible, calls OnShow() and plays
  // the slide-in sound.
  void Show(bool show, Callback<> callback = {});
  // Starts closing a visible dialog (slide-out sound, closing clip); a hidden or already
  // closing dialog is left alone. Without an animation player it is hidden, and the callback
  // has run, when this returns.
  void OnClose();
  bool IsShowing() const;
  bool IsClosing() const;

  // Each time the dialog is shown, once it is visible.
  virtual void OnShow() {}
  // The back key routed to this dialog; closes it unless a subclass does otherwise.
  virtual void OnEscapeKeyDown() { OnClose(); }

 private:
  eng::Routine Closing();
  void HideAndCallBack();
  eng::Animator* Ani();
  eng::RoutineId closing_ = 0;
};
