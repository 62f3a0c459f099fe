// Shortening a found solution: cut the detours a search leaves in its move list.
//
// The positions along the solution are indexed by their canonical hash. Every solution has its
// cards moved fewer times where it can (Rerouter: a card goes straight to where it goes next,
// and the moves that needed it out of the way wait). Long ones also look a move or two ahead
// from each position; when that lands on a position the solution reaches only later (or the
// position itself comes back later), the moves in between are dropped. Positions are matched
// up to the order of columns and free cells, and the rest of the solution is then renamed to
// the columns and cells of the table actually reached.
#include <algorithm>
#include <cstring>
#include <vector>

#include "solver/Engine.h"
#include "solver/Moves.h"
#include "solver/Position.h"

namespace solver::engine {
namespace {

// The last index of each hash along the solution (open addressing; 0 = empty slot).
class LastIndex {
 public:
  void Build(const std::vector<Pos>& path) {
    size_t n = 64;
    while (n < path.size() * 2) n <<= 1;
    keys_.assign(n, 0);
    vals_.assign(n, 0);
    mask_ = n - 1;
    for (size_t k = 0; k < path.size(); ++k) {
      const uint64_t h = path[k].hash | 1;
      size_t i = Slot(h);
      while (keys_[i] && keys_[i] != h) i = (i + 1) & mask_;
      keys_[i] = h;
      vals_[i] = static_cast<uint32_t>(k);
    }
  }
  // -1 when absent.
  int Find(uint64_t h) const {
    h |= 1;
    for (size_t i = Slot(h); keys_[i]; i = (i + 1) & mask_)
      if (keys_[i] == h) return static_cast<int>(vals_[i]);
    return -1;
  }

