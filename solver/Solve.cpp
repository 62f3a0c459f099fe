// Solve(): runs the engine and turns its moves into moves of the game's piles.
#include "solver/Engine.h"
#include "solver/Position.h"

#include <cstdint>
#include <iterator>

namespace solver {

namespace {

// Maps engine moves to game moves by replaying them on the concrete table with ApplyMove. The
// foundation pile of each suit is kept at hand: it changes only when an Ace comes or goes.
bool Emit(const Table& start, const std::vector<engine::Mv>& mvs, int freeCells, std::vector<Move>& out) {
  using namespace engine;
  thread_local Table t;  // keeps the piles' storage from solution to solution
  t = start;
  int pileOf[4] = {-1, -1, -1, -1};
  for (int f = 0; f < 4; ++f)
    if (!t.foundations[f].empty()) pileOf[t.foundations[f][0].suit] = f;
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
    } else if (m.src >= kHomeLoc) {  // taken back from a foundation
      const int f = pileOf[m.src - kHomeLoc];
      if (f < 0) return false;
      g.src = kFoundationPile0 + f;
      const Card top = t.foundations[f].back();
      card = MakeC8(top.suit, top.rank);
    } else {
      g.src = kFreeCellPile0 + (m.src - kCellLoc);
      const auto& c = t.freeCells[m.src - kCellLoc];
      if (!c) return false;
      card = MakeC8(c->suit, c->rank);
    }
    int home = -1;  // the foundation pile the move goes to
    if (m.dst < 8) {
      g.dst = kColumnPile0 + m.dst;
    } else if (m.dst < kHomeLoc) {
      g.dst = kFreeCellPile0 + (m.dst - kCellLoc);
    } else {
      home = pileOf[m.dst - kHomeLoc];
      if (home < 0 && Rank(card) == 1)
        for (int f = 0; f < 4 && home < 0; ++f)
          if (t.foundations[f].empty()) home = f;
      if (home < 0) return false;
      g.dst = kFoundationPile0 + home;
    }
    if (!ApplyMove(t, g, freeCells, nullptr)) return false;
    if (home >= 0) pileOf[m.dst - kHomeLoc] = home;
    if (m.src >= kHomeLoc && t.foundations[g.src - kFoundationPile0].empty()) pileOf[m.src - kHomeLoc] = -1;
    out.push_back(g);
  }
  return IsWon(t);
}

// Looking ahead for shortcuts costs more than the search of a typical deal and gains it almost
// nothing: kept for the long solutions the later stages leave.
constexpr size_t kLongSolution = 120;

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
  engine::BeamShape beam{};  // best-first only
};
const Stage kStages[] = {
    // notHome blocked cell emptyCol nextDepth g blockedSuit nextDepth2 noSpace buried movesOnly
    // First a beam (see BestFirst.cpp) that weighs the moves made heavily: it solves about 93%
    // of the deals in some 130 positions each, with solutions about two moves shorter than the
    // plain best-first try's on the same deals. (Weighing them 22 gives solutions 0.32 moves
    // shorter for 8% more instructions, 20 0.08 shorter for 2%: the shortening after the search
    // wins such moves back for less, see Shorten.cpp and ShortEnd.cpp.)
    // Once it has started again and run dry, a short plain search goes on from its tree that
    // weighs the moves made less: most of the deals the beam misses fall to it within a few
    // hundred positions, and it expands none of the beam's positions again (a fresh short try
    // from the start, the beam starting again twice: 2.9% more instructions, 0.03 moves longer).
    {{20, 4, 22, 28, 8, 19, 4, 2, 18, 14, true}, 1000, true, Kind::BestFirst, {10, 2, 1, 400, 14}},
    // The deals the first try misses: one long search that counts free cells and empty columns
    // far above the cards still to go home solves nearly all of them within 20000 positions, in
    // fewer positions and with shorter solutions than short restarts with other weights or seeds.
    // A wide beam first, the plain search going on from its tree, takes 1% fewer instructions
    // in all than the plain search alone, for solutions 0.015 moves longer.
    {{2, 2, 15, 12, 2, 6, 1, 0, 7, 8}, 20600, true, Kind::BestFirst, {20, 3, 1, 20000, 6}},
    {{9, 2, 8, 4, 2, 0, 0, 0, 3, 0}, 1000, true},
    {{7, 3, 15, 16, 3, 4, 0, 0, 6, 7}, 10000, false, Kind::GreedyDfs},
    {{}, 15000, false, Kind::Dfs},
    {{12, 6, 15, 10, 4, 2, 4, 0, 6, 0}, 20000, true},
    {{7, 3, 15, 16, 3, 4, 0, 0, 6, 7}, 300000, false},
    {{19, 6, 15, 16, 4, 3, 2, 0, 11, 0}, 100000, true},
    {{9, 2, 8, 4, 2, 0, 0, 0, 3, 0}, UINT64_MAX, false},
};

// Weights of the complete search that settles a small space, and of the re-search of long solutions.
constexpr engine::Weights kRescue{4, 3, 14, 15, 3, 4, 0, 0, 5, 7};

