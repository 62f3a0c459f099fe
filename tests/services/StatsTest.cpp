// The running score, moves and clock: score values, clock text, pausing, win bonus and the record.
#include "game/Stats_kd.h"

#include "tests/support/HostileValues.h"
#include "tests/support/TestApp.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

// Plays the running score through moves, pauses, wins and stored records, with a manual clock so
// that elapsed seconds are exact. The fixture builds the app before it fetches the singleton;
// members are initialised in declaration order, so that order must stay. A move starts the clock,
// a pause adds the running stretch to the elapsed time, and the record carries score, moves and
// elapsed time as JSON. The later tests feed damaged and extreme records to the same reading path.
class StatsTest : public ::testing::Test {
 protected:
  test::TestApp app{test::QuietOptions()};
  Stats_kd& stats = *Stats_kd::Instance();
};

TEST_F(StatsTest, ScoreValuesNeverTakeTheScoreBelowZero) {
  using Op = std::function<int(Stats_kd&)>;
  const Op toFoundation = [](Stats_kd& s) { return s.Move2Site(); };
  const Op outOfFoundation = [](Stats_kd& s) { return s.MoveOutSite(); };
  const Op flip = [](Stats_kd& s) { return s.FlipCard(); };
  const Op draw = [](Stats_kd& s) { return s.DrawCard(); };
  struct Case {
    int before;
    // A reference to one of the function objects above, which therefore have to be named locals
    // that outlive the table.
    const Op& op;
    // The returned value is the nominal one, not the change made. From 7, leaving a foundation
    // gives score 0 but still returns -10.
    int after, value;
  };
  const Case cases[] = {
      {0, toFoundation, 10, 10},     {7, outOfFoundation, 0, -10}, {10, outOfFoundation, 0, -10},
      {25, outOfFoundation, 15, -10}, {3, flip, 8, 5},              {3, draw, 8, 5},
  };
  for (const Case& c : cases) {
    stats.score = c.before;
    EXPECT_EQ(c.op(stats), c.value);
    EXPECT_EQ(stats.score, c.after) << "from " << c.before;
  }
  stats.score = 15;
  // 15 - 20 would be -5; the score stops at 0.
  stats.MinusScore(20);
  EXPECT_EQ(stats.score, 0);
  stats.score = 15;
  stats.MinusScore(5);
  EXPECT_EQ(stats.score, 10);
}

TEST(StatsClockText, TwoFieldsUnderAnHourThreeFromAnHourOn) {
  // 3599 and 3600 sit on either side of the switch to three fields. 3725 is 1 * 3600 + 2 * 60 + 5,
  // hence 01:02:05.
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"}, {59, "00:59"}, {600, "10:00"}, {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"},
      {36000 + 61, "10:01:01"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(Stats_kd::FormatTime(seconds), text) << seconds;
}

TEST_F(StatsTest, TheClockStartsWithAMoveAndStandsFromAPauseUntilTheNextMove) {
  EXPECT_EQ(stats.time(), "00:00");
  app.clock().Advance(30);
  EXPECT_EQ(stats.time(), "00:00");  // no move yet
  stats.AddMoves();
  EXPECT_EQ(stats.moves, 1);
  app.clock().Advance(59);
  EXPECT_EQ(stats.time(), "00:59");
  stats.Pause();
  EXPECT_EQ(stats.timeElapse, 59);
  app.clock().Advance(500);
  EXPECT_EQ(stats.time(), "00:59");
  // A second pause in a row must add nothing, although 500 seconds have passed since the first.
  stats.Pause();
  EXPECT_EQ(stats.timeElapse, 59);
  stats.AddMoves();  // an undo counts as a move and restarts the clock
  EXPECT_EQ(stats.moves, 2);
  app.clock().Advance(61);
  // 59 seconds from before the pause and 61 after the new move make 120; the 500 seconds in
  // between are left out.
  EXPECT_EQ(stats.time(), "02:00");
  stats.Reset();
  EXPECT_EQ(stats.time(), "00:00");
  EXPECT_TRUE(stats.pause);
  EXPECT_EQ(stats.startTime, 0);
}

TEST_F(StatsTest, BackgroundingTwiceWithoutAMoveCountsThePlayTimeOnce) {
  stats.AddMoves();
  app.clock().Advance(40);
  app.Pause();
  EXPECT_EQ(stats.timeElapse, 40);
  app.clock().Advance(300);
  app.Resume();
  // With the clock still standing, the second backgrounding has no running stretch to add, so
  // neither wait of 300 seconds reaches the 40.
  EXPECT_TRUE(stats.pause);  // coming back does not restart the clock by itself
  app.clock().Advance(300);
  app.Pause();
  EXPECT_EQ(stats.timeElapse, 40);
}

