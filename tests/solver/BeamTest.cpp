// The beam and the plain search that goes on from its tree once it runs dry.
#include <gtest/gtest.h>

#include "solver/Engine.h"
#include "solver/Position.h"
#include "solver/Solver.h"

namespace solver::engine {
namespace {

// Until the beam runs dry the search is the beam's alone; after it, the plain search spends no
// more than its own positions, and it wins some of the deals the beam misses.
TEST(Beam, PlainSearchGoesOnFromTheBeamsTree) {
  Searcher searcher;
  int missed = 0, won = 0;
  for (int deal = 1; deal <= 300; ++deal) {
    const Pos root = FromTable(DealMs(deal));
    Config cfg;
    cfg.prune = true;
    cfg.nodeBudget = 1000;
    cfg.w = Weights{20, 4, 22, 28, 8, 22, 4, 2, 18, 14, true};
    cfg.beam = BeamShape{10, 2, 1};
    const SearchResult alone = searcher.BestFirst(root, cfg);
    cfg.beam.thenBudget = 400;
    cfg.beam.thenG = 14;
    const SearchResult on = searcher.BestFirst(root, cfg);
    if (alone.status == Status::Solved) {
      ASSERT_EQ(on.status, Status::Solved) << "deal " << deal;
      EXPECT_EQ(on.nodes, alone.nodes) << "deal " << deal;
      EXPECT_EQ(on.moves.size(), alone.moves.size()) << "deal " << deal;
      continue;
    }
    ASSERT_EQ(alone.status, Status::GaveUp) << "deal " << deal;  // a beam proves nothing
    ++missed;
    EXPECT_LE(on.nodes, alone.nodes + 401) << "deal " << deal;
    if (on.status != Status::Solved) continue;
    ++won;
    Pos p = root;
    for (Mv m : on.moves) Apply(p, m);
    EXPECT_EQ(p.HomeCount(), 52) << "deal " << deal;
  }
  EXPECT_GT(missed, 0);
  EXPECT_GT(won, 0);
}

}  // namespace
}  // namespace solver::engine
