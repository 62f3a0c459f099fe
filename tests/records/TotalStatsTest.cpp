// Lifetime statistics: recording per level, bests, streaks, totals, resets and the stored texts.
#include "records/TotalStats_kd.h"

#include "tests/support/TestApp.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tests compare whole stored texts with this one, so field order and spacing count as much as
// the zeros. A field added to the record changes the text and has to be added here too.
constexpr const char* kFresh =
    R"({"gamePlayed":0,"gameWon":0,"winningStreak":0,"lastGameResult":false,"bestMoves":0,"bestScore":0,)"
    R"("bestTime":0,"cumulativeScore":0,"historyPlayed":0})";

using Stats = TotalStats_kd::Stats_kd;

// Runs each test on an app of its own, opened by the constructor. Tests that plant texts in the
// store call Open() again afterwards, because the records are read when the game starts. They also
// fetch their record references after that call, not before it.
class TotalStatsTest : public ::testing::Test {
 protected:
  TotalStatsTest() { Open(); }

  // Starts the game (again), keeping what the store holds.
  void Open() {
    // Reopen gets the pointer itself, so it can fill it on the first call, when it is still null,
    // and exchange the app on later ones.
    test::TestApp::Reopen(app, test::QuietOptions());
  }
  // Asks for the instance at each call instead of keeping a pointer, so nothing obtained before a
  // restart is used after it.
  TotalStats_kd& stats() { return *TotalStats_kd::Instance(); }
  std::string Stored(const std::string& key) { return app->store().GetString(key); }

  std::unique_ptr<test::TestApp> app;
};

TEST_F(TotalStatsTest, FreshStoreWritesThreeFreshRecordsAndShowsNothingPlayed) {
  // Called only to be sure the statistics exist before the store is read; the result is not
  // needed.
  stats();
  EXPECT_EQ(Stored("diff1Stats_kd"), kFresh);
  EXPECT_EQ(Stored("diff2Stats_kd"), kFresh);
  EXPECT_EQ(Stored("diff3Stats_kd"), kFresh);
  // Unlike the level records, the counter has no stored value until a game is recorded.
  EXPECT_FALSE(app->store().HasKey("historyPlayed_kd"));
  EXPECT_EQ(stats().historyPlayed, 0);
  // The braces build a list of copies, so the loop looks at snapshots of the three levels and the
  // totals, not at the live records.
  for (const Stats& s : {stats().GetDiff1Stats(), stats().GetDiff2Stats(), stats().GetDiff3Stats(), stats().GetTotalStats()}) {
    EXPECT_EQ(s.gamePlayed, 0);
    EXPECT_EQ(s.WinPercentage(), "0%");
    EXPECT_EQ(s.BestTime(), "--:--");
  }
}

TEST_F(TotalStatsTest, ALossIsRecordedAtItsLevelOnlyAndCountedInHistory) {
  stats().SetGameStats(2, false, 0, 0, 0);
  const Stats& two = stats().GetDiff2Stats();
  EXPECT_EQ(two.gamePlayed, 1);
  EXPECT_EQ(two.gameWon, 0);
  EXPECT_FALSE(two.lastGameResult);
  // One check for four fields: a loss that left a value in just one of them would make the sum
  // differ from 0.
  EXPECT_EQ(two.bestMoves + two.bestScore + two.bestTime + two.cumulativeScore, 0);
  EXPECT_EQ(Stored("diff1Stats_kd"), kFresh);
  EXPECT_EQ(Stored("diff3Stats_kd"), kFresh);
  EXPECT_EQ(stats().historyPlayed, 1);
  EXPECT_EQ(Stored("historyPlayed_kd"), "1");
  // The record's own historyPlayed stays 0 although one game has been counted: the running counter
  // lives under its separate key.
  EXPECT_EQ(Stored("diff2Stats_kd"),
            R"({"gamePlayed":1,"gameWon":0,"winningStreak":0,"lastGameResult":false,"bestMoves":0,"bestScore":0,)"
            R"("bestTime":0,"cumulativeScore":0,"historyPlayed":0})");
}

