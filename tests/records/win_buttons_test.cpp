// The win screen's buttons: the crown step chosen for each kind of win, the lock while a
// record is celebrated, the new game through the host's advertisement answer, the back key.
#include "tests/records/win_support.h"

#include "daily/DataDaily_kd.h"
#include "records/ScoreStats_kd.h"
#include "records/TotalStats_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "services/AdSdk.h"
#include "table/CardAnchor_kd.h"
#include "ui/Controls.h"

namespace {

using Kind = UIGameWin_kd::CrownStep::Kind;
using Answer = test::ScriptedHost::AdAnswer;
using wintest::Win;

// Has to be the day the harness runs on, as these tests set no clock. The third entry of the
// window text below carries the same date.
constexpr eng::CivilDate kToday{2026, 12, 23};
// Lies in the same month as kToday, and neither is the 10th, the day used for another result of
// that month.
constexpr eng::CivilDate kEarlier{2026, 12, 20};

// A seven-day window that began two days ago, with a win on each of those days.
const char* kWindowFromMonday =
    "[{\"score\":500,\"moves\":0,\"time\":0,\"date\":\"2026-12-21\"},"
    "{\"score\":600,\"moves\":0,\"time\":0,\"date\":\"2026-12-22\"},"
    "{\"score\":0,\"moves\":0,\"time\":0,\"date\":\"2026-12-23\"},"
    "{\"score\":0,\"moves\":0,\"time\":0,\"date\":\"2026-12-24\"},"
    "{\"score\":0,\"moves\":0,\"time\":0,\"date\":\"2026-12-25\"},"
    "{\"score\":0,\"moves\":0,\"time\":0,\"date\":\"2026-12-26\"},"
    "{\"score\":0,\"moves\":0,\"time\":0,\"date\":\"2026-12-27\"}]";

// The last two fields count only for their own kind of step: isTopScore is checked for monthly,
// dailyStatus for weekly. Rows of another kind just fill them in.
struct CrownCase {
  const char* name;
  bool daily;
  eng::CivilDate date;      // a daily game's date
  int dayScoreBefore;       // the daily result already held for that date (0: unsolved)
  int bestDayOfMonth;       // another day of that month with this score (0: none)
  bool wonTodayBefore;      // an earlier win today in the seven-day window
  bool windowFromMonday;    // the window began two days ago, both days won
  Kind kind;
  bool isTopScore;
  int dailyStatus;
  // GoogleTest finds this function when it prints a parameter, so a failure shows the case's name
  // instead of the raw bytes of the struct.
  friend void PrintTo(const CrownCase& c, std::ostream* os) { *os << c.name; }
};

class CrownStep : public ::testing::TestWithParam<CrownCase> {};

// The win scores 5000.
TEST_P(CrownStep, IsChosenByTheKindOfWinAndRunsOnceOnConfirm) {
  const CrownCase& c = GetParam();
  test::GameHarness h;
  if (c.windowFromMonday) {
    h.app().store().SetString(ScoreStats_kd::DAY7_STATUS_KEY, kWindowFromMonday);
    // Writing to the store does not tell the instance, so it is made to load the window again.
    // This comes before today's earlier win is added, so that the win lands in the loaded window.
    ScoreStats_kd::Instance()->InitData();
  }
  if (c.wonTodayBefore) ScoreStats_kd::Instance()->SetTodayScore(900, 80, 200);
  DataDaily_kd& daily = *DataDaily_kd::Instance();
  if (c.dayScoreBefore) daily.SetTodayScore(c.date.year, c.date.month, c.date.day, c.dayScoreBefore);
  // The 10th stands for the other day. With 8000 there, the win of 5000 is not the month's top
  // score.
  if (c.bestDayOfMonth) daily.SetTodayScore(c.date.year, c.date.month, 10, c.bestDayOfMonth);
  // Set before the win, because the win screen picks the crown and books the daily result by the
  // game type and date it finds.
  if (c.daily) {
    h.ctrl().gameType = GameControl_kd::GameType::daily;
    h.ctrl().gameDateTime = c.date;
  }
  // A better game before: no record, so no lock.
  TotalStats_kd::Instance()->SetGameStats(1, true, 9999, 10, 10);

  wintest::WinWith(h, 5000);
  const UIGameWin_kd::CrownStep& step = Win(h).crownStep;
  EXPECT_EQ(step.kind, c.kind);
  EXPECT_EQ(Win(h).playGetCrownAni, c.kind != Kind::none);
  if (c.kind == Kind::monthly) {
    EXPECT_EQ(step.dt, c.date);
    EXPECT_EQ(step.isTopScore, c.isTopScore);
  }
  // The expected value is 0 when the window has no earlier day and 2 when today is its third day.
  if (c.kind == Kind::weekly) {
    EXPECT_EQ(step.dailyStatus, c.dailyStatus);
  }
  // The daily result is the daily game's, whatever the crown.
  if (c.daily) {
    // Holds for an already solved date as well: the 300 held before gives way to 5000.
    EXPECT_EQ(daily.GetScore(c.date.year, c.date.month, c.date.day), 5000);
  } else {
    EXPECT_FALSE(daily.Solved(kToday.year, kToday.month, kToday.day));
  }

  // Buttons do not react while a record is celebrated, so the tap below would prove nothing if
  // this were set.
  ASSERT_FALSE(Win(h).playingAni);
  wintest::TapWidget(h, Win(h).uiConformBtn->gameObject);
  EXPECT_FALSE(Win(h).IsShowing());
  // The confirmation runs the step and clears the flag, so the step cannot be run a second time
  // for the same win.
  EXPECT_EQ(Win(h).crownStepsRun, c.kind == Kind::none ? 0 : 1);
  EXPECT_FALSE(Win(h).playGetCrownAni);
}

// The rows show an order of choice. A daily game on an unsolved date gives the monthly step, even
// when the weekly one is due as well. Otherwise the first win of the day gives the weekly step,
// also after a daily game whose date was solved before, and a later win that day gives none.
INSTANTIATE_TEST_SUITE_P(
    WinScreen, CrownStep,
    ::testing::Values(
        CrownCase{"NormalFirstWinOfTheWindow", false, kToday, 0, 0, false, false, Kind::weekly, false, 0},
        CrownCase{"NormalSecondWinOfTheDay", false, kToday, 0, 0, true, false, Kind::none, false, 0},
        CrownCase{"NormalFirstWinOnTheWindowsThirdDay", false, kToday, 0, 0, false, true, Kind::weekly, false, 2},
        CrownCase{"NormalSecondWinOnTheWindowsThirdDay", false, kToday, 0, 0, true, true, Kind::none, false, 0},
        CrownCase{"DailyUnsolvedDateBestOfItsMonth", true, kEarlier, 0, 0, true, false, Kind::monthly, true, 0},
        CrownCase{"DailyUnsolvedDateBelowAnotherDay", true, kEarlier, 0, 8000, true, false, Kind::monthly, false, 0},
        CrownCase{"DailyUnsolvedTodayBeatsTheWeekly", true, kToday, 0, 0, false, false, Kind::monthly, true, 0},
        CrownCase{"DailySolvedDateFirstWinOfTheWindow", true, kEarlier, 300, 0, false, false, Kind::weekly, false, 0},
        CrownCase{"DailySolvedDateSecondWinOfTheDay", true, kEarlier, 300, 0, true, false, Kind::none, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinButtons, AreLockedForTheFirstSecondAfterARecordAndTheNextWinHasNoLeftoverCrownStep) {
  test::GameHarness h;
  // Installed before the win so that the host's list of calls covers all that the buttons do.
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  wintest::WinWith(h, 5000);  // the level's first win: a record, and the window's first win
  ASSERT_EQ(Win(h).crownStep.kind, Kind::weekly);

  wintest::Wait(h, 0.5);
  wintest::TapWidget(h, Win(h).uiConformBtn->gameObject);
  wintest::TapWidget(h, Win(h).uiNewGameBtn->gameObject);
  // A few frames more, so that a tap wrongly accepted would have time to show its effect.
  h.Step(3);
  EXPECT_TRUE(Win(h).IsShowing());
  EXPECT_EQ(Win(h).crownStepsRun, 0);
  EXPECT_EQ(wintest::Calls(*host, "showFullScreen"), 0) << "a locked New Game asks for no advertisement";

  // Two waits of 30 frames and the 3 steps make 63, beyond the 60 frames of the one-second lock
  // even without those spent on the taps.
  wintest::Wait(h, 0.5);
  wintest::TapWidget(h, Win(h).uiConformBtn->gameObject);
  EXPECT_FALSE(Win(h).IsShowing());
  EXPECT_EQ(Win(h).crownStepsRun, 1);
  // Confirming opened the weekly screen, which has to go before the bottom bar can be tapped:
  // TapWidget fails when another widget covers its target.
  wintest::CloseWeeklyCrown(h);

  // The next deal from the game menu, won a second time today: no crown step this time.
  wintest::TapWidget(h, h.ctrl().uiBottom->uiGameBtn->gameObject);
  wintest::Wait(h, 0.4);
  wintest::TapWidget(h, h.ctrl().uiGameTipBox->uiNewGameBtn->gameObject);
  // isWin stays set until the new game takes over, so waiting for the end of dealing alone could
  // succeed at once, on the old table.
  ASSERT_TRUE(h.StepUntil([&] { return !h.ctrl().isWin && !h.ctrl().IsDealing(); }, 600));
  ASSERT_TRUE(h.WaitIdle());
  wintest::WinWith(h, 4000);
  EXPECT_EQ(Win(h).crownStep.kind, Kind::none);
  EXPECT_FALSE(Win(h).playGetCrownAni);
  // The lower score is no record, but the time may be: it comes out as 60001 or 60002 seconds in
  // each win, so this one can be a second shorter. The wait covers the lock that would follow.
  wintest::Wait(h, 1.1);
  h.app().PressBack();  // the back key confirms
  EXPECT_FALSE(Win(h).IsShowing());
  // Still the 1 from the first win: the counter carries over between wins, and this one added
  // nothing.
  EXPECT_EQ(Win(h).crownStepsRun, 1);
}

struct AnswerCase {
  const char* name;
  Answer answer;
  bool daily;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class WinNewGame : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WinNewGame, StartsANormalGameOnceTheHostHasAnswered) {
  const AnswerCase& c = GetParam();
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), c.answer);
  if (c.daily) {
    h.ctrl().gameType = GameControl_kd::GameType::daily;
    h.ctrl().gameDateTime = kEarlier;
  }
  TotalStats_kd::Instance()->SetGameStats(1, true, 9999, 10, 10);  // no record: no lock
  wintest::WinWith(h, 5000);
  // Read after the win, so it already holds both the earlier game and this one. Starting the next
  // game must not add a third as a loss.
  const int played = TotalStats_kd::Instance()->GetDiff1Stats().gamePlayed;

  wintest::TapWidget(h, Win(h).uiNewGameBtn->gameObject);
  wintest::TapWidget(h, Win(h).uiNewGameBtn->gameObject);  // a second tap while the host decides
  // Two taps, one request: the second must not ask again while an answer is pending.
  EXPECT_EQ(wintest::Calls(*host, "showFullScreen", {"AdsNum_kd", "OnNewGameBtn"}), 1);
  if (c.answer == Answer::Never) {
    wintest::Wait(h, 2);
    EXPECT_TRUE(Win(h).IsShowing()) << "nothing goes on before the host answers";
    EXPECT_TRUE(h.ctrl().isWin);
    // Comes on top of the 2 seconds already waited, so the time limit has certainly passed and the
    // game goes on without an answer.
    wintest::Wait(h, AdSdk::kAnswerTimeout);  // the advertising service stops waiting
  }
  // From here the checks are the same for each answer, since an advertisement shown, none shown
  // and a timeout all have to lead to a new game.
  ASSERT_TRUE(h.StepUntil([&] { return !Win(h).IsShowing(); }, 30));
  ASSERT_TRUE(h.WaitDealt());
  EXPECT_FALSE(h.ctrl().isWin);
  EXPECT_EQ(h.ctrl().gameType, GameControl_kd::GameType::normal);
  EXPECT_TRUE(h.ctrl().uiTableGo->activeInHierarchy());
  EXPECT_TRUE(h.ctrl().uiCardsContainerGo->activeSelf());
  EXPECT_EQ(h.ctrl().cardAnchorList[0]->Count(), 7) << "a fresh deal";
  EXPECT_FALSE(h.ctrl().uiBottom->IsFlashing()) << "the new game stops the invitation to one";
  EXPECT_EQ(TotalStats_kd::Instance()->GetDiff1Stats().gamePlayed, played) << "a won game is no lost game";
  // Names the game that was won, although the game type is back to normal by now. It therefore has
  // to be taken before the new game resets the type.
  const std::string action = c.daily ? "winDaily" : "winNormal";
  EXPECT_EQ(wintest::Calls(*host, "logEvent", {"WinNewGame_kd", action, ""}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"WinNewGame_kd", action, ""}), 1);
  // A daily game is reported with its own date as month/day/year, here 12/20/2026, not with
  // today's.
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game", "WinNewGame", c.daily ? "daily12/20/2026" : "normal"}), 1);
}

INSTANTIATE_TEST_SUITE_P(WinScreen, WinNewGame,
                         ::testing::Values(AnswerCase{"HostShowedAnAd", Answer::Yes, false},
                                           AnswerCase{"HostShowedNone", Answer::No, false},
                                           AnswerCase{"AfterADailyGame", Answer::No, true},
                                           AnswerCase{"HostNeverAnswers", Answer::Never, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
