// The "still winnable?" mark, the rewind and the solver's figure on the win screen, played on
// the real scene through taps and drags: the worker's verdicts reach the top bar, the rewind
// undoes as the undo button does, the win screen compares and replays, and the options switch
// each part off for good.
#include "tests/game/loop_support.h"

#include "game/GameControl_kd.h"
#include "game/UITop_kd.h"
#include "records/UIGameWin_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIMessageBoxNY.h"
#include "screens/UIOption_kd.h"
#include "solver/Solver.h"
#include "table/CardAnchor_kd.h"
#include "table/MoveHistory_kd.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace {

using test::GameHarness;
using test::GameOptions;
using Verdict = WinnableCheck::Verdict;

// The twelve top cards of the columns are red (no column takes another's top card), and the
// cards under the first three columns' tops are red too. Tapping the top cards of the first
// columns sends them to the free cells: after two taps the deal is still winnable, after the
// third every way on ends with four full cells, after the fourth no card can move at all. The
// solver settles each of these within its first round, so the verdicts do not hang on the clock.
constexpr const char* kBuriedDeal =
    "2-8 0-4 2-5 0-5 3-10 1-13 3-13|1-4 0-1 2-10 1-1 3-7 3-11 3-3|2-6 2-7 1-6 2-11 1-7 1-12 1-11|"
    "2-1 0-6 3-8 0-7 2-2 1-8 1-2|0-11 0-10 0-3 0-12 1-9 1-3|2-9 0-9 0-2 2-4 3-9 3-6|"
    "0-8 2-12 0-13 3-1 3-2 3-12|2-13 1-5 1-10 2-3 3-4 3-5|";

GameOptions Deal(const char* deal) {
  GameOptions o;
  o.deal = deal;
  return o;
}

int Mark(const GameHarness& g) { return g.ctrl().uiTop->MarkShown(); }
std::string MarkText(const GameHarness& g) { return g.ctrl().uiTop->uiWinnableText->text(); }

// Until the bar shows `mark` and the worker has nothing left to do. The answers come from a
// thread in real time, not in frames: each frame gives it a moment (at most about 20 s).
bool Settle(GameHarness& g, int mark) {
  return g.StepUntil(
      [&] {
        if (Mark(g) == mark && !g.ctrl().WinnableChecking()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return false;
      },
      4000);
}

// Taps the top card of each of the first `n` columns (each goes to a free cell).
void TapTops(GameHarness& g, int n) {
  for (int c = 0; c < n; ++c) {
    CardBase_kd* top = g.Column(c)->GetTopCard();
    g.Tap(top);
    g.WaitIdle();
    ASSERT_GE(top->slot->anchorIndex, 6) << "column " << c << "'s top card stayed";
    ASSERT_LE(top->slot->anchorIndex, 9) << "column " << c << "'s top card is not in a free cell";
  }
}

solver::Table TableOf(const GameHarness& g) { return g.ctrl().CurrentTable(); }

// Plays the deal to four Kings by dragging the solver's moves (the auto-complete's run for the
// rest, as a player would accept it).
void PlayToWin(GameHarness& g) {
  const solver::Result plan = solver::Solve(TableOf(g));
  ASSERT_EQ(plan.status, solver::Status::Solved);
  for (const solver::Move& m : plan.moves) {
    if (loop::OfferShowing(g) || g.ctrl().isWin) break;
    CardSlot_kd* from = g.Pile(m.src);
    CardBase_kd* card = from->cardStack[static_cast<size_t>(from->Count() - m.count)];
    g.Drag(card, g.Pile(m.dst), {0, m.dst >= 10 ? -40.f : 40.f});
    g.WaitIdle();
    ASSERT_EQ(card->slot, g.Pile(m.dst)) << GameHarness::NameOf(card) << " was refused";
  }
  if (!g.ctrl().isWin) {
    ASSERT_TRUE(g.StepUntil([&] { return loop::OfferShowing(g); }, 60));
    loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
  }
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin && g.ctrl().uiGameWin->IsShowing(); }, 6000));
}

