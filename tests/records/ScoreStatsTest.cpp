// Score records: the seven-day window across days, missed days, the eighth day, midnight, and the lists.
#include "records/ScoreStats_kd.h"

#include "tests/support/HostileValues.h"
#include "tests/support/TestApp.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr eng::CivilDate kMarch5{2024, 3, 5};

// Each Open replaces the app while the stored data carries over, which is how the tests act out
// closing and restarting the game. References into the lists must not be kept across an Open.
class ScoreStatsTest : public ::testing::Test {
 protected:
  // Starts the game on a date (again), keeping what the store holds.
  void Open(eng::CivilDate d, int hour = 12, int minute = 0) {
    // The options carry date and hour into the start; the minute reaches the clock only through
    // SetLocal. Instance() comes last, so the records exist, with the clock set, before a test
    // goes on.
    test::TestAppOptions o = test::QuietOptions();
    o.date = d;
    o.hour = hour;
    test::TestApp::Reopen(app, o);
    app->clock().SetLocal(d, hour, minute);
    ScoreStats_kd::Instance();
  }
  // Days count from 1: OpenDay(1) is the 5th of March and OpenDay(2) the 6th.
  void OpenDay(int dayOfWindow) { Open(eng::AddDays(kMarch5, dayOfWindow - 1)); }
  // Asks for the instance on each use, so a test never works with one from before a restart.
  ScoreStats_kd& stats() { return *ScoreStats_kd::Instance(); }
  std::string Stored(const std::string& key) { return app->store().GetString(key); }
  // Keeps the list's order, so comparing the result checks the sorting as well as the values.
  std::vector<int> Scores(const std::vector<ScoreData_kd>& list) {
    std::vector<int> out;
    for (auto& d : list) out.push_back(d.score);
    return out;
  }
  std::vector<std::string> Dates(const std::vector<ScoreData_kd>& list) {
    std::vector<std::string> out;
    for (auto& d : list) out.push_back(d.date);
    return out;
  }

  std::unique_ptr<test::TestApp> app;
};

TEST_F(ScoreStatsTest, FirstRunStartsAWindowOnTodayAndStoresBothLists) {
  Open(kMarch5);
  EXPECT_EQ(Dates(stats().Get7DaysStatus()), (std::vector<std::string>{"2024-3-5", "2024-3-6", "2024-3-7", "2024-3-8",
                                                                      "2024-3-9", "2024-3-10", "2024-3-11"}));
  // The stored text is compared whole, so field order, spacing and date form are all fixed here. A
  // change to any of them shows up as a failure.
  EXPECT_EQ(Stored("day7Status_kd"),
            R"([{"score":0,"moves":0,"time":0,"date":"2024-3-5"},{"score":0,"moves":0,"time":0,"date":"2024-3-6"},)"
            R"({"score":0,"moves":0,"time":0,"date":"2024-3-7"},{"score":0,"moves":0,"time":0,"date":"2024-3-8"},)"
            R"({"score":0,"moves":0,"time":0,"date":"2024-3-9"},{"score":0,"moves":0,"time":0,"date":"2024-3-10"},)"
            R"({"score":0,"moves":0,"time":0,"date":"2024-3-11"}])");
  EXPECT_EQ(Stored("scoreDataList_kd"), "[]");
  EXPECT_TRUE(stats().GetTodayTopScore().empty());
  ScoreData_kd* today = stats().GetTodayHighScore();
  ASSERT_NE(today, nullptr);
  // The pointer leads into the window itself, not to a copy: what is written through it changes
  // that day.
  EXPECT_EQ(today, &stats().Get7DaysStatus()[0]);
  EXPECT_EQ(today->score, 0);
}

TEST_F(ScoreStatsTest, DatesHaveNoLeadingZerosAndCrossMonthAndYearEnds) {
  // The window runs four days to the 31st and three into January, so day, month and year all roll
  // over.
  Open({2023, 12, 28});
  EXPECT_EQ(ScoreStats_kd::Today(), "2023-12-28");
  EXPECT_EQ(Dates(stats().Get7DaysStatus()), (std::vector<std::string>{"2023-12-28", "2023-12-29", "2023-12-30",
                                                                      "2023-12-31", "2024-1-1", "2024-1-2", "2024-1-3"}));
}

