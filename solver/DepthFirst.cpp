// The depth-first searches: the greedy one, and the exhaustive one that proves a deal unsolvable.
#include <algorithm>
#include <vector>

#include "solver/Engine.h"
#include "solver/Heuristic.h"
#include "solver/Moves.h"
#include "solver/Position.h"
#include "solver/SearchMemory.h"

namespace solver::engine {
namespace {

// The full move list of a search stack (each frame holds the move `via` that reached it, the
// root's aside), with the automatic foundation moves when autoPlay is set.
template <class Frame>
std::vector<Mv> MovesAlong(const Pos& root0, const std::vector<Frame>& stack, bool autoPlay) {
  std::vector<Mv> out;
  // Replays from the position before any automatic move, because the frames store positions with
  // those moves already made and no record of them.
  Pos p = root0;
  if (autoPlay) AutoPlay(p, &out);
  // Frame 0 is the root, whose via is an empty move and must not be played.
  for (size_t i = 1; i < stack.size(); ++i) {
    out.push_back(stack[i].via);
    Apply(p, stack[i].via);
    if (autoPlay) AutoPlay(p, &out);
  }
  return out;
}

}  // namespace

// Greedy depth-first search: children sorted by the heuristic, the best tried first; the
// transposition table keeps it from visiting a position twice.
SearchResult Searcher::GreedyDfs(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  // Positions left from an earlier search would be taken for visited ones.
  I.seen.Reset(1024);
  struct Kid {
    int prio;
    Mv mv;
  };
  struct Frame {
    Pos pos;
    // All frames share the kids vector: a frame owns begin up to end, and next is its first
    // untried child.
    uint32_t begin, end, next;
    Mv via;
  };
  std::vector<Frame> stack;
  std::vector<Kid> kids;
  Pos root = root0;
  AutoPlay(root, nullptr);
  Mv buf[kMaxMoves];
  auto pushFrame = [&](const Pos& p, Mv via) {
    const int n = GenMoves(p, cfg.freeCells, buf);
    Frame f{p, static_cast<uint32_t>(kids.size()), 0, 0, via};
    for (int i = 0; i < n; ++i) {
      Pos child = p;
      Apply(child, buf[i]);
      AutoPlay(child, nullptr);
      // A won child gets a value meant to sort it ahead of ordinary ones, so it is tried first.
      const int prio = child.HomeCount() == 52 ? -1000000 : Eval(child, cfg.w, cfg.freeCells, nullptr);
      kids.push_back(Kid{WithJitter(prio, child.hash, cfg.w), buf[i]});
    }
    f.end = static_cast<uint32_t>(kids.size());
    // Sorts this frame's part alone. Being stable, it leaves equal priorities in the order
    // GenMoves gave them.
    std::stable_sort(kids.begin() + f.begin, kids.end(), [](const Kid& a, const Kid& b) { return a.prio < b.prio; });
    f.next = f.begin;
    stack.push_back(f);
  };
  I.seen.Insert(root.hash);
  bool solved = root.HomeCount() == 52;
  if (!solved) pushFrame(root, Mv{});
  while (!solved && !stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.end) {
      // Deeper frames have already removed their entries, so this frame's children are the tail of
      // the vector.
      kids.resize(f.begin);
      stack.pop_back();
      continue;
    }
    // The cursor must advance through the reference, before pushFrame can reallocate the stack and
    // leave f dangling.
    const Mv m = kids[f.next++].mv;
    Pos child = f.pos;
    Apply(child, m);
    AutoPlay(child, nullptr);
    // Positions are marked when entered, not when listed, so a child listed earlier may have been
    // reached by another path since.
    if (!I.seen.Insert(child.hash)) continue;
    if (child.HomeCount() == 52) {
      // The winning frame needs no children; it is pushed so that MovesAlong finds the last move.
      stack.push_back(Frame{child, 0, 0, 0, m});
      solved = true;
      break;
    }
    if (OutOfBudget(++res.nodes, cfg)) {
      res.status = Status::GaveUp;
      res.stored = I.seen.Count();
      return res;
    }
    pushFrame(child, m);
  }
  res.stored = I.seen.Count();
  if (!solved) {
    // The stack ran empty within the budget, so no listed move is left untried.
    res.status = Status::Unsolvable;
    return res;
  }
  res.status = Status::Solved;
  res.moves = MovesAlong(root0, stack, true);
  return res;
}

SearchResult Searcher::Exhaustive(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  I.seen128.Reset();
  struct Frame {
    Pos pos;
    // Kept beside the position, which carries only the first hash; together they form the 128-bit
    // key.
    uint64_t hash2;
    uint32_t begin, end, next;
    Mv via;
  };
  std::vector<Frame> stack;
  std::vector<Mv> moveStack;
  Pos root = root0;
  // A safe card is one never needed again in the tableau, which fails once cards may come back
  // from the foundations. Without returns, this also gives AutoPlayAfter the fully played start it
  // expects.
  if (!cfg.returns) AutoPlay(root, nullptr);
  Mv buf[kMaxMoves];
  auto pushFrame = [&](const Pos& p, uint64_t hash2, Mv via) {
    // No cell moves are pruned here, since a skipped move could hide the only solution.
    const int n = GenMoves(p, cfg.freeCells, buf, false, nullptr, cfg.returns);
    Frame f{p, hash2, static_cast<uint32_t>(moveStack.size()), 0, 0, via};
    moveStack.insert(moveStack.end(), buf, buf + n);
    f.end = static_cast<uint32_t>(moveStack.size());
    f.next = f.begin;
    stack.push_back(f);
  };
  const uint64_t rootHash2 = FullHash2(root);
  I.seen128.Insert(root.hash, rootHash2);
  pushFrame(root, rootHash2, Mv{});
  bool solved = root.HomeCount() == 52;
  while (!solved && !stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.end) {
      moveStack.resize(f.begin);
      stack.pop_back();
      continue;
    }
    const Mv m = moveStack[f.next++];
    Pos child = f.pos;
    // The second hash changes by one term too, unless cards went home by themselves.
    uint64_t hash2 = f.hash2 ^ MoveHashDelta(f.pos, m, kZ.z2);
    Apply(child, m);
    if (!cfg.returns) {
      // Counted after the move itself, whose term the delta already covers. If a move takes the
      // count from 20 to 21 and automatic play makes it 22, the second hash is computed afresh.
      const int home = child.HomeCount();
      AutoPlayAfter(child, m);
      if (child.HomeCount() != home) hash2 = FullHash2(child);
    }
    if (!I.seen128.Insert(child.hash, hash2)) continue;
    if (OutOfBudget(++res.nodes, cfg)) {
      res.status = Status::GaveUp;
      res.stored = I.seen128.Count();
      I.seen128.Release();
      return res;
    }
    pushFrame(child, hash2, m);
    // Tested after the push, so the winning move is on the stack for MovesAlong.
    if (child.HomeCount() == 52) solved = true;
  }
  res.stored = I.seen128.Count();
  if (solved) {
    res.status = Status::Solved;
    // The replay must use the same automatic play as the search, or the stored moves would not fit
    // the positions.
    res.moves = MovesAlong(root0, stack, !cfg.returns);
  } else {
    res.status = Status::Unsolvable;
  }
  I.seen128.Release();
  return res;
}

}  // namespace solver::engine
