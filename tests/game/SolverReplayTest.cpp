// The built-in deals against the game's own rules: a solver's solution, played by dragging
// each move's cards onto its target pile on the real table, ends with four Kings home.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "game/SolvableData_kd.h"
#include "solver/Solver.h"
#include "table/CardSlot_kd.h"

#include <gtest/gtest.h>

namespace {

// Where to let go of a card over `dst`: on its top card (or the empty pile), nudged away from
// the row it shares a column of the screen with, so no other empty pile overlaps the card.
eng::Vec2 DropOffset(int dst) { return dst < 10 ? eng::Vec2{0, 60} : eng::Vec2{0, -40}; }

void Replay(int level, int number) {
  const std::string& text = SolvableData_kd::Deals(level)[static_cast<size_t>(number - 1)];
  auto table = solver::ParseDealText(text);
  ASSERT_TRUE(table) << "level " << level << " deal " << number;
  const solver::Result solved = solver::Solve(*table);
  ASSERT_EQ(solved.status, solver::Status::Solved) << "level " << level << " deal " << number;
  ASSERT_GT(solved.moves.size(), 40u);
  test::GameOptions o;
  o.deal = text;
  test::GameHarness g(o);
  for (size_t i = 0; i < solved.moves.size(); ++i) {
    const solver::Move& m = solved.moves[i];
    CardSlot_kd* src = g.Pile(m.src);
    CardSlot_kd* dst = g.Pile(m.dst);
    ASSERT_GE(src->Count(), m.count) << "move " << i;
    CardBase_kd* first = src->cardStack[static_cast<size_t>(src->Count() - m.count)];
    ASSERT_TRUE(first->clickable) << "move " << i << ": " << test::GameHarness::NameOf(first) << " from " << src->type
                                  << " may not be picked up";
    const int before = dst->Count();
    g.Drag(first, dst, DropOffset(m.dst));
    ASSERT_TRUE(g.WaitIdle()) << "move " << i;
    ASSERT_EQ(dst->Count(), before + m.count)
        << "move " << i << ": " << m.count << " from " << src->type << " to " << dst->type << " was refused";
  }
  for (int f = 0; f < 4; ++f) {
    const CardBase_kd* top = g.Pile(f)->GetTopCard();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->rank, 13) << "foundation " << f;
  }
  EXPECT_TRUE(g.ctrl().isWin);
}

// Every built-in deal, so the tables are proven against the game itself, not only the solver.
struct BuiltInDeal {
  int level, number;
};

class SolverReplay : public ::testing::TestWithParam<BuiltInDeal> {};

TEST_P(SolverReplay, IsWonByDraggingTheSolution) { Replay(GetParam().level, GetParam().number); }

std::vector<BuiltInDeal> AllBuiltInDeals() {
  std::vector<BuiltInDeal> all;
  for (int level = 1; level <= 3; ++level)
    for (size_t n = 1; n <= SolvableData_kd::Deals(level).size(); ++n) all.push_back({level, static_cast<int>(n)});
  return all;
}

std::string DealName(const ::testing::TestParamInfo<BuiltInDeal>& info) {
  static const char* levels[] = {"", "easy", "medium", "hard"};
  return std::string(levels[info.param.level]) + "_" + std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SolverReplay, ::testing::ValuesIn(AllBuiltInDeals()), DealName);

}  // namespace
