// The movable-run marks: which column cards may be picked up (the ordered top run, at most
// L = 1 + empty free cells + empty columns of it) and the dimming of the others.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "services/GameSetting_kd.h"
#include "table/CardAnchor_kd.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

// Which cards of column 0 are clickable ("x") or not ("."), bottom first; dimmed ones "d".
std::string Marks(const GameHarness& g, int column = 0) {
  std::string out;
  for (const CardBase_kd* c : g.Column(column)->cardStack) out += c->clickable ? 'x' : (c->MaskShown() ? 'd' : '.');
  return out;
}

// Fills every column but column 0 (and `emptyColumns` more from the right) with one card
// each, and leaves `emptyCells` free cells empty; column 0 gets `column`.
std::map<int, std::string> Table(const std::string& column, int emptyCells, int emptyColumns) {
  static const char* kFillers[] = {"2D", "3D", "4D", "5D", "6D", "7D", "8D"};
  static const char* kCells[] = {"2C", "3C", "4C", "5C"};
  std::map<int, std::string> t{{10, column}};
  for (int p = 1; p < 8 - emptyColumns; ++p) t[10 + p] = kFillers[p - 1];
  for (int i = emptyCells; i < 4; ++i) t[6 + i] = kCells[i];
  return t;
}

struct RunCase {
  const char* name;
  const char* column;
  int emptyCells, emptyColumns;
  const char* marks;
};

class MovableRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(MovableRun, MarksFollowTheRunAndTheFreeSpace) {
  const RunCase& c = GetParam();
  GameHarness g;
  g.Arrange(Table(c.column, c.emptyCells, c.emptyColumns));
  EXPECT_EQ(Marks(g), c.marks) << c.column;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovableRun,
    ::testing::Values(
        // 9♠ 8♥ 7♣ under a K♦: two empty free cells give L = 3, the whole run.
        RunCase{"run_within_two_free_cells", "KD 9S 8H 7C", 2, 0, "dxxx"},
        RunCase{"no_free_space_only_the_top", "KD 9S 8H 7C", 0, 0, "dddx"},
        RunCase{"an_empty_column_counts", "KD 9S 8H 7C", 0, 1, "ddxx"},
        RunCase{"same_colour_breaks_the_run", "9S 8S 7H", 4, 0, "dxx"},
        RunCase{"rank_gap_breaks_the_run", "9S 7H 6C", 4, 0, "dxx"},
        RunCase{"longer_run_than_L", "QH JS 10D 9C 8H 7S", 1, 0, "ddddxx"},
        RunCase{"one_card_is_clickable", "5H", 0, 0, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovableRunMask, OffSettingDimsNothingButKeepsTheMarks) {
  test::GameOptions o;
  o.intSettings["moveable_kd"] = 0;
  GameHarness g(o);
  g.Arrange(Table("KD 9S 8H 7C", 0, 0));
  EXPECT_EQ(Marks(g), "...x");
}

// A card outside the movable run does not respond to a tap or a drag.
TEST(MovableRunMask, UnmarkedCardsIgnoreTheirTouches) {
  GameHarness g;
  auto table = Table("KD 9S 8H 7C", 0, 0);
  table[11] = "10D";  // the 9♠ with its run would fit here if it could be carried
  g.Arrange(table);
  g.Tap(g.Card("9S"));
  g.WaitIdle();
  EXPECT_EQ(g.Names(g.Column(0)), "KD 9S 8H 7C");
  g.Drag(g.Card("9S"), g.Column(1));
  g.WaitIdle();
  EXPECT_EQ(g.Names(g.Column(0)), "KD 9S 8H 7C");
  EXPECT_EQ(g.SoundCount("card_error-wav"), 0);
}

// The marks follow a move at once: emptying a free cell lengthens the run that may move.
TEST(MovableRunMask, MarksFollowEveryMove) {
  GameHarness g;
  auto table = Table("KD 9S 8H 7C", 1, 0);
  table[0] = "AC";
  table[7] = "2C";  // the second free cell's card can go home
  g.Arrange(table);
  EXPECT_EQ(Marks(g), "ddxx");
  g.Tap(g.Card("2C"));
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Names(g.Pile(0)), "AC 2C");
  EXPECT_EQ(Marks(g), "dxxx");
}

}  // namespace
