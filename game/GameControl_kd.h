// The game scene's one controller: it owns the table (the 18 piles and the 52 cards), keeps the
// flags of the running game and starts, deals and restarts games.
#pragma once

#include "game/EndlessGrader.h"
#include "game/HintMoveCtrl_kd.h"
#include "game/WinnableCheck.h"
#include "records/UIGameWin_kd.h"
#include "services/Callback.h"
#include "table/TableHost.h"

#include "engine/Clock.h"
#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui {
class UITexture;
}

class CardAnchor_kd;
class CardBase_kd;
class CardDeck_kd;
class CardDeposit_kd;
class CardDraw_kd;
class CardSite_kd;
class CardSlot_kd;
class CardSolvableRound_kd;
class CurAds_kd;
class BackKeyRouter;
class DealCardsAni_kd;
class MoveCardCtrl_kd;
class UIAutoComplete;
class UIBottom_kd;
class UIDialog;
class UIMessageBox;
class UIMessageBoxNY;
class UIOption_kd;
class UICardFront_kd;
class UICardBack_kd;
class UIBackdrop_kd;
class UISelectLanguage;
class UIStatistics_kd;
class UIRateBox_kd;
class UIRateTipBox_kd;
class UIPlayDeal_kd;
class BackKeyRouter;
class UIGameTipBox_kd;
class UIHint_kd;
class UITop_kd;
class UIDailyNotice_kd;

class GameControl_kd : public eng::Component, public TableHost {
 public:
  enum class GameType { normal = 0, daily = 1 };

  // --- class-wide --------------------------------------------------------------------
  static inline const std::string version = "1.0.0";
  static inline GameControl_kd* gameControl = nullptr;
  static inline int64_t time_start = 0;  // seconds since local midnight when the game began
  static inline int64_t time_end = 0;    // seconds since local midnight when the next began
  static inline int64_t startType = 0;   // 2 once a daily game was started

  // --- set in the scene (by object name); the pile lists are the table's (TableHost) -----
  DealCardsAni_kd* dealCardAni = nullptr;
  eng::GameObject* uiTableGo = nullptr;
  eng::GameObject* uiBottomGo = nullptr;
  eng::GameObject* uiTopGo = nullptr;
  eng::GameObject* uiCardsContainerGo = nullptr;
  ui::UITexture* uiBackgroud = nullptr;
  // The screens (bottom bar, win screen, options, hint frame, message boxes, daily screens)
  // join here as they are built.

  // --- owned --------------------------------------------------------------------------
  std::vector<CardBase_kd*> deck;  // Diamonds A..K, Hearts, Spades, Clubs
  std::vector<std::unique_ptr<MoveCardCtrl_kd>> movingList;  // auto-complete's queued flights
  bool gameInit = true;
  bool isWin = false;
  bool autoPlaying = false;
  bool showRateFinish = false;
  GameType gameType = GameType::normal;
  eng::CivilDate gameDateTime;
  int32_t lastInputTimeStamp = 0;
  int32_t lastHintTimeStamp = 0;
  int32_t ads_type = 1;

  // --- lifecycle and new game (GameControl_kd.cpp, GameControl_kd_NewGame.cpp) -----------
  void Configure(const eng::Json& data) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- what the piles ask and report (TableHost) ----------------------------------------
  // The input gate of every touch: no moves after a win or while the program moves cards.
  bool Clickable() const override { return !isWin && !autoPlaying; }
  // The bottom bar slides out of view on any touch of a card.
  void OnCardTouched() override;
  void AfterMove(bool mayWin) override;
  void AfterLayout() override { moveNumContrl(); }

  void StartNewGame(bool isTrue, int i);
  eng::Routine DoStartNewGame2(std::shared_ptr<CardSolvableRound_kd> round);
  static bool CheckAble2Win(const std::vector<CardBase_kd*>& deck, const std::vector<CardAnchor_kd*>& anchorList);
  void RestartGame();
  eng::Routine DoRestartGame();
  void ResetCardsState();
  void ResetCardDuration(float duration);
  void ShowCards(bool show);
  void ShowTable(bool show);
  // A deal or a restart is laying the table out.
  bool IsDealing() const;
  // The cards of a deal in progress that have not reached a pile yet.
  const std::vector<CardBase_kd*>& DealingHand() const { return dealList_; }