TEST_F(StatsTest, WinBonusDividesByPlayTimeAndMovesWithOneStandingInForZero) {
  struct Case {
    int time, moves, score, after;
  };
  // The rows fit score + 60000 / time + 2000 / moves, with 1 used for a time or move count of zero
  // and for a negative time. For 100 s and 80 moves that is 600 + 25 = 625; for 0 s and 80 moves
  // it is 60000 + 25 = 60025.
  const Case cases[] = {{100, 80, 0, 625}, {100, 80, 50, 675}, {0, 80, 0, 60025}, {100, 0, 0, 2600},
                        {0, 0, 0, 62000},  {-30, 80, 0, 60025}};
  for (const Case& c : cases) {
    stats.timeElapse = c.time;
    stats.moves = c.moves;
    stats.score = c.score;
    stats.SetWin();
    EXPECT_EQ(stats.score, c.after) << c.time << " s, " << c.moves << " moves";
  }
}

TEST_F(StatsTest, RecordIsWrittenInFieldOrderAndReadBack) {
  stats.score = 125;
  stats.moves = 14;
  stats.timeElapse = 95;
  EXPECT_EQ(stats.ToJsonString(), R"({"score":125,"moves":14,"timeElapse":95})");
  const std::string saved = stats.ToJsonString();
  stats.Reset();
  // Starts the clock again after the reset, so that the checks at the end can show that reading a
  // record leaves the start time and the running state alone.
  stats.AddMoves();
  const int started = stats.startTime;
  stats.FromJsonString(saved);
  EXPECT_EQ(stats.score, 125);
  EXPECT_EQ(stats.moves, 14);
  EXPECT_EQ(stats.timeElapse, 95);
  // Reading also refreshes the clock text: 95 seconds are 1 * 60 + 35.
  EXPECT_EQ(stats.lastFormatTime, "01:35");
  EXPECT_EQ(stats.startTime, started);
  EXPECT_FALSE(stats.pause);
}

TEST_F(StatsTest, MissingFieldsAndUnreadableRecordsReadAsZero) {
  const std::pair<const char*, int> cases[] = {
      {R"({"score":40})", 40}, {"", 0}, {"not json", 0}, {"[1,2]", 0}, {R"({"score":"40"})", 0},
      {R"({"score":1e30,"moves":-1e30})", 0}};
  for (auto [text, score] : cases) {
    // Starting from 9 makes sure that a 0 found afterwards was set by the reading and not left
    // over.
    stats.score = stats.moves = stats.timeElapse = 9;
    stats.FromJsonString(text);
    // A number stored as text and one far beyond the int range both give 0; neither is converted
    // or cut to the nearest limit.
    EXPECT_EQ(stats.score, score) << text;
    EXPECT_EQ(stats.moves, 0) << text;
    EXPECT_EQ(stats.timeElapse, 0) << text;
    EXPECT_EQ(stats.lastFormatTime, "00:00") << text;
  }
  EXPECT_EQ(Stats_kd::saveDataName(), "Stats_kd");
}

// Each field of a stored running score that does not fit reads as 0 with one warning naming
// it; the other fields are kept.
TEST_F(StatsTest, HostileStoredFieldsReadAsZeroWithOneWarningNamingTheKey) {
  for (const char* key : {"score", "moves", "timeElapse"})
    for (const char* bad : test::kHostileCounts) {
      // Parsed anew for each pair, so just one field is damaged at a time and the other two must
      // keep 40, 7 or 30.
      eng::Json j = eng::Json::parse(R"({"score":40,"moves":7,"timeElapse":30})");
      j[key] = eng::Json::parse(bad);
      eng::LogCapture log;
      stats.FromJsonString(j.dump());
      EXPECT_EQ(stats.score, std::string(key) == "score" ? 0 : 40) << key << " " << bad;
      EXPECT_EQ(stats.moves, std::string(key) == "moves" ? 0 : 7) << key << " " << bad;
      EXPECT_EQ(stats.timeElapse, std::string(key) == "timeElapse" ? 0 : 30) << key << " " << bad;
      EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << key << " " << bad;
      EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("\"") + key + "\"")) << key << " " << bad;
    }
}

TEST_F(StatsTest, CountsStopAtTheTopOfTheIntRange) {
  // 2147483647 is INT_MAX itself, which still fits and must be read unchanged.
  stats.FromJsonString(R"({"score":2147483647,"moves":2147483647,"timeElapse":2147483647})");
  EXPECT_EQ(stats.score, INT_MAX);
  EXPECT_EQ(stats.moves, INT_MAX);
  EXPECT_EQ(stats.timeElapse, INT_MAX);
  stats.Move2Site();
  stats.FlipCard();
  stats.DrawCard();
  stats.SetWin();
  // Adds no move at the limit but is needed for the pause below: it starts the clock, so there are
  // 90 seconds to add.
  stats.AddMoves();
  EXPECT_EQ(stats.score, INT_MAX);
  EXPECT_EQ(stats.moves, INT_MAX);
  app.clock().Advance(90);
  stats.Pause();
  EXPECT_EQ(stats.timeElapse, INT_MAX);
  // INT_MIN has no positive counterpart in int, so taking it away cannot be done in plain int
  // arithmetic; the score is expected to stay at the top.
  stats.MinusScore(INT_MIN);
  EXPECT_EQ(stats.score, INT_MAX);
}

}  // namespace
