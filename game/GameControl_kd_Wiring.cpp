// The controller's wiring of its screens: what each button of the bar, the game menu and the
// win screen asks of the game.
#include "game/GameControl_kd.h"

#include "records/UIGameWin_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIDialog.h"
#include "screens/UIGameTipBox_kd.h"
#include "services/GAStats.h"

// Connects the buttons of the bar, the game menu and the win screen to methods of the controller.
// Wire turns a function that captures nothing into a callback holding an eng::Ref to this
// controller, and tests that Ref at each click, so a click with no controller behind it does
// nothing. WireScreens stores these callbacks in the screens' slots and skips a screen whose
// pointer is null, so the screen pointers have to be set before it runs.
Callback<> GameControl_kd::Wire(void (*action)(GameControl_kd&)) {
  eng::Ref<GameControl_kd> self(this);
  return Callback<>([self, action] {
    if (GameControl_kd* c = self.get()) action(*c);
  });
}

void GameControl_kd::WireScreens() {
  // A pop-up over the table ends the drag under it.
  UIDialog::onAnyOpen = Wire([](GameControl_kd& c) { c.CancelDrags(); });
  if (UIBottom_kd* bar = uiBottom) {
    bar->onOptionClick = Wire([](GameControl_kd& c) { c.ShowUIOption(); });
    bar->onRankClick = Wire([](GameControl_kd& c) { c.ShowUIDaily(); });
    bar->onGameClick = Wire([](GameControl_kd& c) { c.ShowGameTipBox(); });
    bar->onHintClick = Wire([](GameControl_kd& c) {
      // The hint is counted before it is shown, under the mission text of the game in progress;
      // without a GAStats instance the hint still works.
      if (GAStats* g = GAStats::Instance()) g->Hint(c.MissionText());
      c.ShowHint();
    });
    bar->onUndoClick = Wire([](GameControl_kd& c) {
      if (GAStats* g = GAStats::Instance()) g->Undo(c.MissionText());
      c.UndoMove();
    });
    bar->onAdsClick = Wire([](GameControl_kd& c) { c.ads_type = 1; });
    bar->onSignInClick = Wire([](GameControl_kd& c) { c.SignInGogolePlus(); });
  }
  if (UIGameTipBox_kd* menu = uiGameTipBox) {
    menu->onNewGame = Wire([](GameControl_kd& c) { c.StartNewGame(false, 0); });
    menu->onRestart = Wire([](GameControl_kd& c) {
      // The win screen is put away before the restart, since the menu can also be used after a
      // win.
      c.ShowGameWin(false);
      c.RestartGame();
    });
    menu->onStats = Wire([](GameControl_kd& c) { c.ShowStatistics(); });
    menu->onScore = Wire([](GameControl_kd& c) { c.ShowUIDaily2(); });
    menu->onDaily7 = Wire([](GameControl_kd& c) { c.ShowUIDaily7(); });
    menu->onPlayDeal = Wire([](GameControl_kd& c) { c.ShowPlayDeal(); });
    eng::Ref<GameControl_kd> self(this);
    // The menu asks these two questions when it needs them, so they read the controller's present
    // state rather than a copy from wiring time. With the controller gone both answer false.
    menu->isWin = [self] { return self && self->isWin; };
    menu->isDealt = [self] { return self && !self->gameInit; };
  }
  if (UIGameWin_kd* win = uiGameWin) {
    win->onNewGame = Wire([](GameControl_kd& c) {
      // The table is shown again before the new game starts on it. The arguments differ from the
      // menu's new game, which passes false and 0.
      c.ShowTable(true);
      c.StartNewGame(true, 1);
    });
    win->onStats = Wire([](GameControl_kd& c) { c.ShowStatistics(); });
    win->onReplaySolution = Wire([](GameControl_kd& c) { c.ReplaySolution(); });
    eng::Ref<GameControl_kd> self(this);
    // Wire only builds callbacks without arguments, so the two crown callbacks capture their own
    // Ref and pass the date, flag or status on unchanged.
    win->onMonthlyCrown = Callback<eng::CivilDate, bool>([self](eng::CivilDate dt, bool top) {
      if (self) self->ShowUIDaily30WinCrownAni(dt, top);
    });
    win->onWeeklyCrown = Callback<int>([self](int status) {
      if (self) self->ShowUIDailyWinCrownAni(status);
    });
  }
}

std::string GameControl_kd::MissionText() const {
  return GAStats::MissionText(static_cast<int>(gameType), gameDateTime);
}
