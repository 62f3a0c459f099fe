// The desktop keys: read each frame's key presses and call the controller's undo, hint and new game.
#include "game/DesktopKeys_kd.h"

#include "game/GameControl_kd.h"
#include "services/AdSdk.h"

#include "engine/Engine.h"

void DesktopKeys_kd::Update() {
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
    ctrl->OnTableTouched();
    if (undo) ctrl->UndoMove();
    if (hint) ctrl->ShowHint();
    if (newGame) NewGame();
  }
}

void DesktopKeys_kd::NewGame() {
  AdSdk* ads = AdSdk::Instance();
  if (!ads) return;
  // One request at a time: a second press while the advertisement is up deals nothing more.
  if (ads->IsWaiting()) return;
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [] {
    if (GameControl_kd* ctrl = GameControl_kd::gameControl) ctrl->StartNewGame(false, 0);
  }, this);
}