// The win screen's comparison line, "You N  ·  Solver M" (M "…" while the solver thinks).
struct Comparison {
  bool shown = false;
  int you = -1, solver = -1;  // solver -1: not (yet) a number
};
Comparison ReadComparison(const GameHarness& g) {
  const UIGameWin_kd* win = g.ctrl().uiGameWin;
  Comparison c;
  if (!win->uiSolverMoves || !win->uiSolverMoves->gameObject->activeInHierarchy()) return c;
  c.shown = true;
  std::smatch m;
  const std::string text = win->uiSolverMoves->text();
  if (std::regex_search(text, m, std::regex("You ([0-9]+)"))) c.you = std::stoi(m[1]);
  if (std::regex_search(text, m, std::regex("Solver ([0-9]+)"))) c.solver = std::stoi(m[1]);
  return c;
}

bool Settled(GameHarness& g, const std::function<bool()>& done) {
  return g.StepUntil(
      [&] {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return false;
      },
      4000);
}

// The worker's rounds on plain solver data: the first round always runs in full, later ones
// only while the time lasts; a stopped check has no answer.
TEST(WinnableCheckRounds, AnswerWithinTheFirstRoundOrWhileTheTimeLasts) {
  const solver::Table fresh = *solver::ParseDealText(test::kFirstEasyDeal);
  solver::Table buried = *solver::ParseDealText(kBuriedDeal);
  for (int c = 0; c < 4; ++c) ASSERT_TRUE(solver::ApplyMove(buried, {solver::kColumnPile0 + c, solver::kFreeCellPile0 + c, 1}));
  struct Case {
    const char* what;
    const solver::Table* table;
    int deadlineMs;
    uint64_t firstRound;
    Verdict verdict;
  };
  const Case cases[] = {
      {"a deal the first round does not solve, no time left", &fresh, 0, 10, Verdict::unknown},
      {"the same deal, rounds growing while there is time", &fresh, 20000, 10, Verdict::winnable},
      {"no move left, no time at all", &buried, 0, 4000, Verdict::lost},
  };
  for (const Case& c : cases) {
    WinnableCheck::Limits limits;
    limits.deadline = std::chrono::milliseconds(c.deadlineMs);
    limits.firstRound = c.firstRound;
    const std::optional<WinnableCheck::Outcome> out = WinnableCheck::Run(7, *c.table, limits, std::stop_token{});
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(out->hash, 7u) << c.what;
    EXPECT_EQ(out->verdict, c.verdict) << c.what;
    if (out->verdict != Verdict::winnable) continue;
    solver::Table t = *c.table;
    for (const solver::Move& m : out->moves) ASSERT_TRUE(solver::ApplyMove(t, m)) << c.what;
    EXPECT_TRUE(solver::IsWon(t)) << c.what;
  }
  std::stop_source stopped;
  stopped.request_stop();
  EXPECT_FALSE(WinnableCheck::Run(7, fresh, {}, stopped.get_token())) << "a stopped check answers nothing";
}

TEST(WinnableCheckRounds, AnswersComeBackFromTheWorkerAndAStopLeavesNone) {
  const solver::Table fresh = *solver::ParseDealText(test::kFirstEasyDeal);
  WinnableCheck check;
  check.Check(WinnableCheck::Hash(fresh), fresh);
  std::vector<WinnableCheck::Outcome> got;
  for (int i = 0; i < 4000 && got.empty(); ++i) {
    got = check.TakeResults();
    if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hash, WinnableCheck::Hash(fresh));
  EXPECT_EQ(got[0].verdict, Verdict::winnable);
  EXPECT_FALSE(check.Busy());
  // Checks stopped at once and one still running at the end: the stops and the joins on the
  // way out are what the thread sanitizer looks at here.
  for (int i = 0; i < 8; ++i) {
    check.Check(static_cast<uint64_t>(i), fresh);
    check.Cancel();
  }
  check.Check(99, fresh);
}