  // Deal text (table format) for the first game of this run instead of a random deal; the
  // command line's --deal sets it before the game scene opens.
  static void SetFirstDeal(std::string dealText);
  static const std::string& FirstDeal();

  // --- endless deals (GameControl_kd_Endless.cpp) -------------------------------------
  uint32_t dealNumber = 0;  // the endless deal on the table; 0 for a built-in or given deal
  // The endless number of the deal that SetFirstDeal gave (0: none).
  static void SetFirstDealNumber(uint32_t number);
  // Deals endless deal `number` of the current level, or the next number that fits it; false
  // (nothing changes) when none is found. A number not graded yet is graded on the worker
  // first ("Grading deal..." in the top bar); the table stays in play meanwhile.
  bool PlayEndlessDeal(uint32_t number);
  // A new game or an asked deal waits for the worker's grade.
  bool EndlessGrading() const;
  // Every frame: keeps the worker grading ahead and the ready numbers with the settings.
  void EndlessTick();
  // The grading worker (made on first use).
  EndlessGrader& Grader();
  // The deal number kept with a saved game, and read back on resume.
  void SaveDealNumber() const;
  UIPlayDeal_kd* uiPlayDeal = nullptr;  // the "Play deal #..." number pad
  void ShowPlayDeal();
  // Finds (or makes) the number pad, wires it and gives it its back-key row.
  void BindEndlessScreens(BackKeyRouter& router);
  void LoadDealNumber();

  // --- movable runs (GameControl_kd_MoveNum.cpp) --------------------------------------
  void moveNumContrl();

  // --- win and auto-complete (GameControl_kd_Win.cpp) ---------------------------------
  bool CheckGameWin();
  bool CheckGamePoint();

  // --- hints, saving and resuming, daily games, screens: their operations join here. ---

 private:
  void BindScene();
  std::shared_ptr<CardSolvableRound_kd> PickDeal();
  bool RebuildFromSnapshot();

  struct SceneNames {
    std::string cardDraw, cardDeck, dealCardAni, uiTableGo, uiBottomGo, uiTopGo, uiCardsContainerGo, uiBackgroud;
    std::vector<std::string> cardDepositList, cardSiteList, cardAnchorList, allCardSlot;
  } names_;
  std::vector<CardBase_kd*> dealList_;
  eng::RoutineId newGameRoutine_ = 0;
  eng::RoutineId restartRoutine_ = 0;
  static inline std::string firstDeal_;
  static inline uint32_t firstDealNumber_ = 0;
  // An endless deal for a new game from the settings' source, or nullptr for a built-in one.
  std::shared_ptr<CardSolvableRound_kd> PickEndlessDeal();
  // A new game of the endless source whose deal is not graded yet: it starts when the worker
  // has graded it (true), instead of now.
  bool DeferNewGameForGrade();
  eng::Routine DoWaitForGrade(int level, uint32_t number, bool asked);
  void StopEndlessWait();
  std::unique_ptr<EndlessGrader> endlessGrader_;
  uint64_t endlessFinishedSeen_ = 0;
  eng::RoutineId endlessWaitRoutine_ = 0;

 public:
  // --- Win and auto-complete, undo (GameControl_kd_Win.cpp) ----------------------------
  UIAutoComplete* uiAutoComplete = nullptr;  // the offer pop-up
  UITop_kd* uiTop = nullptr;                 // score, moves and clock
  // Every column descending by one rank from card to card (suits are not looked at).
  bool showAuto() const;
  void ShowGameWin(bool win);
  // The won game for the win screen: the clock stopped and the win bonus added.
  UIGameWin_kd::GameResult WinResult();
  eng::Routine DoAutoPlaying();
  void UndoMove();
  // Closes the offer and stops the auto-complete run and a hint glide: a deal, a restart or
  // a resume takes the table over.
  void StopPlayHelpers();
  void RefreshTopBar();
  // Finds (or makes from their templates) the top bar, the hint frame and note, and the offer.
  void BindLoopParts();
  // The UI root's object, where bars and pop-ups hang.
  eng::GameObject* UiRootObject() const;
  // The scene's object of that name, or a new one from its template under parent.
  eng::GameObject* FindOrMake(const char* name, const char* templatePath, eng::GameObject* parent) const;