TEST_F(ScoreStatsTest, EveryWinGoesInTheGameListAndTheDayKeepsItsBest) {
  Open(kMarch5);
  stats().SetTodayScore(700, 120, 300);
  stats().SetTodayScore(900, 100, 250);
  // The later win of 900 comes before the 700: the list is ordered by score, not by time of play.
  EXPECT_EQ(Scores(stats().scoreDataList), (std::vector<int>{900, 700}));
  EXPECT_EQ(stats().Get7DaysStatus()[0].score, 900);
  // The day takes only the score of its best game. The 100 moves of that win stay in the game
  // list.
  EXPECT_EQ(stats().Get7DaysStatus()[0].moves, 0);
  EXPECT_EQ(Scores(stats().GetTodayTopScore()), (std::vector<int>{900, 700}));
  EXPECT_EQ(Stored("scoreDataList_kd"),
            R"([{"score":900,"moves":100,"time":250,"date":"2024-3-5"},)"
            R"({"score":700,"moves":120,"time":300,"date":"2024-3-5"}])");

  // A lower win is listed but does not touch (or rewrite) the seven-day list.
  std::string week = Stored("day7Status_kd");
  // Counting saves shows a needless rewrite that comparing text alone would miss: one more save
  // means that only the game list was written.
  int saves = app->store().saves;
  stats().SetTodayScore(800, 90, 200);
  EXPECT_EQ(app->store().saves, saves + 1);
  EXPECT_EQ(Stored("day7Status_kd"), week);
  EXPECT_EQ(stats().Get7DaysStatus()[0].score, 900);
  EXPECT_EQ(Scores(stats().GetTodayTopScore()), (std::vector<int>{900, 800, 700}));

  // A win with no score is listed and leaves the day unscored.
  Open(eng::AddDays(kMarch5, 1));
  stats().SetTodayScore(0, 60, 100);
  // The 5th has a scoring win, so the restart on the 6th kept the three earlier games and this one
  // makes four.
  EXPECT_EQ(stats().scoreDataList.size(), 4u);
  EXPECT_EQ(stats().Get7DaysStatus()[1].score, 0);
}

TEST_F(ScoreStatsTest, NextDaysGamesListStartsEmptyWhileTheWindowGoesOn) {
  Open(kMarch5);
  stats().SetTodayScore(650, 100, 200);
  OpenDay(2);
  EXPECT_EQ(stats().Get7DaysStatus()[0].date, "2024-3-5");
  EXPECT_EQ(stats().Get7DaysStatus()[0].score, 650);
  // Yesterday's game is still in the full list; the list for today is picked from it by date and
  // so starts empty.
  EXPECT_EQ(stats().scoreDataList.size(), 1u);
  EXPECT_TRUE(stats().GetTodayTopScore().empty());
  EXPECT_EQ(stats().GetTodayHighScore(), &stats().Get7DaysStatus()[1]);
}

// Days of the window with a scoring win (1 = the day it began), and the day the game is
// opened again; whether the window survives that start.
struct WindowCase {
  const char* name;
  std::vector<int> winDays;
  int openOn;
  bool survives;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class WindowRestartTest : public ScoreStatsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowRestartTest, WindowSurvivesOnlyWhileEveryEarlierDayHasAWin) {
  const WindowCase& c = GetParam();
  Open(kMarch5);
  for (int day : c.winDays) {  // the game stays open: the window is checked only at a start
    app->clock().SetLocal(eng::AddDays(kMarch5, day - 1), 20);
    // The score grows with the day and is never 0, since a win without a score leaves its day
    // unscored.
    stats().SetTodayScore(100 * day, 80, 200);
  }
  OpenDay(c.openOn);
  // A surviving window still begins on the 5th; a dropped one begins on the day of the restart.
  // For openOn 3 that is the 7th.
  const std::string first = c.survives ? "2024-3-5" : ScoreStats_kd::DateText(eng::AddDays(kMarch5, c.openOn - 1));
  ASSERT_EQ(stats().Get7DaysStatus().size(), 7u);
  EXPECT_EQ(stats().Get7DaysStatus()[0].date, first);
  // One game was recorded per winning day, so a kept list is as long as winDays. Dropping the
  // window drops the games with it.
  EXPECT_EQ(stats().scoreDataList.size(), c.survives ? c.winDays.size() : 0u);
  if (!c.survives) {
    EXPECT_EQ(Stored("scoreDataList_kd"), "[]");
    for (const ScoreData_kd& d : stats().Get7DaysStatus()) EXPECT_EQ(d.score, 0);
    EXPECT_EQ(stats().GetTodayHighScore(), &stats().Get7DaysStatus()[0]);
  }
}

