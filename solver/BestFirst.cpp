// The best-first search: the position with the best heuristic is expanded next.
//
// Most children are scored from their parent's columns without being built.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "solver/Engine.h"
#include "solver/Heuristic.h"
#include "solver/Moves.h"
#include "solver/Position.h"
#include "solver/SearchMemory.h"

namespace solver::engine {
namespace {

// Column parts of the parent's heuristic: a child that sent nothing home differs from the
// parent in its source and target columns only.
// (The columns' own parts are the scan's `whole`.)
struct ParentTerms {
  int start[8];
  C8 top[8];  // 0 for an empty column, which is kUnderBottom
  int valueSum = 0, blockedSum = 0;
  int cells = 0, emptyCols = 0, homeCount = 0;
  uint64_t safe = 0;  // the cards safe to play home (SafeMask)
};

inline ParentTerms MeasureParent(const Pos& pos, const ColScan& scan) {
  ParentTerms t;
  int o = 0;
  for (int c = 0; c < 8; ++c) {
    t.start[c] = o;
    t.valueSum += scan.whole[c].value;
    t.blockedSum += scan.whole[c].blocked;
    t.emptyCols += pos.len[c] == 0;
    o += pos.len[c];
  }
  for (int j = 0; j < 4; ++j) t.cells += pos.cell[j] != 0;
  t.homeCount = pos.HomeCount();
  std::memcpy(t.top, scan.tops.top, 8);
  t.safe = SafeMask(pos);
  return t;
}

// What a move adds to the moves made (see Weights::movesOnly).
inline int MoveCost(Mv m, const Weights& w) { return !w.movesOnly || m.dst < kHomeLoc; }

// A child's heuristic, and its count of cards lying above a lower card of their column (none
// left: every column is sorted and the game is won).
struct ChildScore {
  int h;
  int blocked;
};

// A move that sends nothing home and uncovers no safe card: it changes the hash by one term and
// the heuristic in two columns, so the child is built only if it is expanded.
struct QuietMove {
  C8 card = 0;             // the lowest card moved
  int under = kUnderCell;  // what lay under it
  int rem = 0;             // cards left in the source column
};

inline bool IsQuiet(const Pos& pos, Mv m, const ParentTerms& t, QuietMove& q) {
  if (m.dst >= kHomeLoc) return false;
  if (m.src >= 8) {
    q.card = pos.cell[m.src - kCellLoc];
    return true;
  }
  const int a = m.src;
  q.rem = pos.len[a] - m.count;
  q.card = pos.card[t.start[a] + q.rem];
  if (q.rem == 0) {
    q.under = kUnderBottom;
    return true;
  }
  q.under = pos.card[t.start[a] + q.rem - 1];
  return !((t.safe >> q.under) & 1);
}

inline uint64_t QuietChildHash(const Pos& pos, Mv m, const ParentTerms& t, const QuietMove& q) {
  int newUnder = kUnderCell;
  if (m.dst < 8) newUnder = t.top[m.dst];
  return pos.hash ^ Z(q.card, q.under) ^ Z(q.card, newUnder);
}

// (Scored for most children of every position: left to itself the compiler calls it.)
[[gnu::always_inline]] inline ChildScore ScoreQuietChild(const Pos& pos, Mv m, const ParentTerms& t,
                                                         const QuietMove& q, const ColScan& scan, const Weights& w,
                                                         int freeCells) {
  const int cells = t.cells + (m.dst >= kCellLoc) - (m.src >= kCellLoc);
  const int empty = t.emptyCols + (m.src < 8 && q.rem == 0) - (m.dst < 8 && pos.len[m.dst] == 0);
  ChildScore s{GlobalEvalCounts(t.homeCount, cells, empty, w, freeCells) + t.valueSum, t.blockedSum};
  if (m.src < 8) {
    const ColVal cv = scan.Prefix(m.src, q.rem, w);
    s.h += cv.value - scan.whole[m.src].value;
    s.blocked += cv.blocked - scan.whole[m.src].blocked;
  }
  if (m.dst < 8) {
    const C8* extra = m.src < 8 ? pos.card + t.start[m.src] + q.rem : &pos.cell[m.src - kCellLoc];
    const ColVal cv = scan.Append(m.dst, pos.len[m.dst], extra, m.count, w);
    s.h += cv.value - scan.whole[m.dst].value;
    s.blocked += cv.blocked - scan.whole[m.dst].blocked;
  }
  return s;
}

// A child built in full (the move sent cards home or uncovered a safe one). Only moves and
// automatic foundation moves changed it, all at column tops: a column keeps the parent's cards
// up to the shorter of its two lengths, and the cards above, if any, are the bottom of the run
// moved there, so the parent's prefix sums give its part as the parent's foundations weigh
// it. A card that became one of the next two of its suit then adds the difference of the two
// weights for each card above it (those that stopped being such went home).
inline ChildScore ScoreBuiltChild(const Pos& child, const Pos& parent, const ParentTerms& t, const ColScan& scan,
                                  const Weights& w, int freeCells) {
  int cells = 0, empty = 0;
  for (int j = 0; j < 4; ++j) cells += child.cell[j] != 0;
  for (int c = 0; c < 8; ++c) empty += child.len[c] == 0;
  ChildScore s{GlobalEvalCounts(child.HomeCount(), cells, empty, w, freeCells) + t.valueSum, t.blockedSum};
  int start[8];
  unsigned grown = 0;
  int o = 0;
  for (int c = 0; c < 8; ++c) {
    const int l = child.len[c], pl = parent.len[c];
    start[c] = o;
    if (l != pl) {
      const ColVal cv = l < pl ? scan.Prefix(c, l, w) : scan.Append(c, pl, child.card + o + pl, l - pl, w);
      s.h += cv.value - scan.whole[c].value;
      s.blocked += cv.blocked - scan.whole[c].blocked;
      grown |= static_cast<unsigned>(l > pl) << c;
    }
    o += l;
  }
  const int weight[3] = {0, w.nextDepth, w.nextDepth2};  // by class (see ColScan::cls)
  for (int su = 0; su < 4; ++su) {
    const int ph = parent.home[su], ch = child.home[su];
    if (ch == ph) continue;
    for (int r = ch + 1; r <= std::min(ch + 2, 13); ++r) {
      const int d = weight[r - ch] - weight[r == ph + 2 ? 2 : 0];
      if (!d) continue;
      // Where the card lies: among the parent's cards kept, above them, or in a free cell.
      const C8 x = MakeC8(su, r);
      int c = scan.colOf[x], i = scan.indexOf[x];
      if (!(i < std::min(child.len[c], parent.len[c]) && parent.card[t.start[c] + i] == x)) {
        c = -1;
        for (unsigned g = grown; g; g &= g - 1) {
          const int b = std::countr_zero(g);
          for (int j = parent.len[b]; j < child.len[b]; ++j)
            if (child.card[start[b] + j] == x) c = b, i = j;
        }
        if (c < 0) continue;
      }
      s.h += d * (child.len[c] - 1 - i);
    }
  }
  return s;
}

// With every column in non-increasing rank order from the bottom up, the game is won by
// playing home, again and again, the lowest card lying on a column top or in a free cell.
inline void FinishSorted(Pos& p, std::vector<Mv>& out) {
  while (p.HomeCount() < 52) {
    int best = -1, bestRank = 99;
    for (int j = 0; j < 4; ++j)
      if (p.cell[j] && Rank(p.cell[j]) < bestRank) bestRank = Rank(p.cell[j]), best = kCellLoc + j;
    int st = 0;
    for (int c = 0; c < 8; ++c) {
      if (p.len[c] && Rank(p.card[st + p.len[c] - 1]) < bestRank) bestRank = Rank(p.card[st + p.len[c] - 1]), best = c;
      st += p.len[c];
    }
    if (best < 0) break;  // cannot happen: a card not home lies on a column or in a cell
    const C8 x = best < 8 ? p.card[p.Start(best) + p.len[best] - 1] : p.cell[best - kCellLoc];
    assert(p.home[Suit(x)] == Rank(x) - 1);
    const Mv m{static_cast<uint8_t>(best), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1};
    Apply(p, m);
    out.push_back(m);
  }
}

// The beam: weighing the moves made heavily makes a best-first search find short solutions, but
// it then spends most of its positions going back over the first moves. Capping the positions
// expanded at each depth, and dropping those more than `window` moves above the deepest one
// expanded, keeps that breadth to a beam: the best position still comes first, so an easy deal
// goes nearly straight down. When nothing queued lies within those bounds the beam starts again,
// with fresh quotas, from the positions it left out (best first), a few times; then it gives up
// and the next stage of the portfolio takes the deal, or a plain search goes on from the beam's
// tree, where all it left out waits, so that none of the beam's positions is expanded again.
class BeamPicker {
 public:
  BeamPicker(const BeamShape& shape, int g, uint64_t budget)
      : shape_(shape),
        g_(g),
        limit_(shape.thenBudget ? budget - std::min<uint64_t>(budget, shape.thenBudget) : UINT64_MAX) {
    if (!shape.width) return;  // a search without a beam never picks through it
    expanded_.assign(64, 0);
    left_.clear();
    again_.clear();
  }
  // The moves made weigh this much in the priorities of the children queued now.
  int G() const { return g_; }
  // Every position the pruned moves reach was expanded.
  bool Exhausted() const { return exhausted_; }
  // The next position to expand after `nodes`, whose depth `depthOf` gives; false when the
  // beam is dry (or the plain search after it has spent its positions).
  template <class DepthOf>
  bool Pick(OpenQueue& open, Open& o, uint64_t nodes, DepthOf depthOf) {
    if (nodes >= limit_) {
      if (plain_) return false;
      GoPlain(open, nodes, depthOf);
    }
    while (true) {
      int prio = 0;
      if (open.PopBest(o)) {
        prio = open.LastPrio();
      } else {
        if (next_ < again_.size()) {
          o = again_[next_].o;
          prio = again_[next_++].prio;
        } else if (restarts_ < restartsMax_ && !left_.empty()) {
          ++restarts_;
          again_.swap(left_);
          left_.clear();
          next_ = 0;
          std::fill(expanded_.begin(), expanded_.end(), 0);
          deepest_ = 0;
          continue;
        } else if (shape_.thenBudget && !plain_) {
          GoPlain(open, nodes, depthOf);
          continue;
        } else {
          exhausted_ = plain_;
          return false;
        }
      }
      const int d = depthOf(o);
      if (static_cast<size_t>(d) >= expanded_.size()) expanded_.resize(d + 64, 0);
      if (d + window_ >= deepest_ && expanded_[d] < width_) {
        deepest_ = std::max(deepest_, d);
        ++expanded_[d];
        return true;
      }
      if (keepLeft_) left_.push_back(Left{o, prio});
    }
  }