  // --- Hints (GameControl_kd_Hints.cpp) -----------------------------------------------
  std::unique_ptr<HintMoveCtrl_kd> hintCtrl = std::make_unique<HintMoveCtrl_kd>();
  UIHint_kd* uiHint = nullptr;
  eng::GameObject* uiNoHint = nullptr;
  // A suggested move: the cards (lowest first) and the pile they could go to.
  struct HintChoice {
    std::vector<CardBase_kd*> cards;
    CardSlot_kd* target = nullptr;
  };
  void ShowHint();
  void DoShowHint(bool isAuto);
  bool OnShowSiteHint(bool isAuto);
  bool OnShowSmartMoveHint(bool isAuto);
  void PlayShowHintAni(const std::vector<CardBase_kd*>& cardList, CardSlot_kd* target, bool isAuto);
  eng::Routine CheckHintTimer();
  // The searches alone, without showing anything.
  std::optional<HintChoice> FindSiteHint() const;
  std::optional<HintChoice> FindSmartMoveHint() const;
  void CancelHint();
  // A touch or click on the screen (or a desktop key): the idle timer restarts and the hint
  // frame goes, unless the program is moving cards.
  void OnTableTouched();

  // --- Saving and resuming (GameControl_kd_Save.cpp) ----------------------------------
  void SaveGameState();
  void SaveHistory();
  void SetEmptyHistory();
  // Checks the whole saved game first; false, with the table untouched, when any of it is
  // missing or does not read.
  bool LoadGame();
  eng::Routine DoLoadGame2(std::string jStats, std::string jDeck, std::string jDraw, std::vector<std::string> jSite,
                           std::vector<std::string> jAnchor, std::vector<std::string> jDepo);
  void PostLastGameStats();
  void OnApplicationPause(bool pauseStatus) override;
  // The first frame resumes a complete saved game instead of dealing (not when a deal was asked for).
  bool ResumeAtStart();

 private:
  void QueueAutoMove(CardSlot_kd* source, CardSlot_kd* site);
  void DropHintGhosts();
  std::vector<CardBase_kd*> hintGhosts_;
  eng::RoutineId autoPlayRoutine_ = 0;
  eng::RoutineId hintTimerRoutine_ = 0;
  eng::RoutineId noHintRoutine_ = 0;
  eng::RoutineId loadRoutine_ = 0;

 public:
  // --- Screens: win screen, bottom bar, game menu (GameControl_kd_Screens.cpp) ---------
  UIBottom_kd* uiBottom = nullptr;
  UIGameWin_kd* uiGameWin = nullptr;
  UIGameTipBox_kd* uiGameTipBox = nullptr;
  // Bound by the options, statistics and daily screens when they join the scene; until then
  // the entries that open them do nothing.
  UIDialog* uiOption = nullptr;
  UIDialog* uiStatistics = nullptr;
  UIDialog* uiDaily30 = nullptr;  // the monthly calendar
  UIDialog* uiDaily = nullptr;    // the weekly screen
  // Finds (or makes from their templates) the bottom bar, the win screen and the game menu,
  // and gives the win screen and the menu their back-key rows.
  void BindScreens();
  // Gives the bar, the game menu and the win screen what their buttons ask of the game.
  void WireScreens();
  // The text naming the running game for analytics ("normal", "daily5/5/2024").
  std::string MissionText() const;
  void ShowGameTipBox();
  void ShowUIOption();
  void ShowStatistics();
  void ShowFlashing(bool show);
  // The bar's daily mark: shown while today's daily game is unsolved (and there is a calendar
  // to play it from).
  void ShowDailyBottomTip();
  void ShowUIDaily();
  void ShowUIDaily7();
  // The win screen's crown steps: the calendar lands the crown on the day won (over a hidden
  // table), the weekly screen plays the day's badge.
  void ShowUIDaily30WinCrownAni(eng::CivilDate dt, bool topScore);
  void ShowUIDailyWinCrownAni(int dailyStatus);
  // Game services are not part of this game: both do nothing.
  void ShowLeaderBoard();
  void SignInGogolePlus();

