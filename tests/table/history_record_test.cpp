// The move history's scoring on record, its undo counting and its text form.
#include "game/Stats_kd.h"
#include "table/MoveHistory_kd.h"
#include "tests/support/HostileValues.h"
#include "tests/support/TestApp.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs moves through the shared move history and checks what comes out in the stored record, in
// the running score and move count, and in the JSON text. Members are initialised in the order
// they are declared, so the app exists before either shared object is fetched; the tests count
// moves from zero. Adding a move works out its score, applies it to the running score and starts
// the clock; popping one counts as a further move. The record test at the end calls the parser
// directly and needs no fixture.
struct HistoryFixture : ::testing::Test {
  test::TestApp app{{.loadArt = false}};
  MoveHistory_kd& history = *MoveHistory_kd::Instance();
  Stats_kd& stats = *Stats_kd::Instance();
};

// The two results are kept apart because the running score stops at zero and the record does not:
// from 7 points, a move worth -10 is stored as -10 but leaves a score of 0.
struct ScoreCase {
  const char* what;
  int from, to;
  bool flip;
  int scoreBefore;
  int moveScore;   // what the record keeps
  int scoreAfter;  // the running score
};

class HistoryScoring : public HistoryFixture, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(HistoryScoring, AddScoresCountsAndKeepsTheValue) {
  const ScoreCase& c = GetParam();
  stats.score = c.scoreBefore;
  // Each case passes in a score of 0, so any other value found in the stored record was worked out
  // by Add.
  Move_kd& stored = history.Add(Move_kd::CreateMove(c.from, c.to, 1, c.flip, 0, false));
  EXPECT_EQ(stored.score, c.moveScore);
  EXPECT_EQ(stats.score, c.scoreAfter);
  EXPECT_EQ(stats.moves, 1);
  EXPECT_FALSE(stats.pause) << "the first move starts the clock";
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Get().back().score, c.moveScore);
}

// The parts add up: leaving the waste gives 5 and reaching a foundation 10, so waste to foundation
// is 15. A turned-up card adds 5 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryScoring,
    ::testing::Values(ScoreCase{"column to foundation", 12, 0, false, 0, 10, 10},
                      ScoreCase{"foundation to column", 2, 14, false, 30, -10, 20},
                      ScoreCase{"foundation out floors at zero", 1, 10, false, 7, -10, 0},
                      ScoreCase{"foundation to foundation", 0, 3, false, 40, 0, 40},
                      ScoreCase{"column to column", 10, 11, false, 5, 0, 5},
                      ScoreCase{"turned-up card", 10, 11, true, 0, 5, 5},
                      ScoreCase{"turned-up card onto a foundation", 13, 2, true, 0, 15, 15},
                      ScoreCase{"from the waste", 5, 12, false, 0, 5, 5},
                      ScoreCase{"waste to foundation", 5, 1, false, 0, 15, 15},
                      ScoreCase{"free cell to column", 6, 15, false, 3, 0, 3}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold just letters, digits and underscores. The cast is needed because
      // isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Add returns a reference to the entry in the list, so a change made through it must show up in
// Get(). A flip set before Add would have earned 5.
TEST_F(HistoryFixture, AStoredRecordTakesALaterFlip) {
  // A drop records its move first and learns about the uncovered card afterwards.
  history.Add(Move_kd::CreateMove(10, 11, 2, false, 0, false)).flip = true;
  EXPECT_TRUE(history.Get().back().flip);
  EXPECT_EQ(history.Get().back().score, 0) << "a drop's flip is not scored";
}

TEST_F(HistoryFixture, PopCountsTheUndoAsAMoveAndEmptyPopChangesNothing) {
  EXPECT_FALSE(history.Pop().has_value());
  EXPECT_EQ(stats.moves, 0);
  EXPECT_TRUE(stats.pause);

  history.Add(Move_kd::CreateMove(12, 0, 1, false, 0, false));
  history.Add(Move_kd::CreateMove(13, 14, 3, false, 0, false));
  // The two moves above started the clock, so it is stopped by hand to show that Pop restarts it.
  stats.Pause();
  auto m = history.Pop();
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->from, 13);
  EXPECT_EQ(m->count, 3);
  // Two moves added and one undone make three, although one record is left.
  EXPECT_EQ(stats.moves, 3);
  EXPECT_FALSE(stats.pause) << "an undo restarts a standing clock";
  EXPECT_EQ(history.Count(), 1);
}

