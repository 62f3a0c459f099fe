// Replaying a move list: reading the lines, winning with the solver's moves through taps and
// drags, and stopping at the first line the game refuses with the reason.
#include "app/Demo.h"
#include "game/GameControl_kd.h"
#include "app/Replay.h"
#include "table/CardAnchor_kd.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A row with an empty error must read and give exactly these moves. With any other error the
// reading must fail with that text, and moves is not looked at, so such rows leave it empty.
struct ParseCase {
  const char* name;
  const char* text;
  std::vector<std::pair<int, solver::Move>> moves;  // line, move
  const char* error;                                // empty: reads
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class ReplayParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ReplayParse, ReadsOneMoveALineOrNamesTheFirstBadLine) {
  const ParseCase& c = GetParam();
  std::vector<Replay::Line> lines;
  std::string error;
  const bool ok = Replay::Parse(c.text, &lines, &error);
  // An empty error has the terminating zero as its first character, so this expects success
  // exactly for the rows that name no error.
  EXPECT_EQ(ok, *c.error == 0) << error;
  if (!ok) {
    EXPECT_EQ(error, c.error);
    return;
  }
  // This has to stop the test on a mismatch, because the loop below indexes both lists with the
  // same i.
  ASSERT_EQ(lines.size(), c.moves.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].line, c.moves[i].first);
    EXPECT_EQ(lines[i].move, c.moves[i].second);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayParse,
    ::testing::Values(
        ParseCase{"BlanksTabsAndCommas", "10 6 1\n12\t15\t3\r\n 6, 0, 1 \n", {{1, {10, 6, 1}}, {2, {12, 15, 3}}, {3, {6, 0, 1}}}, ""},
        ParseCase{"CommentsAndEmptyLinesKeepLineNumbers", "# solver\n\n10 6 1\n   \n# end\n11 0 1", {{3, {10, 6, 1}}, {6, {11, 0, 1}}}, ""},
        ParseCase{"EmptyText", "", {}, ""},
        ParseCase{"TwoNumbers", "10 6 1\n10 6\n", {}, "line 2: a move is three numbers (source pile, target pile, card count), this line has 2"},
        ParseCase{"NotANumber", "10 six 1", {}, "line 1: \"six\" is not a whole number"},
        ParseCase{"PileOutOfRange", "\n18 6 1", {}, "line 2: pile 18 does not exist (piles are 0 to 17)"},
        ParseCase{"NoCards", "10 6 0", {}, "line 1: a move takes at least one card"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string MovesText(const std::vector<solver::Move>& moves) {
  std::string out = "# the solver's moves\n";
  for (const solver::Move& m : moves)
    out += std::to_string(m.src) + " " + std::to_string(m.dst) + " " + std::to_string(m.count) + "\n";
  return out;
}

TEST(Replay, TheSolversMovesWinTheDealThroughTapsAndDrags) {
  test::GameHarness h;
  // The solver works on the same deal text that RunReplay is given, so its pile numbers fit the
  // table being played.
  const solver::Result solved = solver::Solve(*solver::ParseDealText(test::kFirstEasyDeal));
  ASSERT_EQ(solved.status, solver::Status::Solved);
  std::ostringstream out;
  EXPECT_EQ(RunReplay(h.app().engine(), test::kFirstEasyDeal, MovesText(solved.moves), out), 0) << out.str();
  EXPECT_NE(out.str().find("replay: " + std::to_string(solved.moves.size()) + " moves played; won: yes"),
            std::string::npos)
      << out.str();
  EXPECT_TRUE(h.ctrl().isWin);
}

// The line text is searched for within the output, so a row can end at "the game refused it: " and
// leave the game's own wording open.
struct RefusalCase {
  const char* name;
  const char* moves;
  const char* line;  // what the output names
  int played;        // lines played before it; -1: none, the list does not read
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class ReplayRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The first easy deal's columns end (top cards) in 10S, JH, 10H, 8H, AS, QH, 2D, 5C.
TEST_P(ReplayRefusal, StopsAtTheLineWithTheReasonAndExitCodeOne) {
  const RefusalCase& c = GetParam();
  test::GameHarness h;
  std::ostringstream out;
  EXPECT_EQ(RunReplay(h.app().engine(), test::kFirstEasyDeal, c.moves, out), 1) << out.str();
  EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
  // A list that does not read has no count to check, hence the -1. Otherwise the summary is
  // compared with its singular or plural, "1 move" or "0 moves".
  if (c.played >= 0) {
    const std::string played = std::to_string(c.played) + (c.played == 1 ? " move" : " moves");
    EXPECT_NE(out.str().find("replay: " + played + " played; won: no"), std::string::npos) << out.str();
  }
}

// In FreeCellTakenTwice, 10S goes from column 10 to cell 6, so JH from column 11 finds it taken
// after one move. In MoreCardsThanThePileHolds, AS alone is in cell 6 when two cards are asked of
// it.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayRefusal,
    ::testing::Values(
        RefusalCase{"CardOnAWrongColumn", "# first\n10 12 1\n",
                    "replay: line 2 (10 -> 12, 1 card) refused: the game refused it: ", 0},
        RefusalCase{"FreeCellTakenTwice", "10 6 1\n11 6 1\n",
                    "replay: line 2 (11 -> 6, 1 card) refused: the game refused it: ", 1},
        RefusalCase{"MoreCardsThanThePileHolds", "14 6 1\n6 10 2\n",
                    "replay: line 2 (6 -> 10, 2 cards) refused: pile 6 holds 1 card", 1},
        RefusalCase{"UnreadableLine", "10 6 1\nten six one\n", "replay: the move list does not read: line 2", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The swapped prefix is eight characters long, the same length that + 8 skips, so the rest of the
// deal stays unchanged.
TEST(Replay, RefusesADealThatIsNotTheOneOnTheTable) {
  test::GameHarness h;
  // The first two cards of the first column change places.
  std::string other = std::string("2-13 3-8") + (test::kFirstEasyDeal + 8);
  std::ostringstream out;
  // The same move is accepted as the first line of FreeCellTakenTwice, so the refusal here comes
  // from the deal and not from the move.
  EXPECT_EQ(RunReplay(h.app().engine(), other, "10 6 1\n", out), 1);
  EXPECT_NE(out.str().find("replay: the table is not the deal asked for"), std::string::npos) << out.str();
}

}  // namespace
