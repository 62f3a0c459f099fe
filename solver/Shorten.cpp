// Shortening a found solution: cut the detours a search leaves in its move list.
//
// The positions along the solution are indexed by their canonical hash. From each position we
// look a move or two ahead; when that lands on a position the solution reaches only later (or
// the position itself comes back later), the moves in between are dropped. This removes moves
// that undo each other, a card moved twice in a row, loops, and longer detours alike. Positions
// are matched up to the order of columns and free cells, and the rest of the solution is then
// renamed to the columns and cells of the table actually reached.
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

// Whether the game accepts m on p (engine locations; see Solver.h for the rules).
bool Legal(const Pos& p, const int* start, Mv m, int freeCells) {
  int occupied = 0, emptyCols = 0;
  for (int j = 0; j < 4; ++j) occupied += p.cell[j] != 0;
  for (int c = 0; c < 8; ++c) emptyCols += p.len[c] == 0;
  C8 x;
  if (m.src < kCellLoc) {
    const int l = p.len[m.src];
    if (m.count < 1 || m.count > l || RunLen(p, start[m.src], l) < m.count) return false;
    if (m.count > 1 + std::max(0, freeCells - occupied) + emptyCols) return false;
    x = p.card[start[m.src] + l - m.count];
  } else if (m.src < kHomeLoc) {
    x = p.cell[m.src - kCellLoc];
    if (!x || m.count != 1) return false;
  } else {
    const int su = m.src - kHomeLoc;
    if (!p.home[su] || m.count != 1) return false;
    x = MakeC8(su, p.home[su]);
  }
  if (m.dst == m.src) return false;
  if (m.dst < kCellLoc) {
    const int l = p.len[m.dst];
    return !l || Stacks(p.card[start[m.dst] + l - 1], x);
  }
  if (m.dst < kHomeLoc) return m.count == 1 && !p.cell[m.dst - kCellLoc] && (m.src >= kCellLoc && m.src < kHomeLoc ? true : occupied < freeCells);
  return m.count == 1 && m.dst - kHomeLoc == Suit(x) && p.home[Suit(x)] == Rank(x) - 1;
}

// Replays moves[from, to) from p when every one is legal.
bool ReplayLegal(Pos& p, const Mv* moves, size_t n, int freeCells) {
  int start[8];
  for (size_t i = 0; i < n; ++i) {
    Starts(p, start);
    if (!Legal(p, start, moves[i], freeCells)) return false;
    Apply(p, moves[i]);
  }
  return true;
}

bool Same(const Pos& a, const Pos& b) {
  return a.hash == b.hash && std::memcmp(a.card, b.card, sizeof a.card) == 0 && std::memcmp(a.len, b.len, 8) == 0 &&
         std::memcmp(a.cell, b.cell, 4) == 0 && std::memcmp(a.home, b.home, 4) == 0;
}

// The card a move lifts (the lowest of a run).
C8 Lifted(const Pos& p, Mv m) {
  if (m.src < kCellLoc) return p.card[p.Start(m.src) + p.len[m.src] - m.count];
  if (m.src < kHomeLoc) return p.cell[m.src - kCellLoc];
  return MakeC8(m.src - kHomeLoc, p.home[m.src - kHomeLoc]);
}

// A card (or run) moved from s to d and later, unchanged, from d on to e: one move s -> e
// instead, played at the later time or at the earlier one, when the moves in between still
// hold. Both moves go when e is s again.
bool MergePass(const Pos& root, std::vector<Mv>& moves, int freeCells) {
  bool changed = false;
  std::vector<Pos> path;
  auto rebuild = [&](size_t from) {
    path.resize(from + 1);
    for (size_t i = from; i < moves.size(); ++i) {
      Pos p = path[i];
      Apply(p, moves[i]);
      path.push_back(p);
    }
  };
  path.push_back(root);
  rebuild(0);
  std::vector<Mv> trial;
  for (size_t k = 0; k < moves.size(); ++k) {
    const Mv mk = moves[k];
    if (mk.dst >= kHomeLoc) continue;
    const C8 x = Lifted(path[k], mk);
    // The next move from or onto where mk put x.
    size_t l = k + 1;
    for (; l < moves.size() && l < k + 40; ++l) {
      const Mv m = moves[l];
      if (m.src == mk.dst || m.dst == mk.dst) break;
    }
    if (l >= moves.size() || l >= k + 40) continue;
    const Mv ml = moves[l];
    if (ml.src != mk.dst || ml.count != mk.count || Lifted(path[l], ml) != x) continue;
    const Mv merged{mk.src, ml.dst, mk.count, 0};
    const bool drop = merged.src == merged.dst;
    for (int when = 0; when < (drop ? 1 : 2); ++when) {
      trial.clear();
      if (when == 1) trial.push_back(merged);
      trial.insert(trial.end(), moves.begin() + k + 1, moves.begin() + l);
      if (when == 0 && !drop) trial.push_back(merged);
      Pos p = path[k];
      if (!ReplayLegal(p, trial.data(), trial.size(), freeCells)) continue;
      if (!Same(p, path[l + 1])) continue;
      moves.erase(moves.begin() + k, moves.begin() + l + 1);
      moves.insert(moves.begin() + k, trial.begin(), trial.end());
      // The stretch ends on the same position as before, so only its own positions change.
      path.erase(path.begin() + k + 1, path.begin() + l + 2);
      path.insert(path.begin() + k + 1, trial.size(), path[k]);
      for (size_t i = 0; i < trial.size(); ++i) {
        path[k + 1 + i] = path[k + i];
        Apply(path[k + 1 + i], trial[i]);
      }
      changed = true;
      if (k > 0) k -= 1;  // the shorter stretch may merge again
      break;
    }
  }
  return changed;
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
    for (int round = 0; round < 4 && MergePass(root, moves, freeCells); ++round) {
    }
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