 private:
  // The beam gives way to a plain search: every position queued or left out is queued again
  // with the moves made weighed thenG.
  template <class DepthOf>
  [[gnu::noinline]] void GoPlain(OpenQueue& open, uint64_t nodes, DepthOf depthOf) {
    plain_ = true;
    limit_ = nodes + shape_.thenBudget;
    width_ = UINT32_MAX;  // no bounds, no starting again
    window_ = 1 << 20;
    restartsMax_ = 0;
    Open o;
    while (open.PopBest(o)) left_.push_back(Left{o, open.LastPrio()});
    left_.insert(left_.end(), again_.begin() + next_, again_.end());
    next_ = again_.size();
    open.Clear();
    for (const Left& e : left_) open.Push(e.o, e.prio + (shape_.thenG - g_) * depthOf(e.o));
    g_ = shape_.thenG;
  }

  struct Left {
    Open o;
    int prio;
  };
  const BeamShape& shape_;
  const bool keepLeft_ = shape_.restarts || shape_.thenBudget;  // for starting again or going on
  int g_;
  uint64_t limit_;  // positions the beam, then the plain search, may expand
  uint32_t width_ = shape_.width;
  int window_ = shape_.window;
  int restartsMax_ = shape_.restarts;
  bool plain_ = false;
  bool exhausted_ = false;
  // Kept from search to search for their storage.
  static thread_local std::vector<uint32_t> expanded_;  // positions expanded at each depth
  static thread_local std::vector<Left> left_;          // positions the beam left out, as it did
  static thread_local std::vector<Left> again_;         // those it starts again from
  size_t next_ = 0;  // in again_
  int deepest_ = 0;  // the deepest position expanded (since the last restart)
  int restarts_ = 0;
};
thread_local std::vector<uint32_t> BeamPicker::expanded_;
thread_local std::vector<BeamPicker::Left> BeamPicker::left_;
thread_local std::vector<BeamPicker::Left> BeamPicker::again_;

}  // namespace

std::vector<Mv> Searcher::Impl::Reconstruct(const Pos& root, uint32_t idx, const Mv* last) const {
  std::vector<Mv> path;
  if (last) path.push_back(*last);
  for (uint32_t i = idx; i != 0; i = nodes[i].parent) path.push_back(nodes[i].mv);
  std::reverse(path.begin(), path.end());
  std::vector<Mv> out;
  out.reserve(path.size() * 2 + 8);
  Pos p = root;
  AutoPlay(p, &out);
  for (Mv m : path) {
    out.push_back(m);
    Apply(p, m);
    AutoPlayAfter(p, m, &out);
  }
  return out;
}

// The game is won by the move `last` from node idx; `sorted`, when given, is the child with
// every column sorted, still to be played home.
void Searcher::Impl::Won(SearchResult& res, const Pos& root0, uint32_t idx, Mv last, Pos* sorted) {
  res.status = Status::Solved;
  res.moves = Reconstruct(root0, idx, &last);
  if (sorted) FinishSorted(*sorted, res.moves);
  res.stored = seen.Count();
}

// Rebuilds the position of a queue entry from its parent into `next` and stores it as a node.
uint32_t Searcher::Impl::AddNode(Open o, const Weights& w, Pos& next) {
  next = nodes[o.parent].pos;
  Apply(next, o.mv);
  AutoPlayAfter(next, o.mv);
  const auto idx = static_cast<uint32_t>(nodes.size());
  nodes.push_back(Node{next, o.parent, o.mv, static_cast<uint16_t>(nodes[o.parent].depth + MoveCost(o.mv, w))});
  return idx;
}

SearchResult Searcher::BestFirst(const Pos& root0, const Config& cfg) {
  return cfg.beam.width > 0 ? BestFirstT<true>(root0, cfg) : BestFirstT<false>(root0, cfg);
}

template <bool kBeam>
SearchResult Searcher::BestFirstT(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  I.nodes.clear();
  I.seen.Reset(2048);  // room for what a beam stores, without growing halfway
  I.open.Clear();
  I.scan.UseWeights(cfg.w);

  Pos root = root0;
  AutoPlay(root, nullptr);
  if (root.HomeCount() == 52) {
    res.status = Status::Solved;
    res.moves = I.Reconstruct(root0, 0, nullptr);
    return res;
  }
  I.seen.Insert(root.hash);
  I.nodes.push_back(Node{root, 0, Mv{}, 0});
  Mv moves[kMaxMoves];
  // The weights at hand in a copy of their own, which no store into the queue or the nodes can
  // touch, so the scoring keeps them in registers.
  const Weights w = cfg.w;
  uint32_t idx = 0;  // the position to expand
  Pos pos = root;    // and a copy of it at hand
  bool child = false;  // it is a child of the position expanded before
  BeamPicker beam(cfg.beam, cfg.w.gWeight, cfg.nodeBudget);
  int g = w.gWeight;
  while (true) {
    if (OutOfBudget(++res.nodes, cfg)) {
      res.status = Status::GaveUp;
      break;
    }
    // Expand it: score each child not seen yet and queue it, unless it wins. (This loop is
    // kept here: behind a function of its own it runs measurably slower.)
    const int depth = I.nodes[idx].depth;
    I.scan.Refresh(pos, cfg.w, child);
    const int n = GenMoves(pos, cfg.freeCells, moves, cfg.prune, &I.scan.tops);
    const ParentTerms t = MeasureParent(pos, I.scan);
    for (int i = 0; i < n; ++i) {
      const Mv m = moves[i];
      ChildScore s;
      uint64_t chash;
      QuietMove q;
      if (IsQuiet(pos, m, t, q)) {
        chash = QuietChildHash(pos, m, t, q);
        if (!I.seen.Insert(chash)) continue;
        s = ScoreQuietChild(pos, m, t, q, I.scan, w, cfg.freeCells);
        if (s.blocked == 0) {
          Pos child = pos;
          Apply(child, m);
          I.Won(res, root0, idx, m, &child);
          return res;
        }
      } else {
        Pos child = pos;
        Apply(child, m);
        AutoPlayAfter(child, m);
        chash = child.hash;
        if (!I.seen.Insert(chash)) continue;
        if (child.HomeCount() == 52) {
          I.Won(res, root0, idx, m, nullptr);
          return res;
        }
        s = ScoreBuiltChild(child, pos, t, I.scan, w, cfg.freeCells);
        if (s.blocked == 0) {
          I.Won(res, root0, idx, m, &child);
          return res;
        }
      }
      I.open.Push(Open{idx, m}, WithJitter(s.h + g * (depth + MoveCost(m, w)), chash, w));
    }
    Open o;
    if constexpr (kBeam) {
      // (The depth reads no weight: the weights' copy stays in registers.)
      const auto depthOf = [&I, mo = w.movesOnly](Open e) {
        return I.nodes[e.parent].depth + (!mo || e.mv.dst < kHomeLoc);
      };
      if (!beam.Pick(I.open, o, res.nodes, depthOf)) {
        // Not a proof unless the plain search took over: the positions left out may lead on.
        res.status = beam.Exhausted() ? Status::Unsolvable : Status::GaveUp;
        break;
      }
      g = beam.G();
    } else if (!I.open.PopBest(o)) {
      res.status = Status::Unsolvable;  // every reachable position was expanded
      break;
    }
    child = o.parent == idx;
    idx = I.AddNode(o, cfg.w, pos);
  }
  res.stored = I.seen.Count();
  return res;
}

}  // namespace solver::engine