 private:
  size_t Slot(uint64_t h) const { return (h * 0x9E3779B97F4A7C15ull) >> 40 & mask_; }
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> vals_;
  size_t mask_ = 0;
};

// How the columns and free cells of a solution position map onto those of the table reached.
struct Renaming {
  uint8_t col[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  uint8_t cell[4] = {0, 1, 2, 3};

  Mv Of(Mv m) const {
    auto loc = [&](uint8_t l) -> uint8_t {
      if (l < kCellLoc) return col[l];
      if (l < kHomeLoc) return static_cast<uint8_t>(kCellLoc + cell[l - kCellLoc]);
      return l;
    };
    return Mv{loc(m.src), loc(m.dst), m.count, 0};
  }
};

// True when `have` is `want` with its columns and free cells in some order; r then maps
// want's columns and cells to have's.
bool Match(const Pos& want, const Pos& have, Renaming& r) {
  if (std::memcmp(want.home, have.home, 4) != 0) return false;
  int ws[8], hs[8];
  for (int c = 0, a = 0, b = 0; c < 8; ++c) {
    ws[c] = a, hs[c] = b;
    a += want.len[c], b += have.len[c];
  }
  bool used[8] = {};
  for (int c = 0; c < 8; ++c) {
    if (!want.len[c]) continue;
    int found = -1;
    for (int d = 0; d < 8 && found < 0; ++d)
      if (!used[d] && have.len[d] == want.len[c] && have.card[hs[d]] == want.card[ws[c]]) found = d;
    if (found < 0 || std::memcmp(want.card + ws[c], have.card + hs[found], want.len[c]) != 0) return false;
    used[found] = true;
    r.col[c] = static_cast<uint8_t>(found);
  }
  for (int c = 0; c < 8; ++c) {
    if (want.len[c]) continue;
    int d = 0;
    while (d < 8 && (used[d] || have.len[d])) ++d;
    if (d == 8) return false;
    used[d] = true;
    r.col[c] = static_cast<uint8_t>(d);
  }
  bool usedCell[4] = {};
  for (int pass = 0; pass < 2; ++pass)  // cards first, then the empty cells
    for (int j = 0; j < 4; ++j) {
      if ((want.cell[j] != 0) != (pass == 0)) continue;
      int k = 0;
      while (k < 4 && (usedCell[k] || have.cell[k] != want.cell[j])) ++k;
      if (k == 4) return false;
      usedCell[k] = true;
      r.cell[j] = static_cast<uint8_t>(k);
    }
  return true;
}

// The hash of p after m, without building it: a move changes what lies under one card only.
uint64_t ChildHash(const Pos& p, const int* start, Mv m) {
  C8 x;
  int under;
  if (m.src < kCellLoc) {
    const int l = p.len[m.src];
    x = p.card[start[m.src] + l - m.count];
    under = UnderAt(p, start[m.src], l - m.count);
  } else if (m.src < kHomeLoc) {
    x = p.cell[m.src - kCellLoc];
    under = kUnderCell;
  } else {
    x = MakeC8(m.src - kHomeLoc, p.home[m.src - kHomeLoc]);
    under = kUnderHome;
  }
  int now;
  if (m.dst < kCellLoc) now = p.len[m.dst] ? p.card[start[m.dst] + p.len[m.dst] - 1] : kUnderBottom;
  else if (m.dst < kHomeLoc) now = kUnderCell;
  else now = kUnderHome;
  return p.hash ^ Z(x, under) ^ Z(x, now);
}

void Starts(const Pos& p, int* start) {
  for (int c = 0, s = 0; c < 8; ++c) start[c] = s, s += p.len[c];
}

// One pass over the solution; `lookahead` 1 or 2 moves. Returns the shorter move list.
std::vector<Mv> Pass(const Pos& root, const std::vector<Mv>& moves, int freeCells, int lookahead) {
  std::vector<Pos> path;
  path.reserve(moves.size() + 1);
  path.push_back(root);
  for (Mv m : moves) {
    Pos p = path.back();
    Apply(p, m);
    path.push_back(p);
  }
  LastIndex last;
  last.Build(path);
  const int n = static_cast<int>(moves.size());
  std::vector<Mv> out;
  out.reserve(moves.size());
  Pos cur = root;
  Renaming ren;
  Mv buf[kMaxMoves], buf2[kMaxMoves];
  int start[8], start2[8];
  int i = 0;
  while (i < n) {
    // The position itself comes back later: skip the loop.
    if (const int j = last.Find(cur.hash); j > i) {
      Renaming r;
      if (Match(path[j], cur, r)) {
        ren = r;
        i = j;
        continue;
      }
    }
    // A move (or two) that reaches a later position than the solution's own moves do.
    int bestJ = i + 1, bestLen = 1;
    Mv best[2] = {ren.Of(moves[i]), {}};
    Starts(cur, start);
    const int k = GenMoves(cur, freeCells, buf, false, nullptr, true);
    for (int a = 0; a < k; ++a) {
      const int j = last.Find(ChildHash(cur, start, buf[a]));
      if (j > bestJ) bestJ = j, bestLen = 1, best[0] = buf[a];
    }
    if (lookahead >= 2) {
      for (int a = 0; a < k; ++a) {
        Pos mid = cur;
        Apply(mid, buf[a]);
        Starts(mid, start2);
        const int k2 = GenMoves(mid, freeCells, buf2, false, nullptr, true);
        for (int b = 0; b < k2; ++b) {
          const int j = last.Find(ChildHash(mid, start2, buf2[b]));
          if (j - 2 > bestJ - bestLen) bestJ = j, bestLen = 2, best[0] = buf[a], best[1] = buf2[b];
        }
      }
    }
    if (bestJ > i + bestLen) {
      Pos next = cur;
      for (int s = 0; s < bestLen; ++s) Apply(next, best[s]);
      Renaming r;
      if (Match(path[bestJ], next, r)) {
        out.insert(out.end(), best, best + bestLen);
        cur = next;
        ren = r;
        i = bestJ;
        continue;
      }
    }
    const Mv m = ren.Of(moves[i]);
    Apply(cur, m);
    out.push_back(m);
    ++i;
  }
  return out;
}

// The card a move lifts (the lowest of a run).
C8 Lifted(const Pos& p, Mv m) {
  if (m.src < kCellLoc) return p.card[p.Start(m.src) + p.len[m.src] - m.count];
  if (m.src < kHomeLoc) return p.cell[m.src - kCellLoc];
  return MakeC8(m.src - kHomeLoc, p.home[m.src - kHomeLoc]);
}

// A move told by its card rather than by its piles: the card lifted (with all that lies on it)
// and where it goes. Played on another table it finds its card and its target there, so the
// rest of a solution still reads as the same plan after one of its moves changed.
enum : uint8_t { kToHome, kToCell, kToEmpty, kOnto };
struct Step {
  C8 card;
  uint8_t to;
  C8 onto;  // kOnto: the column top it goes on
};

Step Describe(const Pos& p, Mv m) {
  const C8 x = Lifted(p, m);
  if (m.dst >= kHomeLoc) return {x, kToHome, 0};
  if (m.dst >= kCellLoc) return {x, kToCell, 0};
  if (!p.len[m.dst]) return {x, kToEmpty, 0};
  return {x, kOnto, p.card[p.Start(m.dst) + p.len[m.dst] - 1]};
}

// The move that plays step s on p, when the game accepts it there (see Solver.h for the rules).
// A target that is not there is the common failure, so it is looked for first.
[[gnu::always_inline]] inline bool Resolve(const Pos& p, const int* start, Step s, int freeCells, Mv& m) {
  const C8 x = s.card;
  int dst = -1;
  switch (s.to) {
    case kToHome:
      if (p.home[Suit(x)] != Rank(x) - 1) return false;
      dst = kHomeLoc + Suit(x);
      break;
    case kToCell:
      for (int j = 0; j < 4 && dst < 0; ++j)
        if (!p.cell[j]) dst = kCellLoc + j;
      break;
    case kToEmpty:
      for (int c = 0; c < 8 && dst < 0; ++c)
        if (!p.len[c]) dst = c;
      break;
    default:
      for (int c = 0; c < 8 && dst < 0; ++c)
        if (p.len[c] && p.card[start[c] + p.len[c] - 1] == s.onto) dst = c;
  }
  if (dst < 0) return false;
  int src = -1, count = 1;
  for (int j = 0; j < 4; ++j)
    if (p.cell[j] == x) src = kCellLoc + j;
  if (src < 0) {
    const void* at = std::memchr(p.card, x, p.Total());
    if (!at) return false;  // on its foundation
    const int i = static_cast<int>(static_cast<const C8*>(at) - p.card);
    int c = 0;
    while (i >= start[c] + p.len[c]) ++c;
    src = c;
    count = start[c] + p.len[c] - i;
  }
  if (src == dst) return false;
  if (count > 1) {  // a run: only to a column, ordered, and no longer than the game allows
    if (dst >= kCellLoc || RunLen(p, start[src], p.len[src]) < count) return false;
    int occupied = 0, emptyCols = 0;
    for (int j = 0; j < 4; ++j) occupied += p.cell[j] != 0;
    for (int c = 0; c < 8; ++c) emptyCols += p.len[c] == 0;
    if (count > 1 + std::max(0, freeCells - occupied) + emptyCols) return false;
  } else if (dst >= kCellLoc && dst < kHomeLoc && src < kCellLoc) {
    int occupied = 0;
    for (int j = 0; j < 4; ++j) occupied += p.cell[j] != 0;
    if (occupied >= freeCells) return false;
  }
  m = Mv{static_cast<uint8_t>(src), static_cast<uint8_t>(dst), static_cast<uint8_t>(count), 0};
  return true;
}

// Moving each card fewer times. A card the solution moves on from where it put it (parked in
// a free cell and later put on a column, put on a card and later sent home, a run put in an
// empty column and later on a card) goes straight to where it goes next, at the first moment
// the game allows; the moves that needed it out of the way wait until it has gone. Each try
// replays the solution card by card from the changed move until it reaches a table of the
// solution again (canonical hash: the order of columns and cells does not matter), or the end.
class Rerouter {
 public:
  Rerouter(const Pos& root, const std::vector<Mv>& moves, int freeCells) : freeCells_(freeCells) {
    path_.reserve(moves.size() + 1);
    path_.push_back(root);
    steps_.reserve(moves.size());
    for (Mv m : moves) {
      steps_.push_back(Describe(path_.back(), m));
      Pos p = path_.back();
      Apply(p, m);
      path_.push_back(p);
    }
    retry_.assign(steps_.size(), 1);
    last_.Build(path_);
  }

