// Solve(): runs the engine and turns its moves into moves of the game's piles.
#include "solver/Engine.h"

#include <cstdint>
#include <iterator>

namespace solver {

namespace {

// Maps engine moves to game moves by replaying them on the concrete table with ApplyMove.
bool Emit(const Table& start, const std::vector<engine::Mv>& mvs, int freeCells, std::vector<Move>& out) {
  using namespace engine;
  Table t = start;
  out.clear();
  out.reserve(mvs.size());
  for (Mv m : mvs) {
    Move g;
    g.count = m.count;
    C8 card = 0;
    if (m.src < 8) {
      g.src = kColumnPile0 + m.src;
      const auto& col = t.columns[m.src];
      if (col.empty()) return false;
      card = MakeC8(col.back().suit, col.back().rank);
    } else {
      g.src = kFreeCellPile0 + (m.src - kCellLoc);
      const auto& c = t.freeCells[m.src - kCellLoc];
      if (!c) return false;
      card = MakeC8(c->suit, c->rank);
    }
    if (m.dst < 8) {
      g.dst = kColumnPile0 + m.dst;
    } else if (m.dst < kHomeLoc) {
      g.dst = kFreeCellPile0 + (m.dst - kCellLoc);
    } else {
      const int suit = m.dst - kHomeLoc;
      int pile = -1;
      for (int f = 0; f < 4 && pile < 0; ++f)
        if (!t.foundations[f].empty() && t.foundations[f][0].suit == suit) pile = f;
      if (Rank(card) == 1)
        for (int f = 0; f < 4 && pile < 0; ++f)
          if (t.foundations[f].empty()) pile = f;
      if (pile < 0) return false;
      g.dst = kFoundationPile0 + pile;
    }
    std::string why;
    if (!ApplyMove(t, g, freeCells, &why)) return false;
    out.push_back(g);
  }
  return IsWon(t);
}

// The portfolio: a few best-first searches with different heuristic weights, each with a
// node quota; a deal that one of them does not crack quickly is retried by the next one
// (slightly different heuristics fail on different deals). The last stages search without
// move pruning, so that only the budget can make Solve give up.
enum class Kind { BestFirst, GreedyDfs, Dfs };
struct Stage {
  engine::Weights w;
  uint64_t budget;
  bool prune;
  Kind kind = Kind::BestFirst;
};
// notHome blocked cell emptyCol nextDepth g blockedSuit nextDepth2 noSpace
const Stage kStages[] = {
    {{6, 2, 6, 8, 2, 0, 0, 0, 2}, 600, true},
    {{19, 6, 10, 20, 4, 3, 2, 2, 11}, 8000, true},
    {{9, 2, 8, 4, 2, 0, 0, 0, 3}, 1000, true},
    {{10, 3, 9, 8, 2, 1, 0, 0, 4}, 10000, false, Kind::GreedyDfs},
    {{}, 15000, false, Kind::Dfs},
    {{12, 6, 15, 10, 4, 2, 4, 0, 6}, 20000, true},
    {{19, 6, 15, 16, 4, 3, 2, 0, 11}, 100000, true},
    {{10, 3, 9, 8, 2, 1, 0, 0, 4}, 300000, false},
    {{9, 2, 8, 4, 2, 0, 0, 0, 3}, UINT64_MAX, false},
};

engine::SearchResult Portfolio(engine::Searcher& searcher, const engine::Pos& root, const engine::Config& cfg) {
  uint64_t spent = 0;
  engine::SearchResult sr;
  for (const Stage& st : kStages) {
    if (spent >= cfg.nodeBudget) break;
    engine::Config c = cfg;
    c.w = st.w;
    c.prune = st.prune;
    c.nodeBudget = std::min(st.budget, cfg.nodeBudget - spent);
    sr = st.kind == Kind::BestFirst ? searcher.BestFirst(root, c)
         : st.kind == Kind::GreedyDfs ? searcher.GreedyDfs(root, c)
                                      : searcher.Exhaustive(root, c);
    spent += sr.nodes;
    sr.nodes = spent;
    if (sr.status == Status::Solved) return sr;
    // Exhausted without pruning: a proof (GreedyDfs and Dfs search the full move set).
    if (sr.status == Status::Unsolvable && !st.prune) return sr;
  }
  sr.status = Status::GaveUp;
  return sr;
}

}  // namespace

Result Solve(const Table& table, const Options& options) {
  Result r;
  if (!IsValidTable(table) || options.freeCells < 0 || options.freeCells > 4) {
    r.status = Status::Invalid;
    return r;
  }
  int occupied = 0;
  for (const auto& c : table.freeCells) occupied += c.has_value();
  if (occupied > options.freeCells) {
    r.status = Status::Invalid;
    return r;
  }
  engine::Pos root = engine::FromTable(table);
  engine::Config cfg;
  cfg.freeCells = options.freeCells;
  cfg.nodeBudget = options.nodeBudget;
  thread_local engine::Searcher searcher;
  engine::SearchResult sr;
  if (options.exhaustive) {
    sr = searcher.Exhaustive(root, cfg);
  } else {
    sr = Portfolio(searcher, root, cfg);
  }
  if (searcher.MemoryBytes() > (size_t(64) << 20)) searcher.Release();  // after a huge search
  r.status = sr.status;
  r.nodes = sr.nodes;
  r.stored = sr.stored;
  if (sr.status == Status::Solved) {
    if (!Emit(table, sr.moves, options.freeCells, r.moves)) {
      r.status = Status::GaveUp;  // cannot happen: engine and rule checker disagree
      r.moves.clear();
    }
  }
  return r;
}

}  // namespace solver