// The edges of the rule: today itself needs no win, but one gap among the earlier days ends the
// window even if yesterday was won (wins on 1, 2 and 4, opened on 5). Day 7 is the last that can
// survive; on day 8 the window ends even with all seven days won.
INSTANTIATE_TEST_SUITE_P(
    Days, WindowRestartTest,
    ::testing::Values(WindowCase{"SameDayWithoutWin", {}, 1, true},
                      WindowCase{"NextDayAfterAWin", {1}, 2, true},
                      WindowCase{"NextDayWithoutAWin", {}, 2, false},
                      WindowCase{"MissedSecondDay", {1}, 3, false},
                      WindowCase{"MissedDayInTheMiddle", {1, 2, 4}, 5, false},
                      WindowCase{"SeventhDayAfterSixWins", {1, 2, 3, 4, 5, 6}, 7, true},
                      WindowCase{"EighthDayAfterSevenWins", {1, 2, 3, 4, 5, 6, 7}, 8, false},
                      WindowCase{"ManyDaysLater", {1}, 30, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreStatsTest, OpenPastMidnightKeepsTheWindowAndScoresTheNewDate) {
  Open(kMarch5, 23, 58);
  stats().SetTodayScore(500, 90, 200);
  app->clock().Advance(5 * 60);  // 00:03 on the 6th, the game still open
  EXPECT_EQ(ScoreStats_kd::Today(), "2024-3-6");
  // Today follows the clock at each call, so the game won before midnight has already left today's
  // list.
  EXPECT_TRUE(stats().GetTodayTopScore().empty());
  stats().SetTodayScore(420, 95, 210);
  EXPECT_EQ(stats().Get7DaysStatus()[0].score, 500);
  // The new date is the window's second entry, found without a restart.
  EXPECT_EQ(stats().Get7DaysStatus()[1].score, 420);
  EXPECT_EQ(Scores(stats().GetTodayTopScore()), (std::vector<int>{420}));
  EXPECT_EQ(stats().scoreDataList.size(), 2u);
}

TEST_F(ScoreStatsTest, OpenPastTheWindowsLastDayListsWinsButScoresNoDay) {
  Open(kMarch5);
  for (int i = 0; i < 7; ++i) {
    app->clock().SetLocal(eng::AddDays(kMarch5, i), 23, 59);
    // Scores 100 to 106 fill all seven days, so the window has no gap when the eighth day comes.
    stats().SetTodayScore(100 + i, 80, 100);
  }
  // From 23:59 on the 11th this leads to 00:01 on the 12th.
  app->clock().Advance(120);  // the game left open into the eighth day
  EXPECT_EQ(ScoreStats_kd::Today(), "2024-3-12");
  std::string week = Stored("day7Status_kd");
  stats().SetTodayScore(999, 70, 90);
  // No entry of the window has this date, so there is no record to point to. Callers must expect
  // null here.
  EXPECT_EQ(stats().GetTodayHighScore(), nullptr);
  EXPECT_EQ(Stored("day7Status_kd"), week);
  EXPECT_EQ(Scores(stats().GetTodayTopScore()), (std::vector<int>{999}));
  // Seven wins in the window and the one after it: the game list takes a win even when no day can.
  EXPECT_EQ(stats().scoreDataList.size(), 8u);
  Open({2024, 3, 12});  // the next start restarts the window on the 12th
  EXPECT_EQ(stats().Get7DaysStatus()[0].date, "2024-3-12");
  // All seven days were won, yet the restart clears the games, because the window has run out.
  EXPECT_TRUE(stats().scoreDataList.empty());
}

TEST_F(ScoreStatsTest, SevenDayTopListOrdersByScore) {
  Open(kMarch5);
  const int scores[] = {0, 500, 0, 300, 0, 0, 0};
  // Scores are put straight into the window, without going through a win, so only the sorting is
  // tested.
  for (int i = 0; i < 7; ++i) stats().Get7DaysStatus()[i].score = scores[i];
  std::vector<ScoreData_kd> top = stats().Get7DaysTopScore();
  // Days without a score stay in the list, at its end, so it keeps all seven entries.
  EXPECT_EQ(Scores(top), (std::vector<int>{500, 300, 0, 0, 0, 0, 0}));
  // The dates travel with the scores: 500 was at index 1, the 6th, and 300 at index 3, the 8th.
  EXPECT_EQ(top[0].date, "2024-3-6");
  EXPECT_EQ(top[1].date, "2024-3-8");
  EXPECT_EQ(stats().Get7DaysStatus()[0].score, 0);  // a new list: the window keeps its order

  // With no days at all the top list is empty and today has no record.
  stats().day7Status.clear();
  EXPECT_TRUE(stats().Get7DaysTopScore().empty());
  EXPECT_EQ(stats().GetTodayHighScore(), nullptr);
}

TEST_F(ScoreStatsTest, UnreadableWindowStartsAFreshOne) {
  // Four kinds of bad text: no JSON, an object instead of a list, a list of numbers, and a list
  // with one good entry and one bad. The last shows that a single bad entry rejects the whole
  // window.
  for (const char* text : {"garbage", R"({"score":1})", "[1,2,3]", R"([{"score":5,"date":"2024-3-5"},7])"}) {
    Open(kMarch5);
    // The Open above has just stored a good window; it is wiped so that the next start finds only
    // the planted texts.
    app->store().DeleteAll();
    app->store().SetString("day7Status_kd", text);
    app->store().SetString("scoreDataList_kd", R"([{"score":5,"moves":1,"time":1,"date":"2024-3-5"}])");
    Open(kMarch5);
    EXPECT_EQ(stats().Get7DaysStatus().size(), 7u) << text;
    EXPECT_EQ(stats().Get7DaysStatus()[0].date, "2024-3-5") << text;
    // The planted game list was readable, but it belongs to the rejected window and goes with it.
    EXPECT_TRUE(stats().scoreDataList.empty()) << text;
    EXPECT_EQ(Stored("scoreDataList_kd"), "[]") << text;
  }
}

TEST_F(ScoreStatsTest, UnreadableGameListInARunningWindowLeavesItEmpty) {
  Open(kMarch5);
  stats().SetTodayScore(300, 80, 90);
  // Only the game list is damaged. The window is intact and its first day is won, so it survives
  // the next start.
  app->store().SetString("scoreDataList_kd", "{broken");
  OpenDay(2);
  EXPECT_EQ(stats().Get7DaysStatus()[0].score, 300);
  EXPECT_TRUE(stats().scoreDataList.empty());
  // The list still works after the failed read: a new win goes in as its first entry.
  stats().SetTodayScore(310, 80, 90);
  EXPECT_EQ(Scores(stats().scoreDataList), (std::vector<int>{310}));
}

TEST_F(ScoreStatsTest, AShortStoredWindowIsUsedAsItIs) {
  Open(kMarch5);
  // Three days beginning on the 4th, which has a score, so the window survives a start on the 5th.
  // The last entry has no moves or time and is accepted all the same.
  app->store().SetString("day7Status_kd", R"([{"score":400,"moves":0,"time":0,"date":"2024-3-4"},)"
                                          R"({"score":0,"moves":0,"time":0,"date":"2024-3-5"},)"
                                          R"({"score":0,"date":"2024-3-6"}])");
  Open(kMarch5);
  ASSERT_EQ(stats().Get7DaysStatus().size(), 3u);
  // Today is found by its date, here the second entry, not by counting from the start.
  EXPECT_EQ(stats().GetTodayHighScore(), &stats().Get7DaysStatus()[1]);
  stats().SetTodayScore(450, 70, 80);
  EXPECT_EQ(stats().Get7DaysStatus()[1].score, 450);
  EXPECT_EQ(Scores(stats().Get7DaysTopScore()), (std::vector<int>{450, 400, 0}));
}

TEST_F(ScoreStatsTest, DiagnosticText) {
  ScoreData_kd d;
  d.date = "2024-3-5";
  d.score = 820;
  EXPECT_EQ(d.ToString(), "ScoreData_kd date = 2024-3-5, score = 820");
}

// A stored result whose score, moves or time does not fit keeps that field at 0, with one
// warning naming it, and its other fields.
TEST(ScoreData, HostileStoredFieldsReadAsZeroWithOneWarningNamingTheKey) {
  for (const char* key : {"score", "moves", "time"})
    for (const char* bad : test::kHostileCounts) {
      // Parsed anew on every pass, so only one field is bad at a time.
      eng::Json j = eng::Json::parse(R"({"score":700,"moves":80,"time":200,"date":"2024-3-5"})");
      j[key] = eng::Json::parse(bad);
      // Must exist before FromJson runs, or the warning would not be caught.
      eng::LogCapture log;
      const std::optional<ScoreData_kd> d = ScoreData_kd::FromJson(j);
      ASSERT_TRUE(d) << key << " " << bad;
      EXPECT_EQ(d->score, std::string(key) == "score" ? 0 : 700) << key << " " << bad;
      EXPECT_EQ(d->moves, std::string(key) == "moves" ? 0 : 80) << key << " " << bad;
      EXPECT_EQ(d->time, std::string(key) == "time" ? 0 : 200) << key << " " << bad;
      EXPECT_EQ(d->date, "2024-3-5");
      EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << key << " " << bad;
      // The key is looked for with its quotation marks, so the warning has to name the field
      // itself.
      EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("\"") + key + "\"")) << key << " " << bad;
    }
  // The largest 32-bit signed value still fits and is kept. The other fields are absent, which
  // does not make the record unreadable.
  const std::optional<ScoreData_kd> top = ScoreData_kd::FromJson(eng::Json::parse(R"({"score":2147483647})"));
  ASSERT_TRUE(top);
  EXPECT_EQ(top->score, 2147483647);
}

}  // namespace