TEST_F(HistoryFixture, TextFormIsTheListOfRecordsInFieldOrder) {
  history.Add(Move_kd::CreateMove(12, 0, 1, false, 0, false));
  // The score reads 10 although 0 was passed in, because the text shows the record as Add stored
  // it.
  EXPECT_EQ(history.ToJsonString(), R"([{"from":12,"to":0,"count":1,"flip":false,"score":10,"reverse":false}])");
  history.Clear();
  EXPECT_EQ(history.ToJsonString(), "[]");
  EXPECT_EQ(MoveHistory_kd::saveDataName(), "MoveHistory_kd");
  EXPECT_EQ(Move_kd::CreateMove(12, 0, 1, true, 0, false).ToString(), "Move_kd from = 12, to = 0, flip = True");
}

TEST_F(HistoryFixture, ReadingTextReplacesTheListAndSkipsWhatIsNotARecord) {
  history.Add(Move_kd::CreateMove(12, 0, 1, false, 0, false));
  // Of the four elements, 7 is no object and the third has no "from" and an impossible count, so
  // two remain. The last one lacks its flags and score and is read with defaults.
  history.FromJsonString(
      R"([{"from":5,"to":4,"count":3,"flip":false,"score":5,"reverse":true},7,{"to":2,"count":1e300},)"
      R"({"from":12,"to":0,"count":1}])");
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Get()[0], Move_kd::CreateMove(5, 4, 3, false, 5, true));
  // The score stays 0 for a column to foundation move: reading takes records as written and does
  // not score them again.
  EXPECT_EQ(history.Get()[1], Move_kd::CreateMove(12, 0, 1, false, 0, false));
  for (const char* bad : {"", "not json", "{\"from\":1}", "null"}) {
    history.FromJsonString(bad);
    EXPECT_EQ(history.Count(), 0) << bad;
  }
}

// A stored move whose piles or count do not fit is no move (undoing it would take cards from
// the wrong pile); its other fields fall back on their defaults. Each with one warning naming
// the key.
TEST(MoveRecord, HostileStoredFieldsGiveNoMoveOrTheDefaultWithOneWarningNamingTheKey) {
  // Flip, score and reverse all differ from their defaults here, so a fallback to false or 0 can
  // be told from a value that was simply kept.
  const std::string good = R"({"from":12,"to":0,"count":1,"flip":true,"score":10,"reverse":true})";
  std::vector<std::pair<std::string, std::string>> cases;
  for (const char* bad : test::kHostileCounts)
    for (const char* key : {"from", "to", "count", "flip", "score", "reverse"}) cases.emplace_back(key, bad);
  for (const char* key : {"from", "to"}) cases.emplace_back(key, "18");
  cases.emplace_back("count", "0");
  // A deck has 52 cards, so 53 is the first count too large, as 0 is the first too small.
  cases.emplace_back("count", "53");
  for (const auto& [key, bad] : cases) {
    // Parsed afresh for each case, so exactly one field is damaged at a time.
    eng::Json j = eng::Json::parse(good);
    j[key] = eng::Json::parse(bad);
    const bool isFlag = key == "flip" || key == "reverse";
    // true is a fine flag and -1 a fine move score: those fit.
    const bool fits = (isFlag && bad == "true") || (key == "score" && bad == "-1");
    eng::LogCapture log;
    const std::optional<Move_kd> m = Move_kd::FromJson(j);
    const std::string what = key + " " + bad;
    if (fits) {
      EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << what;
      continue;
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << what;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "\"" + key + "\"")) << what;
    if (key == "from" || key == "to" || key == "count") {
      EXPECT_FALSE(m) << what;
      continue;
    }
    ASSERT_TRUE(m) << what;
    Move_kd expected = Move_kd::CreateMove(12, 0, 1, true, 10, true);
    if (key == "flip") expected.flip = false;
    if (key == "score") expected.score = 0;
    if (key == "reverse") expected.reverse = false;
    EXPECT_EQ(*m, expected) << what;
  }
}

}  // namespace