TEST_F(TotalStatsTest, BestsKeepTheHighestScoreAndTheFewestMovesAndSeconds) {
  stats().SetGameStats(1, true, 500, 100, 300);
  // A reference, not a copy: the later checks rely on SetGameStats updating this same record in
  // place.
  const Stats& one = stats().GetDiff1Stats();
  EXPECT_EQ(one.bestScore, 500);
  EXPECT_EQ(one.bestMoves, 100);
  EXPECT_EQ(one.bestTime, 300);
  EXPECT_EQ(one.cumulativeScore, 500);
  EXPECT_EQ(one.BestTime(), "05:00");

  // Only the time improves here, so the bests may come from different games: 500 points and 100
  // moves from the first, 250 seconds from this one. The cumulative score adds both wins, 500 +
  // 400 = 900.
  stats().SetGameStats(1, true, 400, 120, 250);
  EXPECT_EQ(one.bestScore, 500);
  EXPECT_EQ(one.bestMoves, 100);
  EXPECT_EQ(one.bestTime, 250);
  EXPECT_EQ(one.cumulativeScore, 900);

  // A loss (recorded with zeros) never replaces a best.
  stats().SetGameStats(1, false, 0, 0, 0);
  // Fewest moves and shortest time are minimums, so the zeros of a loss would win both comparisons
  // if losses took part in them.
  EXPECT_EQ(one.bestMoves, 100);
  EXPECT_EQ(one.bestTime, 250);
  EXPECT_EQ(one.bestScore, 500);
  EXPECT_EQ(one.cumulativeScore, 900);
  EXPECT_EQ(one.gamePlayed, 3);
  EXPECT_EQ(one.gameWon, 2);
}

// Results of a level's games in order, W a win, L a loss, R a statistics reset.
struct StreakCase {
  const char* games;
  int streak;
};

TEST_F(TotalStatsTest, WinningStreakCountsTheWinsTheLevelEndsWith) {
  // In "WWLWWW" the streak goes 1, 2, 0, 1, 2, 3. In "WWRW" the reset drops it from 2 to 0 and the
  // last win makes it 1.
  const StreakCase cases[] = {
      {"W", 1}, {"WWW", 3}, {"WWL", 0}, {"WLW", 1}, {"LWW", 2}, {"WWLWWW", 3}, {"L", 0}, {"WWRW", 1}, {"WWR", 0},
  };
  for (const StreakCase& c : cases) {
    // The cases share one app, so each has to start from cleared records or it would continue the
    // streak of the one before.
    stats().ResetData();
    for (const char* g = c.games; *g; ++g) {
      if (*g == 'R') stats().ResetData();
      else stats().SetGameStats(3, *g == 'W', *g == 'W' ? 100 : 0, 90, 120);
    }
    EXPECT_EQ(stats().GetDiff3Stats().winningStreak, c.streak) << c.games;
  }
}

// Level 1 climbs to 3 and falls to 0 with its loss, while level 2 goes from 1 to 2 across that
// loss. The total is the longest of the current streaks, 2: neither their sum over time nor the 3
// that level 1 once had.
TEST_F(TotalStatsTest, StreaksOfLevelsAreIndependentAndTheTotalsShowTheLongest) {
  for (int i = 0; i < 3; ++i) stats().SetGameStats(1, true, 100, 90, 120);
  stats().SetGameStats(2, true, 100, 90, 120);
  stats().SetGameStats(1, false, 0, 0, 0);  // breaks level 1 only
  stats().SetGameStats(2, true, 100, 90, 120);
  EXPECT_EQ(stats().GetDiff1Stats().winningStreak, 0);
  EXPECT_EQ(stats().GetDiff2Stats().winningStreak, 2);
  EXPECT_EQ(stats().GetTotalStats().winningStreak, 2);
}

TEST_F(TotalStatsTest, NewBestQuestionsCompareWithTheBestsHeldBeforeTheGame) {
  // No win yet at level 2: any moves and any time are new bests, a score only above 0.
  EXPECT_TRUE(stats().IsNewBestMoves(2, 999));
  EXPECT_TRUE(stats().IsNewBestTime(2, 999));
  EXPECT_TRUE(stats().IsNewBestScore(2, 1));
  EXPECT_FALSE(stats().IsNewBestScore(2, 0));

  stats().SetGameStats(2, true, 600, 100, 200);
  struct Case {
    int score, moves, time;
    bool newScore, newMoves, newTime;
  } cases[] = {
      {600, 100, 200, false, false, false},  // equal is not new
      {601, 99, 199, true, true, true},
      {599, 101, 201, false, false, false},
  };
  // The candidates are only asked about, never recorded, so each row is compared with the one win
  // of 600 points, 100 moves and 200 seconds.
  for (const Case& c : cases) {
    EXPECT_EQ(stats().IsNewBestScore(2, c.score), c.newScore) << c.score;
    EXPECT_EQ(stats().IsNewBestMoves(2, c.moves), c.newMoves) << c.moves;
    EXPECT_EQ(stats().IsNewBestTime(2, c.time), c.newTime) << c.time;
  }
}