engine::SearchResult Portfolio(engine::Searcher& searcher, const engine::Pos& root, const engine::Config& cfg) {
  uint64_t spent = 0;
  engine::SearchResult sr;
  for (const Stage& st : kStages) {
    // (A search looks at the stop only every 1024 positions: one that ends sooner would let
    // every later stage run after a stop.)
    if (spent >= cfg.nodeBudget || cfg.stop.stop_requested()) break;
    engine::Config c = cfg;
    c.w = st.w;
    c.prune = st.prune;
    c.beam = st.beam;
    c.nodeBudget = std::min(st.budget, cfg.nodeBudget - spent);
    sr = st.kind == Kind::BestFirst ? searcher.BestFirst(root, c)
         : st.kind == Kind::GreedyDfs ? searcher.GreedyDfs(root, c)
                                      : searcher.Exhaustive(root, c);
    spent += sr.nodes;
    sr.nodes = spent;
    if (sr.status == Status::Solved) return sr;
    // Exhausted without pruning: a proof (GreedyDfs and Dfs search the full move set).
    if (sr.status == Status::Unsolvable && !st.prune) return sr;
    // A pruned search that ran out of positions hints at a small space: settle it at once
    // with the complete search.
    if (sr.status == Status::Unsolvable && spent < cfg.nodeBudget) {
      engine::Config c2 = cfg;
      c2.w = kRescue;
      c2.nodeBudget = cfg.nodeBudget - spent;
      sr = searcher.BestFirst(root, c2);
      spent += sr.nodes;
      sr.nodes = spent;
      if (sr.status != Status::GaveUp) return sr;
    }
  }
  sr.status = Status::GaveUp;
  return sr;
}

// A long solution again from positions along it: a quick best-first search from there often
// finds a shorter way to the end than the one the deep stages took.
std::vector<engine::Mv> Resolve(engine::Searcher& searcher, const engine::Pos& root, std::vector<engine::Mv> moves,
                                const engine::Config& base) {
  engine::Config c = base;
  c.w = kRescue;
  c.prune = false;
  c.nodeBudget = 4000;
  for (int round = 0; round < 3; ++round) {
    const size_t n = moves.size();
    std::vector<engine::Pos> path{root};
    for (engine::Mv m : moves) {
      path.push_back(path.back());
      engine::Apply(path.back(), m);
    }
    std::vector<engine::Mv> best;
    for (int step = 0; step < 10; ++step) {
      const size_t i = n * step / 10;
      engine::SearchResult sr = searcher.BestFirst(path[i], c);
      if (sr.status != Status::Solved) continue;
      const size_t len = i + sr.moves.size();
      if (len < (best.empty() ? n : best.size())) {
        best.assign(moves.begin(), moves.begin() + i);
        best.insert(best.end(), sr.moves.begin(), sr.moves.end());
      }
    }
    if (best.empty()) break;
    moves = engine::Shorten(root, std::move(best), base.freeCells, 2);
    if (moves.size() <= kLongSolution) break;
  }
  return moves;
}

// The found solution shortened, turned into game moves and checked with the game's rules.
void Finish(engine::Searcher& searcher, const Table& table, const engine::Pos& root, int freeCells,
            const engine::Config& cfg, std::vector<engine::Mv>& moves, Result& r) {
  thread_local std::vector<engine::Mv> found;  // should the shortening go wrong
  found = moves;
  const int lookahead = moves.size() > kLongSolution ? 2 : 0;
  moves = engine::Shorten(root, std::move(moves), freeCells, lookahead);
  if (moves.size() > kLongSolution) moves = Resolve(searcher, root, std::move(moves), cfg);
  if (!Emit(table, moves, freeCells, r.moves) && !Emit(table, found, freeCells, r.moves)) {
    r.status = Status::GaveUp;  // cannot happen: engine and rule checker disagree
    r.moves.clear();
  }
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
  cfg.returns = options.foundationReturns;
  cfg.stop = options.stop;
  thread_local engine::Searcher searcher;
  engine::SearchResult sr;
  if (options.exhaustive) {
    sr = searcher.Exhaustive(root, cfg);
  } else {
    sr = Portfolio(searcher, root, cfg);
    if (sr.status == Status::Unsolvable) {
      // Exhausted without taking cards back from the foundations: the game allows that too,
      // so only the complete move set gives the verdict.
      engine::Config c = cfg;
      c.returns = true;
      c.nodeBudget = cfg.nodeBudget > sr.nodes ? cfg.nodeBudget - sr.nodes : 0;
      const uint64_t before = sr.nodes;
      sr = searcher.Exhaustive(root, c);
      sr.nodes += before;
    }
  }
  if (searcher.MemoryBytes() > (size_t(64) << 20)) searcher.Release();  // after a huge search
  r.status = sr.status;
  r.nodes = sr.nodes;
  r.stored = sr.stored;
  if (sr.status == Status::Solved) Finish(searcher, table, root, options.freeCells, cfg, sr.moves, r);
  return r;
}

}  // namespace solver
