// Booking a win: the records written by the win screen, in which order, what the panel shows,
// the new-record badges, today's best and the record over all levels.
#include "tests/records/win_support.h"

#include "daily/DataDaily_kd.h"
#include "app/Demo.h"
#include "records/ScoreStats_kd.h"
#include "records/TotalStats_kd.h"
#include "screens/UIBottom_kd.h"
#include "services/GameSetting_kd.h"
#include "ui/Controls.h"

#include "engine/Animation.h"

#include <sstream>

namespace {

using wintest::Win;

std::string Text(const ui::UILabel* l) { return l ? l->text() : "(no label)"; }

bool BadgeShown(const eng::Animator* a) { return a && a->gameObject->localScale.x > 0.01f; }

TEST(WinBooking, FirstWinOfADealPlayedToTheEndBooksEveryRecordAndShowsTheResult) {
  test::GameHarness h;
  test::ScriptedHost::Install(h.app().engine(), test::ScriptedHost::AdAnswer::No);
  std::ostringstream log;
  ASSERT_EQ(RunDemo(h.app().engine(), 1, log), 0) << log.str();
  ASSERT_TRUE(Win(h).IsShowing());
  const Stats_kd& game = *Stats_kd::Instance();
  const int S = game.score, M = game.moves, T = game.timeElapse;
  ASSERT_GT(S, 0);

  // The lifetime statistics of the level, the game list and today's best, each stored.
  const TotalStats_kd::Stats_kd& level = TotalStats_kd::Instance()->GetDiff1Stats();
  EXPECT_EQ(level.gamePlayed, 1);
  EXPECT_EQ(level.gameWon, 1);
  EXPECT_EQ(level.bestScore, S);
  EXPECT_EQ(level.bestMoves, M);
  EXPECT_EQ(level.bestTime, T);
  EXPECT_EQ(h.app().store().GetString(TotalStats_kd::DIFF1_KEY), level.ToJsonString());
  const ScoreStats_kd& scores = *ScoreStats_kd::Instance();
  ASSERT_FALSE(scores.scoreDataList.empty());
  const ScoreData_kd& entry = scores.scoreDataList.front();
  EXPECT_EQ(entry.score, S);
  EXPECT_EQ(entry.moves, M);
  EXPECT_EQ(entry.time, T);
  EXPECT_EQ(entry.date, "2026-12-23");
  EXPECT_EQ(scores.day7Status.front().score, S);
  EXPECT_NE(h.app().store().GetString(ScoreStats_kd::SCORE_DATA_LIST_KEY).find("\"score\":" + std::to_string(S)),
            std::string::npos);
  // A normal game leaves the daily results alone.
  EXPECT_FALSE(DataDaily_kd::Instance()->Solved(2026, 12, 23));

  // The panel.
  EXPECT_EQ(Text(Win(h).uiScore), std::to_string(S));
  EXPECT_EQ(Text(Win(h).uiMoves), std::to_string(M));
  EXPECT_EQ(Text(Win(h).uiTime), Stats_kd::FormatTime(T));
  EXPECT_EQ(Text(Win(h).uiTodayBest), std::to_string(S));
  EXPECT_EQ(Text(Win(h).uiRecord), std::to_string(S));
  EXPECT_FALSE(h.ctrl().uiCardsContainerGo->activeSelf()) << "the cards stay on the table behind the panel";
  EXPECT_TRUE(h.ctrl().uiBottom->IsFlashing());
  EXPECT_EQ(h.SoundCount("victory-wav"), 1);

  // A first win at the level is a record of all three, celebrated 1.3 s after the panel opens.
  wintest::Wait(h, 1.2);
  EXPECT_FALSE(BadgeShown(Win(h).bestScoreAni));
  EXPECT_EQ(h.SoundCount("new_record"), 0);
  wintest::Wait(h, 0.15);
  EXPECT_TRUE(BadgeShown(Win(h).bestScoreAni));
  EXPECT_TRUE(BadgeShown(Win(h).bestMoveAni));
  EXPECT_TRUE(BadgeShown(Win(h).bestTimeAni));
  EXPECT_EQ(h.SoundCount("new_record"), 1);
}

// The level's bests before this game, against a win with score 5000, 2001 moves and 60001 or
// 60002 seconds.
struct BestsCase {
  const char* name;
  bool priorWin;
  int score, moves, time;
  bool newMoves, newScore, newTime;
  friend void PrintTo(const BestsCase& c, std::ostream* os) { *os << c.name; }
};

class NewRecordBadges : public ::testing::TestWithParam<BestsCase> {};

TEST_P(NewRecordBadges, FollowTheBestsHeldBeforeTheWinIsRecorded) {
  const BestsCase& c = GetParam();
  test::GameHarness h;
  if (c.priorWin) TotalStats_kd::Instance()->SetGameStats(1, true, c.score, c.moves, c.time);
  wintest::WinWith(h, 5000);
  wintest::Wait(h, 1.5);
  EXPECT_EQ(BadgeShown(Win(h).bestMoveAni), c.newMoves);
  EXPECT_EQ(BadgeShown(Win(h).bestScoreAni), c.newScore);
  EXPECT_EQ(BadgeShown(Win(h).bestTimeAni), c.newTime);
  EXPECT_EQ(h.SoundCount("new_record"), c.newMoves || c.newScore || c.newTime ? 1 : 0);
  // Recorded after the comparison: the level now holds the better of the two.
  const TotalStats_kd::Stats_kd& level = TotalStats_kd::Instance()->GetDiff1Stats();
  EXPECT_EQ(level.bestScore, c.priorWin ? std::max(c.score, 5000) : 5000);
  EXPECT_EQ(level.gameWon, c.priorWin ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    WinScreen, NewRecordBadges,
    ::testing::Values(BestsCase{"FirstWinAtTheLevel", false, 0, 0, 0, true, true, true},
                      BestsCase{"EqualScoreMoreMovesLongerTime", true, 5000, 2002, 60011, true, false, true},
                      BestsCase{"LowerScoreSameMovesShorterTime", true, 4999, 2001, 59991, false, true, false},
                      BestsCase{"BetterInEveryWay", true, 5001, 2000, 59991, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinBooking, TodaysBestStaysTheDaysHighestAndTheRecordSpansTheLevels) {
  test::GameHarness h;
  test::ScriptedHost::Install(h.app().engine(), test::ScriptedHost::AdAnswer::No);
  auto nextGame = [&] {
    wintest::Wait(h, 1.1);  // past the button lock of a record
    wintest::TapWidget(h, Win(h).uiNewGameBtn->gameObject);
    ASSERT_TRUE(h.StepUntil([&] { return !Win(h).IsShowing(); }, 30));
    ASSERT_TRUE(h.WaitDealt());
  };
  wintest::WinWith(h, 7000);
  EXPECT_EQ(Text(Win(h).uiTodayBest), "7000");
  nextGame();
  wintest::WinWith(h, 5000);
  EXPECT_EQ(Text(Win(h).uiScore), "5000");
  EXPECT_EQ(Text(Win(h).uiTodayBest), "7000");
  EXPECT_EQ(Text(Win(h).uiRecord), "7000");
  // The player moves up a level: a lower win there is that level's best, not the record.
  nextGame();
  GameSetting_kd::Instance()->diff = 2;
  wintest::WinWith(h, 6000);
  EXPECT_EQ(TotalStats_kd::Instance()->GetDiff2Stats().bestScore, 6000);
  EXPECT_EQ(TotalStats_kd::Instance()->GetDiff1Stats().gameWon, 2);
  EXPECT_EQ(Text(Win(h).uiRecord), "7000");
  EXPECT_EQ(Text(Win(h).uiTodayBest), "7000");
  nextGame();
  wintest::WinWith(h, 9000);
  EXPECT_EQ(Text(Win(h).uiRecord), "9000");
  EXPECT_EQ(Text(Win(h).uiTodayBest), "9000");
}

}  // namespace