TEST(Winnable, FreshDealIsCalledWinnableAndTheOptionHidesTheMark) {
  struct Case {
    int setting;
    int mark;  // what the bar shows: -1 hidden, 1 winnable
  };
  for (const Case c : {Case{1, 1}, Case{0, -1}}) {
    test::GameOptions o;
    o.intSettings["winnableMark_kd"] = c.setting;
    test::GameHarness g(o);
    GameControl_kd& ctrl = g.ctrl();
    ASSERT_TRUE(ctrl.uiTop);
    // The verdict comes from a worker thread in real time, not in frames: each frame gives it a
    // moment, so a loaded machine does not run out of frames first (at most about 20 s).
    EXPECT_TRUE(g.StepUntil(
        [&] {
          if (ctrl.uiTop->MarkShown() == c.mark) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return false;
        },
        4000))
        << "setting " << c.setting;
  }
}

TEST(Winnable, TheMarkCallsEachPositionAsTheSolverProvesIt) {
  struct Case {
    const char* deal;
    int taps;  // top cards of the first columns sent to the free cells
    Verdict verdict;
    const char* text;
  };
  const Case cases[] = {
      {test::kFirstEasyDeal, 0, Verdict::winnable, "Winnable"},
      {kBuriedDeal, 0, Verdict::winnable, "Winnable"},
      {kBuriedDeal, 2, Verdict::winnable, "Winnable"},
      {kBuriedDeal, 3, Verdict::lost, "No way out"},  // every way on ends with four full cells
      {kBuriedDeal, 4, Verdict::lost, "No way out"},  // not one card can move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.deal == kBuriedDeal ? "buried deal" : "first easy deal") + ", taps " +
                 std::to_string(c.taps));
    GameHarness g(Deal(c.deal));
    TapTops(g, c.taps);
    ASSERT_TRUE(Settle(g, static_cast<int>(c.verdict))) << "the bar shows " << Mark(g);
    EXPECT_EQ(MarkText(g), c.text);
    EXPECT_TRUE(g.ctrl().uiTop->uiWinnable->gameObject->activeInHierarchy());
    // The verdict is the solver's own on the table as it lies.
    const solver::Status proof = solver::Solve(TableOf(g)).status;
    EXPECT_EQ(proof, c.verdict == Verdict::winnable ? solver::Status::Solved : solver::Status::Unsolvable);
  }
}

TEST(Winnable, APauseStopsTheCheckAndTheResumeAsksAgain) {
  GameHarness g(Deal(kBuriedDeal));
  ASSERT_TRUE(Settle(g, static_cast<int>(Verdict::winnable)));
  g.Tap(g.Column(0)->GetTopCard());  // a new position, its check just started
  g.app().Pause();
  // The stopped check ends with its round; none starts while the game is in the background.
  ASSERT_TRUE(Settled(g, [&] { return !g.ctrl().WinnableChecking(); }));
  g.Step(30);
  EXPECT_FALSE(g.ctrl().WinnableChecking()) << "no check while the game is in the background";
  EXPECT_EQ(Mark(g), static_cast<int>(Verdict::unknown));
  EXPECT_EQ(MarkText(g), "\u2026");
  g.app().Resume();
  EXPECT_TRUE(Settle(g, static_cast<int>(Verdict::winnable)));
  EXPECT_EQ(MarkText(g), "Winnable");
}

