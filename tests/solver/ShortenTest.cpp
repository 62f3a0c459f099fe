// The shortening after the search, checked on its own: the solver falls back to the solution as
// found when a shortened one fails the rule check, so only a direct replay sees a broken rewrite.
#include <gtest/gtest.h>

#include <vector>

#include "solver/Engine.h"
#include "solver/Position.h"
#include "solver/Solver.h"

namespace solver::engine {
namespace {

// The game's rules on the engine's position: a card from a column top or a free cell goes home
// when its suit waits for it, to an empty free cell, or onto a column; a run of `count` cards
// moves onto a column when it is ordered and no longer than 1 + empty cells + empty columns.
bool Legal(const Pos& p, Mv m, int freeCells) {
  if (m.count == 0) return false;
  C8 low;  // the lowest card moved
  if (m.src < 8) {
    if (m.count > p.len[m.src]) return false;
    const int s = p.Start(m.src) + p.len[m.src];
    low = p.card[s - m.count];
    for (int i = s - m.count + 1; i < s; ++i)
      if (!Stacks(p.card[i - 1], p.card[i])) return false;
  } else if (m.src < kHomeLoc) {
    if (m.src - kCellLoc >= freeCells || m.count != 1 || !(low = p.cell[m.src - kCellLoc])) return false;
  } else {
    return false;
  }
  if (m.dst >= kHomeLoc) return m.count == 1 && m.dst - kHomeLoc == Suit(low) && p.home[Suit(low)] == Rank(low) - 1;
  if (m.dst >= kCellLoc) return m.count == 1 && m.dst - kCellLoc < freeCells && !p.cell[m.dst - kCellLoc];
  if (m.dst == m.src) return false;
  int room = 1;
  for (int j = 0; j < freeCells; ++j) room += !p.cell[j];
  for (int c = 0; c < 8; ++c) room += !p.len[c];
  if (m.count > room) return false;
  if (!p.len[m.dst]) return true;
  return Stacks(p.card[p.Start(m.dst) + p.len[m.dst] - 1], low);
}

// Every shortened solution of these deals replays legally to four Kings and is never longer than
// the search's own, with four free cells and with fewer.
TEST(Shortening, KeepsSolutionsLegalAndNeverLonger) {
  Searcher searcher;
  for (const int freeCells : {4, 3, 2}) {
    size_t before = 0, after = 0;
    for (int deal = 1; deal <= 150; ++deal) {
      const Pos root = FromTable(DealMs(deal));
      Config cfg;
      cfg.freeCells = freeCells;
      cfg.prune = true;
      cfg.nodeBudget = 200000;
      cfg.w = Weights{20, 4, 22, 28, 8, 12, 4, 2, 18, 14, true};
      const SearchResult sr = searcher.BestFirst(root, cfg);
      if (sr.status != Status::Solved) continue;
      for (const int lookahead : {0, 2}) {
        const std::vector<Mv> s = Shorten(root, sr.moves, freeCells, lookahead);
        ASSERT_LE(s.size(), sr.moves.size()) << "deal " << deal << ", " << freeCells << " cells";
        Pos p = root;
        for (size_t i = 0; i < s.size(); ++i) {
          ASSERT_TRUE(Legal(p, s[i], freeCells)) << "deal " << deal << ", " << freeCells << " cells, move " << i;
          Apply(p, s[i]);
        }
        ASSERT_EQ(p.HomeCount(), 52) << "deal " << deal << ", " << freeCells << " cells";
        if (lookahead == 0) before += sr.moves.size(), after += s.size();
      }
    }
    EXPECT_LT(after, before) << freeCells << " cells: the shortening found nothing to drop";
  }
}

}  // namespace
}  // namespace solver::engine