  // --- Dialogs, message boxes, the back key and leaving (GameControl_kd_Screens.cpp) ---
  UIMessageBox* uiMessageBox = nullptr;
  UIMessageBoxNY* uiMessageBoxNY = nullptr;
  void ShowDialog(UIDialog* dialog);
  void ShowMessageBox(const std::string& text);
  // Tells the player, once per kind, that progress cannot be saved and why; play goes on.
  void CheckStoreTrouble();
  void ShowNYMessageBox(const std::string& text, Callback<bool> cb);
  // The back key, routed to the screen in front; with none, the game is left.
  void OnEscapeKeyDown();
  // Requests the scene "menu" (a control of a screen may be bound to it).
  void OnBackClick();
  // Leaving the game: saves it, reports the play time and asks the host to close the app.
  void onGameExit();

  // --- Leaving, the cross-promotion panel, sign-in (GameControl_kd_Exit.cpp) ---------
  CurAds_kd* uiCurAds = nullptr;
  Callback<std::string> onSignInCallback;  // empty in this game
  // Finds (or makes) the cross-promotion panel before the bar looks it up, and wires it.
  void BindExitPanel();
  // The host's answer to a sign-in: the stored callback runs once and is cleared.
  void OnGameServicesSignInCallback(const std::string& result);
  void AddExitPanelBackRow(BackKeyRouter& router);

  // --- Analytics of the game's life (GameControl_kd_Analytics.cpp) ------------------
  // Set when a game is dealt, rebuilt or resumed; the abandoned-game report clears it, so a
  // game is reported once and a start with nothing played reports nothing.
  bool gameSinceReport = false;
  // A game has begun in this run (its start time is today's, of this run).
  bool gameStartedThisRun = false;
  void ReportGameOpen();
  // Whether the first frame showed the daily notice or started a game.
  void ReportStartPath(bool dailyNotice);
  // The reports of a game beginning: the play time of the one before, then the new-game and
  // game-mode events.
  void ReportGameStart(GameType type);
  // The play time since the last game began, when one began this run and the end is after it.
  void ReportPlayTime(const std::string& action);
  // --- Options, appearance, language, statistics, rating (GameControl_kd_Options.cpp) --
  UIOption_kd* uiOptionScreen = nullptr;
  UICardFront_kd* uiCardFront = nullptr;
  UICardBack_kd* uiCardBack = nullptr;
  UIBackdrop_kd* uiBackdrop = nullptr;
  UISelectLanguage* uiSelectLanguage = nullptr;
  UIRateBox_kd* uiRateBox = nullptr;
  UIRateTipBox_kd* uiRateTipBox = nullptr;
  // Wins (over all levels) after which a resume offers the rating prompt, once a run.
  static constexpr int RATE_AFTER_WINS = 3;
  bool rateOffered = false;
  // Finds (or makes) the options, its choosers, the statistics and the rating prompts, wires
  // them and gives them their back-key rows.
  void BindOptionScreens();
  void ChangeCardFront();
  void ChangeBackdrop();
  void ChangeCardBack();
  // The interface language at start: the stored choice, else the device's, else English.
  void SetLanguage();
  // Offers a rating prompt when one is due; true when one was opened.
  bool ShowRate();
  void ShowRate2Unlock();
  void ShowFinishRateMessage();
  // Back in the foreground: the due thank-you, else a rating prompt when one is due.
  void OnResumeRate();