TEST(Winnable, RewindUndoesLikeTheUndoButtonBackToTheLastWinnablePosition) {
  loop::TopBar rewound;
  std::string rewoundTable;
  int undone = 0;
  {
  // Four quick taps: the checks of the positions on the way may be cut short by the next tap;
  // the worker looks back for the last winnable one once the table is lost.
  GameHarness g(Deal(kBuriedDeal));
  TapTops(g, 4);
  ASSERT_TRUE(Settle(g, static_cast<int>(Verdict::lost)));
  const int movesBefore = MoveHistory_kd::Instance()->Count();
  ASSERT_EQ(movesBefore, 4);

  // A tap on a winnable mark offers nothing; on "No way out" it offers the rewind.
  loop::TapObject(g, g.ctrl().uiTop->uiWinnable->gameObject);
  loop::Wait(g, 0.6);
  ASSERT_TRUE(g.ctrl().uiMessageBoxNY && g.ctrl().uiMessageBoxNY->isShowing);
  loop::TapObject(g, g.ctrl().uiMessageBoxNY->uiConfirm->gameObject);
  loop::Wait(g, 0.6);
  g.WaitIdle();
  ASSERT_TRUE(Settle(g, static_cast<int>(Verdict::winnable)));
  // Back past the two lost positions to the last winnable one (two cards in the cells).
  undone = movesBefore - MoveHistory_kd::Instance()->Count();
  EXPECT_EQ(undone, 2);
  EXPECT_EQ(solver::Solve(TableOf(g)).status, solver::Status::Solved);
  EXPECT_FALSE(g.ctrl().uiMessageBoxNY->isShowing);
  loop::TapObject(g, g.ctrl().uiTop->uiWinnable->gameObject);
  loop::Wait(g, 0.6);
  EXPECT_FALSE(g.ctrl().uiMessageBoxNY->isShowing) << "a winnable mark offers no rewind";
  rewound = loop::ReadTopBar(g);
  rewoundTable = loop::TableText(g);
  }

  // The same game, undone by hand with the undo button as often.
  GameHarness h(Deal(kBuriedDeal));
  TapTops(h, 4);
  for (int i = 0; i < undone; ++i) {
    loop::TapObject(h, h.ctrl().uiBottom->uiUndoBtn->gameObject);
    h.WaitIdle();
  }
  const loop::TopBar byHand = loop::ReadTopBar(h);
  EXPECT_EQ(rewound.score, byHand.score);
  EXPECT_EQ(rewound.moves, byHand.moves);
  EXPECT_EQ(rewoundTable, loop::TableText(h));
}

TEST(Winnable, WinScreenComparesWithTheSolverAndReplaysItsSolutionWithoutBookingIt) {
  GameHarness g;
  const std::string dealt = loop::TableText(g);
  PlayToWin(g);
  // The deal's solve started while it was played; on a busy machine the figure may follow the
  // win screen by a few frames.
  ASSERT_TRUE(ReadComparison(g).shown);
  ASSERT_TRUE(Settled(g, [&] { return ReadComparison(g).solver > 0; }));
  const Comparison c = ReadComparison(g);
  EXPECT_EQ(c.you, g.ctrl().uiGameWin->Result().moves);
  ASSERT_TRUE(g.ctrl().uiGameWin->uiReplayBtn->gameObject->activeInHierarchy());

  // What a win books, read from the store.
  auto booked = [&g] {
    std::string all;
    for (const char* key : {"diff1Stats_kd", "diff2Stats_kd", "diff3Stats_kd", "historyPlayed_kd", "scoreDataList_kd",
                            "day7Status_kd"})
      all += std::string(key) + "=" + g.app().store().GetString(key) + std::to_string(g.app().store().GetInt(key)) + "\n";
    return all;
  };
  const std::string bookedAtWin = booked();
  const loop::TopBar barAtWin = loop::ReadTopBar(g);
  const int historyAtWin = MoveHistory_kd::Instance()->Count();

  // The record badges lock the buttons for a moment after a first win.
  loop::Wait(g, UIGameWin_kd::RECORD_DELAY + UIGameWin_kd::BUTTON_LOCK);
  loop::TapObject(g, g.ctrl().uiGameWin->uiReplayBtn->gameObject);
  ASSERT_TRUE(g.ctrl().replayingSolution);
  EXPECT_FALSE(g.ctrl().uiGameWin->IsShowing()) << "the table makes way for the replay";
  EXPECT_EQ(loop::TableText(g), dealt) << "the replay starts from the deal";
  // The solver's moves fly one after another, then the win screen is back.
  int frames = 0;
  ASSERT_TRUE(g.StepUntil(
      [&] {
        ++frames;
        return !g.ctrl().replayingSolution;
      },
      20000));
  EXPECT_TRUE(g.ctrl().uiGameWin->IsShowing());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Pile(i)->Count(), 13) << "foundation " << i;
  // At double speed: a move's flight takes 0.1 s (six frames) where play takes 0.2 s.
  const double perMove = (frames - 0.4 * 60) / c.solver;
  EXPECT_GE(perMove, 6.0) << frames << " frames for " << c.solver << " moves";
  EXPECT_LE(perMove, 8.0) << frames << " frames for " << c.solver << " moves";
  // Nothing was recorded or scored, and the win was not booked twice.
  EXPECT_EQ(booked(), bookedAtWin);
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), historyAtWin);
  const loop::TopBar barAfter = loop::ReadTopBar(g);
  EXPECT_EQ(barAfter.score, barAtWin.score);
  EXPECT_EQ(barAfter.moves, barAtWin.moves);
  EXPECT_EQ(ReadComparison(g).solver, c.solver);
}

