// The game menu: opening and closing with their clips and sounds, and its six entries.
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIDialog.h"

#include "services/AdSdk.h"
#include "services/Analytics.h"
#include "services/SoundManager.h"
#include "ui/Controls.h"
#include "ui/Events.h"

#include "engine/Animation.h"

#include <functional>

namespace {

// Drives the game menu: binding finds the buttons by name and wires them to handlers, which pass
// the choice on through callbacks and then close the menu. New game and restart first go through
// the advertisement service and finish in a second step when it answers. The two share
// waitingForAd_, so one pending request blocks both. Opening and closing share closing_, the
// routine that plays the closing clip and hides the menu after a wait.
ui::UIButton* ButtonAt(eng::GameObject* root, const char* name) {
  eng::GameObject* o = root->FindDeep(name);
  return o ? o->GetComponent<ui::UIButton>() : nullptr;
}

void BindButton(ui::UIButton* b, std::function<void()> fn) {
  if (b) b->SetClick(std::move(fn));
}

}  // namespace

void UIGameTipBox_kd::Awake() { Bind(); }

void UIGameTipBox_kd::Bind() {
  // Awake and Show both come here; the flag makes the lookup and wiring happen once.
  if (bound_) return;
  bound_ = true;
  animation = GetComponent<eng::Animator>();
  uiNewGameBtn = ButtonAt(gameObject, "uiNewGameBtn");
  uiRestartBtn = ButtonAt(gameObject, "uiRestartBtn");
  uiStatsBtn = ButtonAt(gameObject, "uiStatsBtn");
  uiScoreBtn = ButtonAt(gameObject, "uiScoreBtn");
  uiCancelBtn = ButtonAt(gameObject, "uiCancelBtn");
  uiDaily7Btn = ButtonAt(gameObject, "uiDaily7Btn");
  uiPlayDealBtn = ButtonAt(gameObject, "uiPlayDealBtn");
  uiBackground = gameObject->FindDeep("uiBackground");
  // A menu on its way out takes no more taps: its buttons are still under the finger while the
  // closing clip plays, and a second New Game there would deal twice.
  auto open = [this](void (UIGameTipBox_kd::*handler)()) {
    // The closing test runs at each tap, not when the button is bound.
    return [this, handler] {
      if (!IsClosing()) (this->*handler)();
    };
  };
  BindButton(uiNewGameBtn, open(&UIGameTipBox_kd::OnNewGameBtn));
  BindButton(uiRestartBtn, open(&UIGameTipBox_kd::OnRestartBtn));
  BindButton(uiStatsBtn, open(&UIGameTipBox_kd::OnStatsBtn));
  BindButton(uiScoreBtn, open(&UIGameTipBox_kd::OnScoreBtn));
  BindButton(uiDaily7Btn, open(&UIGameTipBox_kd::OnDaily7Btn));
  BindButton(uiPlayDealBtn, open(&UIGameTipBox_kd::OnPlayDealBtn));
  BindButton(uiCancelBtn, open(&UIGameTipBox_kd::OnCancelBtn));
  // The background goes without the closing test above, since Show(false) itself ignores a menu
  // that is already closing.
  if (uiBackground) ui::UIEventListener::Get(uiBackground)->onTap = [this] { OnBackgroundClick(); };
}

bool UIGameTipBox_kd::IsShowing() const { return gameObject && gameObject->activeSelf(); }

bool UIGameTipBox_kd::IsClosing() const { return closing_ != 0 && IsRoutineRunning(closing_); }

void UIGameTipBox_kd::Show(bool show) {
  if (!show) {
    // A second close must not start another routine, which would replay the clip and the sound and
    // overwrite the id in closing_.
    if (!IsShowing() || IsClosing()) return;
    closing_ = StartRoutine(Closing());
    return;
  }
  UIDialog::ReportOpening();
  // A menu still closing is taken back: the closing routine stops with a fresh opening.
  if (IsClosing()) StopRoutine(closing_);
  closing_ = 0;
  gameObject->SetActive(true);
  // Must come before the restart button is used below, as its pointer is null until bound.
  Bind();
  // The bare names test whether the two questions are wired, because calling an empty
  // std::function throws. Restart is on only for a game that is dealt and not won.
  if (uiRestartBtn) uiRestartBtn->SetEnabled(isWin && isDealt && !isWin() && isDealt());
  if (animation) animation->Play(OPEN_CLIP);
  SoundManager::Play("main_menu_slide_in-wav");
}

eng::Routine UIGameTipBox_kd::Closing() {
  if (animation) animation->Play(CLOSE_CLIP);
  SoundManager::Play("main_menu_slide_out-wav");
  co_await eng::WaitForSeconds{CLOSE_WAIT};
  closing_ = 0;
  gameObject->SetActive(false);
}

void UIGameTipBox_kd::OnNewGameBtn() {
  AdSdk* ads = AdSdk::Instance();
  if (!ads || waitingForAd_) return;
  // Set before the request: if the answer came during the call itself, setting it afterwards would
  // leave the flag up and block both buttons.
  waitingForAd_ = true;
  ads->showFullAds("AdsNum_kd", "OnNewGameBtn", [this] { NewGameStep(); }, this);
}

void UIGameTipBox_kd::NewGameStep() {
  waitingForAd_ = false;
  SendToBoth("GameBtn_kd", "new", "");
  onNewGame();
  Show(false);
}

void UIGameTipBox_kd::OnRestartBtn() {
  AdSdk* ads = AdSdk::Instance();
  if (!ads || waitingForAd_) return;
  waitingForAd_ = true;
  ads->showFullAds("AdsNum_kd", "OnRestartGameBtn", [this] { RestartStep(); }, this);
}

void UIGameTipBox_kd::RestartStep() {
  // Lowered before the win check, so that the early return leaves the menu's buttons usable.
  waitingForAd_ = false;
  // A game won while the advertisement was up is not dealt again; the menu stays.
  if (!isWin || isWin()) return;
  SendToBoth("GameBtn_kd", "restart", "");
  onRestart();
  Show(false);
}

void UIGameTipBox_kd::OnStatsBtn() {
  SendToBoth("GameBtn_kd", "Statics", "");
  onStats();
  Show(false);
}

void UIGameTipBox_kd::OnScoreBtn() {
  onScore();
  Show(false);
}

void UIGameTipBox_kd::OnDaily7Btn() {
  SendToBoth("GameBtn_kd", "7day", "");
  onDaily7();
  Show(false);
}

void UIGameTipBox_kd::OnPlayDealBtn() {
  onPlayDeal();
  Show(false);
}

void UIGameTipBox_kd::OnCancelBtn() { Show(false); }

void UIGameTipBox_kd::OnBackgroundClick() { Show(false); }