TEST_F(TotalStatsTest, TotalsSumCountsAndTakeTheBestOfTheLevelsThatHaveOne) {
  // The getters return the live records, so the fields can be set directly, without SetGameStats.
  // Level 1 keeps 0 best moves and level 2 gets 0 best time, since 0 stands for "no best yet" and
  // must not win a minimum.
  stats().GetDiff2Stats().bestMoves = 90;
  stats().GetDiff3Stats().bestMoves = 80;
  stats().GetDiff3Stats().bestScore = 300;
  stats().GetDiff1Stats().bestTime = 400;
  stats().GetDiff2Stats().bestTime = 0;
  stats().GetDiff3Stats().bestTime = 500;
  stats().GetDiff1Stats().gamePlayed = 4;
  stats().GetDiff2Stats().gamePlayed = 5;
  stats().GetDiff3Stats().gamePlayed = 6;
  stats().GetDiff1Stats().gameWon = 1;
  stats().GetDiff3Stats().gameWon = 2;
  stats().GetDiff1Stats().cumulativeScore = 1000;
  stats().GetDiff3Stats().cumulativeScore = 250;
  stats().GetDiff3Stats().lastGameResult = true;

  // With the zeros skipped, moves are min(90, 80) = 80 and time is min(400, 500) = 400. The counts
  // add up: 4 + 5 + 6 = 15 played, 1 + 0 + 2 = 3 won, and 3 of 15 gives 20%.
  Stats t = stats().GetTotalStats();
  EXPECT_EQ(t.bestMoves, 80);
  EXPECT_EQ(t.bestScore, 300);
  EXPECT_EQ(t.bestTime, 400);
  EXPECT_EQ(t.gamePlayed, 15);
  EXPECT_EQ(t.gameWon, 3);
  EXPECT_EQ(t.cumulativeScore, 1250);
  // Level 3's last game was a win, but the totals do not take this flag over from a level.
  EXPECT_FALSE(t.lastGameResult);
  EXPECT_EQ(t.WinPercentage(), "20%");

  // With no level holding a best, the total has to stay at 0, the mark for none.
  stats().GetDiff2Stats().bestMoves = 0;
  stats().GetDiff3Stats().bestMoves = 0;
  EXPECT_EQ(stats().GetTotalStats().bestMoves, 0);
}

TEST_F(TotalStatsTest, TotalsRaiseAGamesPlayedCounterThatLagsBehindTheLevels) {
  // A store from before the counter: levels know their games, the counter does not.
  app->store().SetString("diff1Stats_kd", R"({"gamePlayed":7,"gameWon":3})");
  Open();
  EXPECT_EQ(stats().historyPlayed, 0);
  // Asking for the totals is what raises the counter, from 0 to the 7 games the levels know of.
  // The call therefore has a side effect, and the checks after it depend on it.
  EXPECT_EQ(stats().GetTotalStats().historyPlayed, 7);
  EXPECT_FALSE(app->store().HasKey("historyPlayed_kd"));  // in memory only ...
  // Recording counts on from the raised value, 7 + 1 = 8, and writes it to the store.
  stats().SetGameStats(1, false, 0, 0, 0);
  EXPECT_EQ(Stored("historyPlayed_kd"), "8");  // ... until the next game is recorded
}

