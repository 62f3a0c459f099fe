// The controller's screens around the table: the bottom bar, the win screen and the game menu,
// their back-key rows, and the openers the bar and the menu call.
#include "game/GameControl_kd.h"

#include "daily/DataDaily_kd.h"
#include "records/UIGameWin_kd.h"
#include "screens/BackKeyRouter.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIDialog.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIMessageBox.h"
#include "screens/UIMessageBoxNY.h"
#include "services/Analytics.h"
#include "services/GAStats.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void GameControl_kd::BindScreens() {
  eng::GameObject* uiRoot = UiRootObject();
  BindExitPanel();
  // The bar hangs from the scene's bottom holder (kept at the screen's bottom edge, and shown
  // and hidden with the table), or from the root with an anchor of its own.
  if (eng::GameObject* o = FindOrMake("UIBottom", "Prefabs/kd/UIBottom_kd", uiBottomGo ? uiBottomGo : uiRoot)) {
    uiBottom = o->GetComponent<UIBottom_kd>();
    if (!uiBottomGo) {
      o->AddComponent<ui::UIAnchor>()->side = 8;  // bottom
      uiBottomGo = o;
    }
  }
  if (eng::GameObject* o = FindOrMake("UIGameWin", "Prefabs/kd/UIGameWin_kd", uiRoot))
    uiGameWin = o->GetComponent<UIGameWin_kd>();
  if (eng::GameObject* o = FindOrMake("UIGameTipBox", "Prefabs/kd/UIGameTipBox_kd", uiRoot))
    uiGameTipBox = o->GetComponent<UIGameTipBox_kd>();
  if (eng::GameObject* o = FindOrMake("UIMessageBox", "Prefabs/normal/UIMessageBox", uiRoot))
    uiMessageBox = o->GetComponent<UIMessageBox>();
  if (eng::GameObject* o = FindOrMake("UIMessageBoxNY", "Prefabs/normal/UIMessageBoxNY", uiRoot))
    uiMessageBoxNY = o->GetComponent<UIMessageBoxNY>();

  // The back key: the win screen before the game menu (the calendar and the options come first).
  BackKeyRouter* router = GetComponent<BackKeyRouter>();
  if (!router) router = gameObject->AddComponent<BackKeyRouter>();
  eng::Ref<UIGameWin_kd> win(uiGameWin);
  router->AddRow(
      BackKeyRouter::ORDER_GAME_WIN, "UIGameWin_kd", [win] { return win && win->IsShowing(); },
      [win] {
        if (win) win->OnEscapeKeyDown();
      });
  eng::Ref<UIGameTipBox_kd> menu(uiGameTipBox);
  router->AddRow(
      BackKeyRouter::ORDER_GAME_MENU, "UIGameTipBox_kd", [menu] { return menu && menu->IsShowing(); },
      [menu] {
        if (menu) menu->Show(false);
      });
  AddExitPanelBackRow(*router);
  // With no screen in front the back key leaves the game, as on a phone.
  router->otherwise = [this] { onGameExit(); };
  // The options and its choosers, the statistics and the rating prompts.
  BindOptionScreens();
  // The calendar, the weekly screen, the score list and the notice.
  BindDailyScreens();
  // The "Play deal #..." pad.
  BindEndlessScreens(*router);
}

void GameControl_kd::ShowDialog(UIDialog* dialog) {
  if (dialog) dialog->Show(true, Callback<>([] {}));
}

void GameControl_kd::ShowMessageBox(const std::string& text) {
  if (uiMessageBox) uiMessageBox->Show(true, text);
}

void GameControl_kd::ShowNYMessageBox(const std::string& text, Callback<bool> cb) {
  if (uiMessageBoxNY) uiMessageBoxNY->Show(true, text, std::move(cb));
}

void GameControl_kd::OnEscapeKeyDown() {
  if (BackKeyRouter* router = GetComponent<BackKeyRouter>()) router->OnEscapeKeyDown();
}

void GameControl_kd::OnBackClick() { eng::Engine::Get().LoadScene("menu"); }

void GameControl_kd::onGameExit() {
  // The game in progress is kept for the next start.
  eng::Log::Info("GameControl.gameControl.onGameExit", eng::LogAudience::LogFileOnly);
  SaveGameState();
  // The time played since the last game began.
  ReportPlayTime(startType == 2 ? "dayDaily" : GAStats::LevelText());
  // The host closes the app.
  eng::Engine::Get().host().Call("quitSelf", {});
}

void GameControl_kd::OnCardTouched() {
  if (uiBottom) uiBottom->ShowMenu();
}

void GameControl_kd::ShowGameTipBox() {
  ShowFlashing(false);
  if (!uiGameTipBox) return;
  uiGameTipBox->Show(!uiGameTipBox->IsShowing());
}

void GameControl_kd::ShowUIOption() {
  if (uiOption) uiOption->Show(true);
}

void GameControl_kd::ShowStatistics() {
  if (uiStatistics) uiStatistics->Show(true);
}

void GameControl_kd::ShowFlashing(bool show) {
  if (uiBottom) uiBottom->ShowFlashing(show);
}

void GameControl_kd::ShowDailyBottomTip() {
  if (!uiBottom) return;
  DataDaily_kd* daily = uiDaily30 ? DataDaily_kd::Instance() : nullptr;
  const eng::CivilDate today = eng::Engine::Get().clock().Today();
  uiBottom->ShowDailyTips(daily && !daily->Solved(today.year, today.month, today.day));
}

void GameControl_kd::ShowLeaderBoard() {}
void GameControl_kd::SignInGogolePlus() {}

