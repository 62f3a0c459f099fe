// The desktop keys: read each frame's key presses and call the controller's undo, hint and new game.
#include "app/DesktopKeys.h"

#include "game/GameControl_kd.h"
#include "records/UIGameWin_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIDialog.h"
#include "screens/UIGameTipBox_kd.h"
#include "services/AdSdk.h"

#include "engine/Engine.h"

namespace {

// A pop-up over the table hides the bar's buttons: what they do waits until it is gone.
bool DialogShowing() {
  for (const UIDialog* d : eng::Engine::Get().FindObjectsOfType<UIDialog>())
    if (d->IsShowing()) return true;
  return false;
}

}  // namespace

void DesktopKeys::Update() {
  const eng::InputState& in = eng::Engine::Get().input;
  if (in.keysDownThisFrame.empty()) return;
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (!ctrl) return;
  for (const eng::InputEvent& k : in.keysDownThisFrame) {
    const bool undo = k.ctrl && k.key == 'z';
    const bool hint = !k.ctrl && k.key == 'h';
    const bool newGame = k.ctrl && k.key == 'n';
    if (!undo && !hint && !newGame) continue;
    // A finger (or mouse button) on the table: the cards it holds are still the player's, and a
    // button could not be pressed now either.
    if (in.pointerHeld) return;
    if (DialogShowing() || (ctrl->uiGameTipBox && ctrl->uiGameTipBox->IsShowing())) return;
    // The win screen offers a new game of its own; undo and hints have nothing left to do.
    if (ctrl->uiGameWin && ctrl->uiGameWin->IsShowing() && !newGame) continue;
    ctrl->OnTableTouched();
    // Through the bar's and the menu's own handlers where they exist, reports included.
    if (undo) {
      if (ctrl->uiBottom) ctrl->uiBottom->OnUndoBtn();
      else ctrl->UndoMove();
    }
    if (hint) {
      if (ctrl->uiBottom) ctrl->uiBottom->OnHintBtn();
      else ctrl->ShowHint();
    }
    if (newGame) NewGame(*ctrl);
  }
}

void DesktopKeys::NewGame(GameControl_kd& ctrl) {
  if (ctrl.uiGameTipBox) {
    ctrl.uiGameTipBox->OnNewGameBtn();
    return;
  }
  AdSdk* ads = AdSdk::Instance();
  if (!ads) return;
  // One request at a time: a second press while the advertisement is up deals nothing more.
  if (ads->IsWaiting()) return;
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [] {
    if (GameControl_kd* ctrl = GameControl_kd::gameControl) ctrl->StartNewGame(false, 0);
  }, this);
}