  // True when some try shortened the solution. Only moves whose tries may have changed since
  // they were last made are tried again: those in or shortly before a stretch that changed.
  bool Pass() {
    bool changed = false;
    for (size_t i = 0; i < steps_.size(); ++i) {
      if (!retry_[i] || steps_[i].to == kToHome) continue;
      retry_[i] = 0;
      // The card's next move; one parked for long rarely finds its way in time, and the try
      // would be long.
      const size_t end = std::min(steps_.size(), i + kReach + 1);
      size_t j = i + 1;
      while (j < end && steps_[j].card != steps_[i].card) ++j;
      if (j >= end) continue;
      if (Try(i, j)) {
        changed = true;
        --i;  // the same place again (wraps round to 0 at the start)
      }
    }
    return changed;
  }

  // The engine moves; false when the solution does not replay (a false match of hashes).
  bool Moves(std::vector<Mv>& out) const {
    Pos p = path_[0];
    int start[8];
    out.clear();
    for (Step s : steps_) {
      Starts(p, start);
      Mv m;
      if (!Resolve(p, start, s, freeCells_, m)) return false;
      Apply(p, m);
      out.push_back(m);
    }
    return p.HomeCount() == 52;
  }

 private:
  static constexpr size_t kReach = 24;    // moves from step i to step j
  static constexpr size_t kWaiting = 12;  // moves that may wait for the card to leave
  static constexpr size_t kBack = 12;     // moves before a changed stretch tried again

