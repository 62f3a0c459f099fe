// The game menu: a pop-up over the table with new game, restart, statistics, score, the
// seven-day challenge and cancel; new game and restart wait for the host's advertisement first.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

#include <functional>

namespace eng {
class Animator;
}
namespace ui {
class UIButton;
}

// Showing is being active; the menu stays visible (and IsShowing) while its closing clip plays.
//
// New game and restart ask the host for a full-screen advertisement and go on when it answers,
// whatever the answer. While one request waits, further presses of either button are ignored,
// and a menu on its way out takes no taps, so a quick double tap deals once. A host that never answers leaves the menu open until the
// advertising service gives up waiting (AdSdk).
//
// Template contract (children by name): the buttons "uiNewGameBtn", "uiRestartBtn",
// "uiStatsBtn", "uiScoreBtn", "uiDaily7Btn", "uiPlayDealBtn", "uiCancelBtn", the shade "uiBackground", and an
// Animator on the menu's object with the clips named below.
class UIGameTipBox_kd : public eng::Component {
 public:
  static constexpr const char* OPEN_CLIP = "AM_UI_TipBox_OP";
  static constexpr const char* CLOSE_CLIP = "AM_UI_TipBox_Close";
  static constexpr double CLOSE_WAIT = 0.5;  // seconds from the closing clip's start to hiding

  ui::UIButton* uiNewGameBtn = nullptr;
  ui::UIButton* uiRestartBtn = nullptr;
  ui::UIButton* uiStatsBtn = nullptr;
  ui::UIButton* uiScoreBtn = nullptr;
  ui::UIButton* uiCancelBtn = nullptr;
  ui::UIButton* uiDaily7Btn = nullptr;
  ui::UIButton* uiPlayDealBtn = nullptr;  // "Play deal #...": the deal-number pad
  eng::GameObject* uiBackground = nullptr;
  eng::Animator* animation = nullptr;

  // What the entries ask of the game (wired by the controller). New game and restart come
  // after the advertisement answer; restart only while the game is not won.
  Callback<> onNewGame;
  Callback<> onRestart;
  Callback<> onStats;
  Callback<> onScore;
  Callback<> onDaily7;
  Callback<> onPlayDeal;
  // The menu's questions about the running game: won, and dealt at all (restart needs both
  // answers to be "not won" and "dealt"; unanswered, restart stays off).
  std::function<bool()> isWin;
  std::function<bool()> isDealt;

  void Awake() override;

  // true: shows the menu with restart enabled only while a dealt game is not yet won; false:
  // starts the closing routine.
  void Show(bool show);
  bool IsShowing() const;
  bool IsClosing() const;
  // Whether a new game or restart waits for the host's advertisement answer.
  bool IsWaitingForAd() const { return waitingForAd_; }

  void OnNewGameBtn();
  void OnRestartBtn();
  void OnStatsBtn();
  void OnScoreBtn();
  void OnDaily7Btn();
  void OnPlayDealBtn();
  void OnCancelBtn();
  void OnBackgroundClick();

 private:
  void Bind();
  void NewGameStep();
  void RestartStep();
  eng::Routine Closing();
  eng::RoutineId closing_ = 0;
  bool bound_ = false;
  bool waitingForAd_ = false;
};
