// A whole game played by drags from the deal to four Kings, its moves found by the solver and
// checked by the game's own rules on the way, against the wall clock.
#include "tests/game/loop_support.h"

#include "solver/Solver.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardSite_kd.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::GameHarness;

solver::Table TableOf(const GameControl_kd& c) {
  auto card = [](const CardBase_kd* k) { return solver::Card{static_cast<uint8_t>(k->suit), static_cast<uint8_t>(k->rank)}; };
  solver::Table t;
  for (size_t i = 0; i < 8; ++i)
    for (const CardBase_kd* k : c.cardAnchorList[i]->cardStack) t.columns[i].push_back(card(k));
  for (size_t i = 0; i < 4; ++i) {
    if (const CardBase_kd* k = c.cardDepositList[i]->GetTopCard()) t.freeCells[i] = card(k);
    for (const CardBase_kd* k : c.cardSiteList[i]->cardStack) t.foundations[i].push_back(card(k));
  }
  return t;
}

TEST(FullGame, FromTheDealToFourKingsByDrags) {
  GameHarness g;
  const solver::Result plan = solver::Solve(TableOf(g.ctrl()));
  ASSERT_EQ(plan.status, solver::Status::Solved);

  size_t played = 0;
  for (const solver::Move& m : plan.moves) {
    if (loop::OfferShowing(g)) break;
    CardSlot_kd* from = g.Pile(m.src);
    CardSlot_kd* to = g.Pile(m.dst);
    ASSERT_GE(from->Count(), m.count) << "move " << played;
    CardBase_kd* card = from->cardStack[static_cast<size_t>(from->Count() - m.count)];
    // Aim a little off the pile so that the row above or the column below is not hit.
    const bool column = m.dst >= 10;
    g.Drag(card, to, {0, column ? -40.f : 40.f});
    g.WaitIdle();
    ASSERT_EQ(card->slot, to) << "move " << played << " (" << GameHarness::NameOf(card) << " to " << to->type
                              << ") was refused";
    ++played;
    if (g.ctrl().isWin) break;
  }
  if (!g.ctrl().isWin) {
    // The rest by the auto-complete, once every column is in order.
    ASSERT_TRUE(g.StepUntil([&] { return loop::OfferShowing(g); }, 60));
    loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
    ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin; }, 6000));
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Pile(i)->Count(), 13);
  // Every card home once, nothing taken back out, and the win bonus for time and moves.
  const int bonus = 60000 / std::max(1, loop::Stats().timeElapse) + 2000 / loop::Stats().moves;
  EXPECT_EQ(loop::Stats().score, 52 * 10 + bonus);
  EXPECT_GE(loop::Stats().moves, static_cast<int>(played));
  // How long booting, dealing and playing take is bench_table's to measure, not a test's.
}

}  // namespace
