// The win screen: books a won game in the records and shows its score, time and moves with
// today's best and the record, the new-record animations, and the way on to the next game.
#pragma once

#include "services/Callback.h"

#include "engine/Clock.h"
#include "engine/Object.h"

#include <string>

namespace eng {
class Animator;
}
namespace ui {
class UIButton;
class UILabel;
class UISprite;
}  // namespace ui

// The panel is shown and hidden by activating its object; it is not a dialog. The controller
// shows it and then calls SetData() with the won game, the one place where a win is recorded;
// what the panel asks of the game afterwards goes through its Callback members.
//
// While a new-record animation runs (the first second after a win that set a record) the
// new-game, statistics and confirm buttons do nothing; a new-game press in that second asks
// the host for nothing, and an advertisement answer that arrives while the buttons are locked
// is used up without starting a game.
//
// Template contract (children by name): labels "uiScore", "uiTime", "uiMoves", "uiTodayBest",
// "uiRecord", "uiSolverMoves"; buttons "uiNewGameBtn", "uiStatsBtn", "uiConformBtn", "uiRateBtn",
// "uiReplayBtn"; the panel's backing sprite "Panel"; the crown object
// "uiGetCrownAniGo"; the badges "BestMoves", "BestScore", "BestTime", each with an Animator
// holding the clip `bestAniName`; an Animator on the panel's object holding `openAniName`.
class UIGameWin_kd : public eng::Component {
 public:
  // What confirming this win opens: the monthly calendar's crown for a daily game won on a date
  // not solved before, else the weekly screen's crown when the win gave a day of the seven-day
  // window its first score, else nothing.
  struct CrownStep {
    enum class Kind { none, monthly, weekly };
    Kind kind = Kind::none;
    eng::CivilDate dt;        // monthly: the game's date
    bool isTopScore = false;  // monthly: the best score of the date's month
    int dailyStatus = 0;      // weekly: the day index of the window
  };

  // The won game as the controller hands it over: the final score (win bonus included), moves
  // and play time with its clock text, and which game it was.
  struct GameResult {
    int score = 0;
    int moves = 0;
    int seconds = 0;
    std::string clockText = "00:00";
    bool daily = false;
    eng::CivilDate date;  // the game's date (a daily game's own day)
    // The solver's shortest solution found for the deal: 0 none (or not asked), -1 still being
    // searched (shown as "..." until ShowSolverMoves brings it).
    int solverMoves = 0;
  };

  static constexpr double RECORD_DELAY = 1.3;  // seconds from the win to the record animations
  static constexpr double BUTTON_LOCK = 1.0;   // seconds the buttons stay locked after a record

  ui::UILabel* uiScore = nullptr;
  ui::UILabel* uiTime = nullptr;
  ui::UILabel* uiMoves = nullptr;
  ui::UILabel* uiTodayBest = nullptr;
  ui::UILabel* uiRecord = nullptr;
  ui::UIButton* uiNewGameBtn = nullptr;
  ui::UIButton* uiStatsBtn = nullptr;
  ui::UIButton* uiConformBtn = nullptr;
  ui::UIButton* uiRateBtn = nullptr;
  // The solver's move count beside the player's, and the button that replays its solution
  // (both shown only when the result carries a solver count).
  ui::UILabel* uiSolverMoves = nullptr;
  ui::UIButton* uiReplayBtn = nullptr;
  Callback<> onReplaySolution;
  eng::GameObject* uiGetCrownAniGo = nullptr;
  eng::Animator* ani = nullptr;
  eng::Animator* bestMoveAni = nullptr;
  eng::Animator* bestScoreAni = nullptr;
  eng::Animator* bestTimeAni = nullptr;
  bool playingAni = false;
  bool playGetCrownAni = false;
  Callback<> confirmCallback;
  // Wired by the controller: the next game (after the advertisement answer), the statistics
  // screen, and the two crown steps (monthly: the date and whether it is the month's top
  // score; weekly: the day index of the seven-day window).
  Callback<> onNewGame;
  Callback<> onStats;
  Callback<eng::CivilDate, bool> onMonthlyCrown;
  Callback<int> onWeeklyCrown;
  std::string openAniName = "AM_Win_Open";
  std::string bestAniName = "AM_Win_NewRecord";

  // The crown step chosen by the last SetData, kept after it has run (for the log and tests),
  // and how many crown steps confirming has run so far.
  CrownStep crownStep;
  int crownStepsRun = 0;

  void Configure(const eng::Json& data) override;  // "openAniName", "bestAniName"
  // Hides the crown object, writes the resting texts and binds the four buttons.
  void Awake() override;

  // true: shows the panel, plays "victory-wav" and the opening clip from its start; false: hides it.
  void Show(bool show);
  bool IsShowing() const;
  // Books the win and fills the panel (statistics, score records, daily results, crown step,
  // record animations).
  void SetData(const GameResult& result);
  // The solver's figure beside the player's moves, when it arrives after the win (see
  // GameResult::solverMoves); the replay button comes with a solution.
  void ShowSolverMoves(int solverMoves);
  // The game the panel last booked.
  const GameResult& Result() const { return result_; }

  void OnNewGameBtn();
  // The new game after the advertisement answer (the answer itself is not used).
  void newGame(bool str);
  void OnStatsBtn();
  void OnConfrimBtn();
  void OnRateBtn() {}
  void OnEscapeKeyDown() { OnConfrimBtn(); }

  eng::Routine PlayGetBestRecords(bool move, bool score, bool time);
  eng::Routine WaitForAni();

 private:
  // What the records said before this win was booked.
  struct WinRecords {
    int diff = 1;
    bool newMoves = false, newScore = false, newTime = false;
    bool isTopScore = false;    // the best score of the date's month
    bool solvedBefore = false;  // the date was a solved day already
  };
  WinRecords ReadRecordsBefore(const GameResult& r) const;
  // Statistics, score records and daily results, in that order, and the panel's two best texts.
  void BookWin(const GameResult& r, int diff);
  void ChooseCrownStep(const GameResult& r, const WinRecords& records, int wonDaysBefore, int currentStatus);
  void Bind();
  void HideBadges();
  bool bound_ = false;
  bool waitingForAd_ = false;
  // The panel's own size, and what it grows by for the solver's line and replay button.
  static constexpr float kSolverStrip = 112.f;
  ui::UISprite* panel_ = nullptr;
  float panelHeight_ = 0, panelY_ = 0;
  GameResult result_;
};