TEST_F(TotalStatsTest, EveryLevelSurvivesARestart) {
  stats().SetGameStats(1, true, 100, 80, 60);
  stats().SetGameStats(2, false, 0, 0, 0);
  stats().SetGameStats(3, true, 700, 95, 240);
  // From here on the values can only come from the store. Each level was given a different result,
  // so records stored under each other's keys would show.
  Open();
  const Stats& three = stats().GetDiff3Stats();
  EXPECT_EQ(three.gameWon, 1);
  EXPECT_EQ(three.bestScore, 700);
  EXPECT_EQ(three.bestMoves, 95);
  EXPECT_EQ(three.bestTime, 240);
  EXPECT_TRUE(three.lastGameResult);
  EXPECT_EQ(three.winningStreak, 1);
  EXPECT_EQ(stats().GetDiff1Stats().bestScore, 100);
  EXPECT_EQ(stats().GetDiff2Stats().gamePlayed, 1);
  EXPECT_EQ(stats().historyPlayed, 3);
}

TEST_F(TotalStatsTest, ResetClearsTheLevelsButKeepsTheGamesPlayedCounter) {
  stats().SetGameStats(1, true, 100, 80, 60);
  stats().SetGameStats(2, true, 200, 80, 60);
  stats().SetGameStats(3, false, 0, 0, 0);
  stats().ResetData();
  EXPECT_EQ(Stored("diff1Stats_kd"), kFresh);
  EXPECT_EQ(Stored("diff2Stats_kd"), kFresh);
  EXPECT_EQ(Stored("diff3Stats_kd"), kFresh);
  EXPECT_EQ(stats().historyPlayed, 3);
  Stats t = stats().GetTotalStats();
  EXPECT_EQ(t.gamePlayed, 0);
  // Taken from the counter, not added up from the levels, which would give 0 after the reset.
  EXPECT_EQ(t.historyPlayed, 3);
  // The restart shows that the 3 is still in the store and was not merely left in memory.
  Open();
  EXPECT_EQ(stats().GetTotalStats().historyPlayed, 3);
}

TEST_F(TotalStatsTest, LevelsOutsideOneToThreeActOnLevelOne) {
  // The nearest values on both sides of the valid range, and a negative one.
  for (int level : {0, 4, -1}) {
    stats().ResetData();
    stats().SetGameStats(level, true, 300, 90, 100);
    EXPECT_EQ(stats().GetDiff1Stats().gameWon, 1) << level;
    EXPECT_NE(Stored("diff1Stats_kd"), kFresh) << level;
    EXPECT_EQ(Stored("diff2Stats_kd"), kFresh) << level;
    // 300 equals the best just recorded at level 1, so it is not new. A comparison with an
    // unplayed level, whose best is 0, would answer true.
    EXPECT_FALSE(stats().IsNewBestScore(level, 300)) << level;
  }
}

TEST_F(TotalStatsTest, WinPercentageRoundsToTwoPlacesOfAPercent) {
  struct Case {
    int played, won;
    const char* text;
  } cases[] = {
      {0, 0, "0%"},      {5, 0, "0%"},     {3, 1, "33.33%"}, {3, 2, "66.67%"}, {6, 1, "16.67%"},
      {2, 1, "50%"},     {3, 3, "100%"},   {7, 3, "42.86%"}, {8, 1, "12.5%"},
      {32, 1, "3.12%"},  // 0.03125: the tie goes to the even place
  };
  // Trailing zeros are dropped, as in "50%" and "12.5%", and no games played gives "0%" instead of
  // a division by zero. 2 of 3 is 66.666... and rounds up to 66.67.
  for (const Case& c : cases) {
    Stats s;
    s.gamePlayed = c.played;
    s.gameWon = c.won;
    EXPECT_EQ(s.WinPercentage(), c.text) << c.won << " of " << c.played;
  }
}

TEST_F(TotalStatsTest, DiagnosticTextAndClockTexts) {
  Stats s;
  s.gamePlayed = 4;
  s.gameWon = 3;
  s.winningStreak = 2;
  s.lastGameResult = true;
  s.bestMoves = 88;
  s.bestScore = 912;
  s.bestTime = 3725;
  s.cumulativeScore = 2400;
  s.historyPlayed = 99;
  // historyPlayed was set to 99 above but is not part of this text.
  EXPECT_EQ(s.ToString(),
            "Stats_kd gamePlayed = 4,gameWon = 3,winningStreak = 2,lastGameResult = True,bestMoves = 88,"
            "bestScore = 912,bestTime = 3725,cumulativeScore = 2400");
  // 3725 = 62 * 60 + 5: minutes run on past 59 and are not carried into hours.
  EXPECT_EQ(s.BestTime(), "62:05");
  s.bestTime = 59;
  EXPECT_EQ(s.BestTime(), "00:59");
}