TEST(Winnable, WinScreenShowsTheSolversFigureWhenTheWorkerBringsIt) {
  // With the mark off nothing was checked while playing: the deal is solved after the win.
  GameOptions o;
  o.intSettings["winnableMark_kd"] = 0;
  GameHarness g(o);
  PlayToWin(g);
  const Comparison first = ReadComparison(g);
  ASSERT_TRUE(first.shown) << "the line is there at once, with \"\u2026\" until the figure comes";
  EXPECT_EQ(first.you, g.ctrl().uiGameWin->Result().moves);
  ASSERT_TRUE(Settled(g, [&] { return ReadComparison(g).solver > 0; }));
  EXPECT_TRUE(g.ctrl().uiGameWin->uiReplayBtn->gameObject->activeInHierarchy());
  EXPECT_EQ(Mark(g), -1);
}

// Every card home but the King of Clubs: one tap wins (the solver's figure is one move).
void WinInOneTap(GameHarness& g) {
  loop::ArrangeOneCardFromTheWin(g);
  g.Step(2);
  g.Tap(g.Card("KC"));
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin && g.ctrl().uiGameWin->IsShowing(); }, 600));
}

TEST(Winnable, EachOptionSwitchesItsPartOffAndStaysOffAfterARestart) {
  struct Case {
    const char* key;
    ui::UIToggle* UIOption_kd::*toggle;
    bool mark;  // the mark beside the score, else the win screen's comparison
  };
  for (const Case c : {Case{"winnableMark_kd", &UIOption_kd::uiWinnableMark, true},
                       Case{"solverCompare_kd", &UIOption_kd::uiSolverCompare, false}}) {
    SCOPED_TRACE(c.key);
    // Shown while the option is on (the default).
    auto shown = [&](GameHarness& h) {
      if (c.mark) {
        Settled(h, [&] { return Mark(h) == static_cast<int>(Verdict::winnable); });
        return Mark(h) >= 0;
      }
      WinInOneTap(h);
      Settled(h, [&] { return ReadComparison(h).solver > 0; });
      return ReadComparison(h).shown;
    };
    auto hidden = [&](GameHarness& h) {
      if (c.mark) {
        h.Step(30);
        return Mark(h) == -1 && !h.ctrl().uiTop->uiWinnable->gameObject->activeInHierarchy();
      }
      WinInOneTap(h);
      h.Step(30);
      return !ReadComparison(h).shown && !h.ctrl().uiGameWin->uiReplayBtn->gameObject->activeInHierarchy();
    };
    {
      GameHarness on;
      EXPECT_TRUE(shown(on)) << "with the option on";
    }
    GameHarness g;
    // Options, the switch, back to the table.
    loop::TapObject(g, g.ctrl().uiBottom->uiOptionBtn->gameObject);
    loop::Wait(g, 0.6);
    auto* options = g.ctrl().uiOptionScreen;
    ASSERT_TRUE(options && options->*c.toggle);
    loop::TapObject(g, (options->*c.toggle)->gameObject);
    EXPECT_EQ(g.app().store().GetInt(c.key, -1), 0);
    g.app().PressBack();
    loop::Wait(g, 0.6);
    EXPECT_TRUE(hidden(g)) << "after the switch";
    // The game closed and opened again on the same store.
    ASSERT_TRUE(g.Reopen());
    EXPECT_EQ(g.app().store().GetInt(c.key, -1), 0);
    EXPECT_TRUE(hidden(g)) << "after the restart";
  }
}

}  // namespace