 private:
  // A restart whose snapshot does not read deals anew; the replaced game is not a lost one.
  bool dealReplacesLostGame_ = true;
  // A screen's callback that runs `action` on this controller while it lives.
  Callback<> Wire(void (*action)(GameControl_kd&));

 public:
  // --- Daily games, the notice and the daily screens (GameControl_kd_Daily.cpp) ---------
  UIDialog* uiDaily2 = nullptr;  // the score list
  UIDailyNotice_kd* uiDailyNotice = nullptr;
  eng::GameObject* uiDialyTipGo = nullptr;         // the daily button's mark on the table
  std::vector<eng::GameObject*> uiDailyTipTypeGo;  // its variants, at most one shown
  void StartDailyGame(eng::CivilDate dt);
  // Whether the notice is due: the last one was shown on another day (a first start, or a
  // stored date that does not read, stores today and shows none).
  bool NeedShowDailyNotice();
  void ShowDailyNotice(bool show);
  void ShowDialyBtnTip(bool show, int type);
  void ShowUIDaily2();
  // Finds (or makes) the calendar, the weekly screen, the score list and the notice, wires
  // them and gives them their back-key rows.
  void BindDailyScreens();

 private:
  // What every new game does once its deal is chosen: the score records follow the calendar,
  // the bar stops flashing, a deal or restart under way stops and the new deal is laid out.
  void BeginGame(std::shared_ptr<CardSolvableRound_kd> deal);

 public:
  // --- "Still winnable?", rewind and the solver's solution (GameControl_kd_Winnable.cpp) --
  // The piles as plain solver data (what the worker and the solver get, never the piles).
  solver::Table CurrentTable() const;
  void FillTable(solver::Table& t) const;  // in place, keeping the vectors' room
  // The mark's verdict for the table as it lies now.
  WinnableCheck::Verdict WinnableVerdict() const;
  // The worker is at a check (of this position, of an earlier one, or of the deal after a win).
  bool WinnableChecking() const;
  // Every frame: finished answers are cached, a new position is checked (unless known), and on
  // a lost one the earlier positions are checked, latest first, until one is winnable.
  void WinnableTick();
  // Pause, quit: the check in progress stops, and no new one starts until the resume.
  void StopWinnableCheck();
  void ResumeWinnableCheck();
  // The mark was tapped: on a lost position, offers the rewind.
  void OnWinnableMarkTap();
  // Undoes, move by move through UndoMove, back to the latest position proven winnable;
  // false (nothing undone) when no earlier position is known winnable.
  bool RewindToWinnable();
  // The history count of the latest earlier position proven winnable, -1 when none is known.
  int RewindTarget() const;
  // The solver's move count for the deal this game started with: at once when play found it,
  // else -1 and the worker is asked (the win screen gets the figure when it comes; 0: none).
  int SolverMovesForDeal();
  // Plays the solver's solution of this deal on the table, from the deal, at double speed.
  void ReplaySolution();
  eng::Routine DoReplaySolution(std::vector<solver::Move> moves);
  bool replayingSolution = false;

 private:
  // The table after each move of the history ([k]: after k moves; the last is the table now).
  std::vector<solver::Table> TrailTables() const;
  solver::Table StartTable() const;
  // Every earlier position has an answer and the worker is idle.
  bool RewindSearchDone() const;
  void AskSolverFigure();
  void ShowSolverFigure();
  std::unique_ptr<WinnableCheck> winnableCheck_;
  std::unordered_map<uint64_t, WinnableCheck::Outcome> winnableCache_;
  uint64_t winnableAsked_ = 0;  // the position last seen (checked or known)
  solver::Table winnableSeen_;  // the table as it lies, refilled every frame without allocating
  bool winnableHeld_ = false;   // paused: no check starts
  uint64_t lookedBackFrom_ = 0; // the lost position whose look back along the game is over
  // The deal as dealt, for the win screen's figure and the replay.
  uint64_t solverFigureHash_ = 0;
  solver::Table solverFigureTable_;
  bool solverFigurePending_ = false;
  eng::RoutineId replayRoutine_ = 0;
};