  // Replays from path_[i] without step i, playing step j at the first moment it is legal and
  // not again at j; keeps the result when it is shorter.
  bool Try(size_t i, size_t j) {
    const size_t n = steps_.size();
    Pos p = path_[i];
    int start[8];
    trial_.clear();
    waiting_.clear();
    bool pending = true;
    size_t k = i + 1;
    while (true) {
      Starts(p, start);
      Mv m;
      if (pending && Resolve(p, start, steps_[j], freeCells_, m)) {
        pending = false;
        trial_.push_back(steps_[j]);
        Apply(p, m);
        for (Step d : waiting_) {  // in their order
          Starts(p, start);
          if (!Resolve(p, start, d, freeCells_, m)) return false;
          trial_.push_back(d);
          Apply(p, m);
        }
      } else {
        if (k == j) {
          if (pending) return false;  // it could not go there in time
          ++k;
        }
        if (k >= n) break;
        if (!Resolve(p, start, steps_[k], freeCells_, m)) {
          if (!pending || waiting_.size() >= kWaiting) return false;
          waiting_.push_back(steps_[k++]);
          continue;
        }
        trial_.push_back(steps_[k++]);
        Apply(p, m);
      }
      if (i + trial_.size() + 1 >= n) return false;  // no shorter
      const int back = last_.Find(p.hash);
      if (back > static_cast<int>(i + trial_.size())) {
        k = static_cast<size_t>(back);
        break;
      }
    }
    if (k >= n && p.HomeCount() != 52) return false;
    // The tables of the tried moves replace those of the moves they stand for; the ones after
    // the table reached again stay (the same up to the order of columns and cells).
    std::vector<Pos> path(path_.begin(), path_.begin() + i + 1);
    Pos q = path_[i];
    for (Step st : trial_) {
      Starts(q, start);
      Mv m;
      Resolve(q, start, st, freeCells_, m);
      Apply(q, m);
      path.push_back(q);
    }
    path.insert(path.end(), path_.begin() + k + 1, path_.end());
    path_.swap(path);
    std::vector<Step> steps(steps_.begin(), steps_.begin() + i);
    steps.insert(steps.end(), trial_.begin(), trial_.end());
    steps.insert(steps.end(), steps_.begin() + k, steps_.end());
    steps_.swap(steps);
    std::vector<uint8_t> retry(retry_.begin(), retry_.begin() + i);
    retry.insert(retry.end(), trial_.size(), 1);
    retry.insert(retry.end(), retry_.begin() + k, retry_.end());
    std::fill(retry.begin() + (i > kBack ? i - kBack : 0), retry.begin() + i, 1);
    retry_.swap(retry);
    last_.Build(path_);
    return true;
  }

  int freeCells_;
  std::vector<Pos> path_;  // path_[k]: the table before steps_[k]
  std::vector<Step> steps_, trial_, waiting_;
  std::vector<uint8_t> retry_;  // the moves to try (again)
  LastIndex last_;
};

// Two rounds: a second one finds the little the first one opened up.
std::vector<Mv> Reroute(const Pos& root, std::vector<Mv> moves, int freeCells) {
  for (Mv m : moves)
    if (m.src >= kHomeLoc) return moves;  // cards taken back from the foundations: left as found
  Rerouter r(root, moves, freeCells);
  bool changed = false;
  for (int round = 0; round < 2 && r.Pass(); ++round) changed = true;
  std::vector<Mv> out;
  if (!changed || !r.Moves(out)) return moves;
  return out;
}

}  // namespace

std::vector<Mv> Shorten(const Pos& root, std::vector<Mv> moves, int freeCells, int lookahead) {
  // Each kind of cut can open the way for another: go round until none shortens it.
  for (size_t before = moves.size() + 1; moves.size() < before;) {
    before = moves.size();
    // Shortcuts first: they cut the loops of a very long solution at linear cost.
    auto shortcuts = [&](int depth) {
      for (int round = 0; round < 8; ++round) {
        std::vector<Mv> shorter = Pass(root, moves, freeCells, depth);
        const bool same = shorter.size() == moves.size();
        moves.swap(shorter);
        if (same) break;
      }
    };
    if (lookahead) shortcuts(1);
    moves = Reroute(root, std::move(moves), freeCells);
    for (int depth = 1; depth <= lookahead; ++depth)
      for (int round = 0; round < 4; ++round) {
        std::vector<Mv> shorter = Pass(root, moves, freeCells, depth);
        const bool same = shorter.size() == moves.size();
        moves.swap(shorter);
        if (same) break;
      }
    if (!lookahead) break;
  }
  return moves;
}

}  // namespace solver::engine
