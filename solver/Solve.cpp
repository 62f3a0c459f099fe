// Solve(): runs the engine and turns its moves into moves of the game's piles.
#include "solver/Engine.h"

#include <cstdlib>
#include <string>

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

// The weight sets of the restarts: slightly different heuristics fail on different deals, so a
// deal that one of them does not crack quickly is retried with the next one ("lucky gamble").
const engine::Weights kPortfolio[] = {
    // notHome blocked cell emptyCol nextDepth g blockedSuit nextDepth2 noSpace
    {9, 2, 8, 4, 2, 0, 0, 0, 3},
    {4, 2, 4, 12, 1, 0, 0, 0, 0},
    {7, 2, 8, 6, 2, 0, 0, 0, 0},
    {4, 3, 5, 6, 1, 0, 0, 0, 0},
    {4, 2, 8, 6, 2, 0, 0, 0, 0},
    {4, 2, 8, 12, 1, 0, 0, 0, 0},
};

struct Stage {
  int weights;  // index into kPortfolio
  uint64_t budget;
};

std::vector<Stage> Schedule() {
  std::vector<Stage> st;
  const char* env = std::getenv("FC_SCHED");  // dev: "300x12,1000x6,..."
  std::string spec = env ? env : "300x12,1000x6,3000x6,10000x3,100000x2";
  size_t pos = 0;
  int k = 0;
  while (pos < spec.size()) {
    size_t comma = spec.find(',', pos);
    std::string item = spec.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    pos = comma == std::string::npos ? spec.size() : comma + 1;
    uint64_t b = std::strtoull(item.c_str(), nullptr, 10);
    size_t x = item.find('x');
    int reps = x == std::string::npos ? 1 : std::atoi(item.c_str() + x + 1);
    for (int i = 0; i < reps; ++i) st.push_back(Stage{k++, b});
  }
  return st;
}

engine::SearchResult Portfolio(engine::Searcher& searcher, const engine::Pos& root, const engine::Config& cfg) {
  static const std::vector<Stage> kSchedule = Schedule();
  if (std::getenv("FC_SINGLE")) {  // dev: one search with the default weights
    engine::Config c = cfg;
    if (std::getenv("FC_DFS")) return searcher.GreedyDfs(root, c);
    return searcher.BestFirst(root, c);
  }
  uint64_t spent = 0;
  engine::SearchResult sr;
  const size_t nw = std::size(kPortfolio);
  for (size_t stage = 0; spent < cfg.nodeBudget; ++stage) {
    engine::Config c = cfg;
    const uint64_t b = stage < kSchedule.size() ? kSchedule[stage].budget : cfg.nodeBudget;
    c.w = kPortfolio[stage % nw];
    c.w.jitter = stage < nw ? 0 : 2;
    c.w.seed = stage * 0x1234567ull;
    c.nodeBudget = std::min(b, cfg.nodeBudget - spent);
    sr = searcher.BestFirst(root, c);
    spent += sr.nodes;
    sr.nodes = spent;
    if (sr.status != Status::GaveUp) return sr;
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
  cfg.w = engine::DefaultWeights();
  thread_local engine::Searcher searcher;
  engine::SearchResult sr;
  if (options.exhaustive) {
    sr = searcher.Exhaustive(root, cfg);
  } else {
    sr = Portfolio(searcher, root, cfg);
  }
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