TEST_F(TotalStatsTest, UnreadableStoredTextsReadAsFreshRecords) {
  struct Case {
    const char* text;
    int gamePlayed;  // what level 1 reads
    bool replaced;   // the fresh record is stored in its place
  } cases[] = {
      {"not json", 0, true},
      {"[1,2,3]", 0, true},
      {"42", 0, true},
      {R"({"gamePlayed":"many","gameWon":2,"extra":true})", 0, false},  // bad field stays fresh, others read
      {R"({"gameWon":2})", 0, false},
      {R"({"gamePlayed":9})", 9, false},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, including a fresh record stored in place of its text.
    app->store().DeleteAll();
    app->store().SetString("diff1Stats_kd", c.text);
    app->store().SetString("historyPlayed_kd", "lots");
    Open();
    EXPECT_EQ(stats().GetDiff1Stats().gamePlayed, c.gamePlayed) << c.text;
    // A text that is no JSON object is replaced by a fresh record on opening. An object with bad
    // or absent fields keeps its stored text, and only the values read from it fall back.
    EXPECT_EQ(Stored("diff1Stats_kd") == kFresh, c.replaced) << c.text;
    EXPECT_EQ(stats().historyPlayed, 0) << c.text;
  }
  // Looks at the last case, which has no gameWon field, so that row has to stay last.
  EXPECT_EQ(stats().GetDiff1Stats().gameWon, 0);
}

TEST_F(TotalStatsTest, PartialRecordKeepsTheFieldsItHas) {
  // The unknown field is ignored and the absent bestMoves reads as 0, without harm to the two
  // fields that are there.
  app->store().SetString("diff2Stats_kd", R"({"gameWon":2,"bestScore":640,"somethingElse":1})");
  app->store().SetString("historyPlayed_kd", "12");
  Open();
  EXPECT_EQ(stats().GetDiff2Stats().gameWon, 2);
  EXPECT_EQ(stats().GetDiff2Stats().bestScore, 640);
  EXPECT_EQ(stats().GetDiff2Stats().bestMoves, 0);
  EXPECT_EQ(stats().historyPlayed, 12);
}

}  // namespace

namespace {

// Hostile stored numbers: out of the int range or not whole give the field's default and one
// warning naming the key; counters at the top of the range stay there on the next win.
TEST_F(TotalStatsTest, StoredNumbersOutsideTheirRangeReadAsDefaultsAndCountersSaturate) {
  struct Case {
    const char* stored;
    const char* key;
    int gamePlayedRead;
  };
  // 2147483647 is the largest int and is accepted; 2147483648 is one more and reads as 0. A number
  // written as a string is refused too, even when its digits would fit.
  const Case cases[] = {
      {R"({"gamePlayed":1e30,"gameWon":2})", "gamePlayed", 0},
      {R"({"gamePlayed":-1e300,"gameWon":2})", "gamePlayed", 0},
      {R"({"gamePlayed":2147483648,"gameWon":2})", "gamePlayed", 0},
      {R"({"gamePlayed":"12","gameWon":2})", "gamePlayed", 0},
      {R"({"gamePlayed":2147483647,"gameWon":2})", "", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    app->store().SetString("diff1Stats_kd", c.stored);
    // Has to exist before Open(), which reads the record and logs the warning. Being local to the
    // loop, it counts for one case only.
    eng::LogCapture log;
    Open();
    EXPECT_EQ(stats().GetDiff1Stats().gamePlayed, c.gamePlayedRead);
    // The bad field alone falls back; its neighbour is still read.
    EXPECT_EQ(stats().GetDiff1Stats().gameWon, 2);
    if (*c.key) {
      EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
      EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.key));
    }
  }
  // Relies on the last case having left gamePlayed at 2147483647, so the next win already meets
  // the limit. The cumulative score reaches the limit with the first of these wins and would
  // overflow with the second.
  stats().SetGameStats(1, true, 2147483647, 10, 10);
  stats().SetGameStats(1, true, 2147483647, 10, 10);
  EXPECT_EQ(stats().GetDiff1Stats().gamePlayed, 2147483647);
  EXPECT_EQ(stats().GetDiff1Stats().cumulativeScore, 2147483647);
}

}  // namespace
