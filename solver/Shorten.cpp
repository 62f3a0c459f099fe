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
#include <iterator>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/Engine.h"
#include "solver/Moves.h"
#include "solver/Position.h"
#include "solver/ShortEnd.h"

namespace solver::engine {
namespace {

// The last index of each hash along the solution: buckets chained from the latest position to
// the earlier ones, so a build is one pass without probing and a look-up meets the last index
// first. Hashes that differ only in the lowest bit count as one.
class LastIndex {
 public:
  void Build(const std::vector<Pos>& path) {
    Build(path.size(), [&](size_t k) { return path[k].hash; });
  }
  // The positions 0..count-1, hashOf(k) the hash of position k.
  template <class HashOf>
  void Build(size_t count, HashOf hashOf) {
    size_t n = 64;
    while (n < count * 2) n <<= 1;
    head_.assign(n, kEnd);
    mask_ = n - 1;
    key_.resize(count);
    next_.resize(count);
    for (size_t k = 0; k < count; ++k) {
      const uint64_t h = hashOf(k) | 1;
      key_[k] = h;
      uint32_t& head = head_[Home(h)];
      next_[k] = head;
      head = static_cast<uint32_t>(k);
    }
  }
  // -1 when absent.
  int Find(uint64_t h) const {
    h |= 1;
    for (uint32_t k = head_[Home(h)]; k != kEnd; k = next_[k])
      if (key_[k] == h) return static_cast<int>(k);
    return -1;
  }

 private:
  static constexpr uint32_t kEnd = UINT32_MAX;
  size_t Home(uint64_t h) const { return (h * 0x9E3779B97F4A7C15ull) >> 40 & mask_; }
  std::vector<uint32_t> head_, next_;
  std::vector<uint64_t> key_;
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
uint64_t ChildHash(const Pos& p, Mv m) { return p.hash ^ MoveHashDelta(p, m, kZ.z); }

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
    const int k = GenMoves(cur, freeCells, buf, false, nullptr, true);
    for (int a = 0; a < k; ++a) {
      const int j = last.Find(ChildHash(cur, buf[a]));
      if (j > bestJ) bestJ = j, bestLen = 1, best[0] = buf[a];
    }
    if (lookahead >= 2) {
      for (int a = 0; a < k; ++a) {
        Pos mid = cur;
        Apply(mid, buf[a]);
        const int k2 = GenMoves(mid, freeCells, buf2, false, nullptr, true);
        for (int b = 0; b < k2; ++b) {
          const int j = last.Find(ChildHash(mid, buf2[b]));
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

// A move told by its card rather than by its piles: the card lifted (with all that lies on it)
// and where it goes. Played on another table it finds its card and its target there, so the
// rest of a solution still reads as the same plan after one of its moves changed.
enum : uint8_t { kToHome, kToCell, kToEmpty, kOnto };
struct Step {
  C8 card;
  uint8_t to;
  C8 onto;  // kOnto: the column top it goes on
};

// A table laid out for the replays of the Rerouter, which are mostly tries that fail within a
// few moves: each column in a row of its own and each card knowing where it lies, so finding a
// card and moving a run copy a few bytes. The columns keep their places, so a replay takes the
// same free cell or empty column as one on the packed position would.
struct Spread {
  uint8_t len[8];
  C8 cell[4];
  uint8_t home[4];
  uint64_t hash;
  // Where each card not on its foundation lies: its column, or kCellLoc + its free cell, in
  // the low byte; its place in the column in the high one. Stale for the cards gone home.
  uint16_t loc[56];
  C8 col[8][52];

  // A copy of what o holds: the columns' rows only as far as their cards go (a few wide
  // words: columns seldom hold more than 32 cards).
  void CopyFrom(const Spread& o) {
    std::memcpy(this, &o, offsetof(Spread, col));
    for (int c = 0; c < 8; ++c) {
      if (o.len[c] <= 32) std::memcpy(col[c], o.col[c], 32);
      else std::memcpy(col[c], o.col[c], sizeof col[c]);
    }
  }

  void From(const Pos& q) {
    for (int c = 0, s = 0; c < 8; ++c) {
      const int l = q.len[c];
      for (int t = 0; t < l; ++t) {
        const C8 y = q.card[s + t];
        col[c][t] = y;
        loc[y] = static_cast<uint16_t>(c | t << 8);
      }
      s += l;
    }
    std::memcpy(len, q.len, 8);
    std::memcpy(cell, q.cell, 4);
    std::memcpy(home, q.home, 4);
    for (int j = 0; j < 4; ++j)
      if (cell[j]) loc[cell[j]] = static_cast<uint16_t>(kCellLoc + j);
    hash = q.hash;
  }
  bool Home(C8 x) const { return home[Suit(x)] >= Rank(x); }
  int At(C8 x) const { return loc[x] & 0xff; }
  int Idx(C8 x) const { return loc[x] >> 8; }

  int HomeCount() const { return home[0] + home[1] + home[2] + home[3]; }

  // Move m told by its card (never one from a foundation).
  Step Describe(Mv m) const {
    const C8 x = m.src < kCellLoc ? col[m.src][len[m.src] - m.count] : cell[m.src - kCellLoc];
    if (m.dst >= kHomeLoc) return {x, kToHome, 0};
    if (m.dst >= kCellLoc) return {x, kToCell, 0};
    if (!len[m.dst]) return {x, kToEmpty, 0};
    return {x, kOnto, col[m.dst][len[m.dst] - 1]};
  }

  // The move that plays step s here, when the game accepts it (see Solver.h for the rules).
  // A target that is not there is the common failure, so it is looked for first.
  bool Resolve(Step s, int freeCells, Mv& m) const {
    const C8 x = s.card;
    int dst = -1;
    switch (s.to) {
      case kToHome: {  // the most common step: one card, from a cell or a column top
        if (home[Suit(x)] != Rank(x) - 1) return false;
        const int src = At(x);
        if (src < kCellLoc && Idx(x) + 1 != len[src]) return false;
        m = Mv{static_cast<uint8_t>(src), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1, 0};
        return true;
      }
      case kToCell:
        for (int j = 0; j < 4 && dst < 0; ++j)
          if (!cell[j]) dst = kCellLoc + j;
        break;
      case kToEmpty:
        for (int c = 0; c < 8 && dst < 0; ++c)
          if (!len[c]) dst = c;
        break;
      default: {
        if (Home(s.onto)) return false;
        const int c = At(s.onto);
        if (c >= kCellLoc || Idx(s.onto) + 1 != len[c]) return false;
        dst = c;
      }
    }
    if (dst < 0) return false;
    if (Home(x)) return false;
    const int src = At(x);
    if (src == dst) return false;
    const int count = src < kCellLoc ? len[src] - Idx(x) : 1;
    if (count > 1) {  // a run: only to a column, ordered, and no longer than the game allows
      if (dst >= kCellLoc) return false;
      for (int t = Idx(x); t + 1 < len[src]; ++t)
        if (!Stacks(col[src][t], col[src][t + 1])) return false;
      int occupied = 0, emptyCols = 0;
      for (int j = 0; j < 4; ++j) occupied += cell[j] != 0;
      for (int c = 0; c < 8; ++c) emptyCols += len[c] == 0;
      if (count > 1 + std::max(0, freeCells - occupied) + emptyCols) return false;
    } else if (dst >= kCellLoc && dst < kHomeLoc && src < kCellLoc) {
      int occupied = 0;
      for (int j = 0; j < 4; ++j) occupied += cell[j] != 0;
      if (occupied >= freeCells) return false;
    }
    m = Mv{static_cast<uint8_t>(src), static_cast<uint8_t>(dst), static_cast<uint8_t>(count), 0};
    return true;
  }

  // Plays a move Resolve gave (never one from a foundation); the hash as Apply keeps it, or
  // left as it was when the caller knows the hashes of the tables it walks through.
  template <bool kHash = true>
  void Apply(Mv m) {
    C8 x;
    if (m.src < kCellLoc) {
      const int a = m.src, la = len[a], k = m.count;
      x = col[a][la - k];
      if constexpr (kHash) hash ^= Z(x, la > k ? col[a][la - k - 1] : kUnderBottom);
      len[a] = static_cast<uint8_t>(la - k);
      if (m.dst < kCellLoc) {
        const int b = m.dst, lb = len[b];
        if constexpr (kHash) hash ^= Z(x, lb ? col[b][lb - 1] : kUnderBottom);
        for (int t = 0; t < k; ++t) {
          const C8 y = col[a][la - k + t];
          col[b][lb + t] = y;
          loc[y] = static_cast<uint16_t>(b | (lb + t) << 8);
        }
        len[b] = static_cast<uint8_t>(lb + k);
        return;
      }
    } else {
      x = cell[m.src - kCellLoc];
      cell[m.src - kCellLoc] = 0;
      if constexpr (kHash) hash ^= Z(x, kUnderCell);
      if (m.dst < kCellLoc) {
        const int b = m.dst, lb = len[b];
        if constexpr (kHash) hash ^= Z(x, lb ? col[b][lb - 1] : kUnderBottom);
        col[b][lb] = x;
        loc[x] = static_cast<uint16_t>(b | lb << 8);
        len[b] = static_cast<uint8_t>(lb + 1);
        return;
      }
    }
    if (m.dst < kHomeLoc) {
      cell[m.dst - kCellLoc] = x;
      loc[x] = m.dst;
      if constexpr (kHash) hash ^= Z(x, kUnderCell);
    } else {
      home[Suit(x)]++;
      if constexpr (kHash) hash ^= Z(x, kUnderHome);
    }
  }
};

// Moving each card fewer times. A card the solution moves on from where it put it (parked in
// a free cell and later put on a column, put on a card and later sent home, a run put in an
// empty column and later on a card) goes straight to where it goes next, at the first moment
// the game allows; the moves that needed it out of the way wait until it has gone. Each try
// replays the solution card by card from the changed move until it reaches a table of the
// solution again (canonical hash: the order of columns and cells does not matter), or the end.
//
// Whether a step can be played, and the table it leads to up to the order of columns and
// cells, do not depend on which free cell or empty column took a card before: so only the
// hashes of the tables along the solution are kept, and a table walked along the steps gives
// each try its start. One per thread, its storage kept from solution to solution.
class Rerouter {
 public:
  // Only the moves from `from` on differ from a solution rerouted already: the moves whose
  // card's next move cannot lie that far on are not tried again.
  void Reset(const Pos& root, const std::vector<Mv>& moves, int freeCells, size_t from) {
    freeCells_ = freeCells;
    root_ = root;
    const size_t n = moves.size();
    rootTable_.From(root);
    Spread& p = walk_;
    p.CopyFrom(rootTable_);
    hash_.resize(n + 1);
    hash_[0] = p.hash;
    steps_.resize(n);
    mvs_ = moves;
    walkable_ = n;
    for (size_t k = 0; k < n; ++k) {
      steps_[k] = p.Describe(moves[k]);
      p.Apply(moves[k]);
      hash_[k + 1] = p.hash;
    }
    retry_.assign(n, 1);
    if (from > kReach) std::fill(retry_.begin(), retry_.begin() + static_cast<std::ptrdiff_t>(std::min(from - kReach, n)), 0);
    trial_.resize(n + kWaiting + 1);
    trialMv_.resize(n + kWaiting + 1);
    trialHash_.resize(n + kWaiting + 1);
    last_.Build(hash_.size(), [&](size_t k) { return hash_[k]; });
    Link();
  }

  // True when some try shortened the solution. Only moves whose tries may have changed since
  // they were last made are tried again: those in or shortly before a stretch that changed.
  // False too when the steps do not replay (a false match of hashes): Moves tells.
  bool Pass() {
    bool changed = false;
    walk_.CopyFrom(rootTable_);
    size_t& at = at_;
    at = 0;
    for (size_t i = 0; i < steps_.size(); ++i) {
      if (!retry_[i] || steps_[i].to == kToHome) continue;
      retry_[i] = 0;
      // The card's next move; one parked for long rarely finds its way in time, and the try
      // would be long.
      const size_t j = next_[i];
      if (j >= steps_.size() || j > i + kReach) continue;
      for (; at < i; ++at) {
        if (at == walkable_) {
          if (!walk_.Resolve(steps_[at], freeCells_, mvs_[at])) return changed;
          ++walkable_;
        }
        walk_.Apply<false>(mvs_[at]);
      }
      // Else straight to where it goes after that, when that is not far either.
      const size_t j2 = next_[j];
      if (Try(i, j) || (j2 < steps_.size() && j2 <= i + kReach && Try(i, j2, j))) {
        changed = true;
        Link();
        --i;  // the same place again (wraps round to 0 at the start)
      }
    }
    return changed;
  }

  // The engine moves; false when the solution does not replay (a false match of hashes).
  // The moves the last pass walked are known already: the rest are played on from its table.
  bool Moves(std::vector<Mv>& out) {
    Spread& p = walk_;
    out.assign(mvs_.begin(), mvs_.begin() + static_cast<std::ptrdiff_t>(at_));
    for (size_t k = at_; k < steps_.size(); ++k) {
      Mv m;
      if (!p.Resolve(steps_[k], freeCells_, m)) return false;
      p.Apply<false>(m);
      out.push_back(m);
    }
    return p.HomeCount() == 52;
  }

 private:
  static constexpr size_t kReach = 24;    // moves from step i to step j
  static constexpr size_t kWaiting = 24;  // moves that may wait for the card to leave
  static constexpr size_t kBack = 12;     // moves before a changed stretch tried again

  // next_[i]: the next step of the card of step i (steps_.size() when none); made anew whenever
  // the steps change.
  void Link() {
    const size_t n = steps_.size();
    uint32_t later[56];
    std::fill(std::begin(later), std::end(later), static_cast<uint32_t>(n));
    next_.resize(n);
    for (size_t i = n; i-- > 0;) {
      next_[i] = later[steps_[i].card];
      later[steps_[i].card] = static_cast<uint32_t>(i);
    }
  }

  // Replays from walk_ (the table before step i) without step i (nor step `skip`, one of the
  // card's steps before j), playing step j at the first moment it is legal and not again at j;
  // keeps the result when it is shorter.
  bool Try(size_t i, size_t j, size_t skip = SIZE_MAX) {
    const size_t n = steps_.size();
    Spread& p = trialTable_;
    p.CopyFrom(walk_);
    p.hash = hash_[i];
    // The try in plain arrays, sized in Reset for the longest one (no shorter than the steps
    // it stands for, and the waiting ones on top).
    Step* const ts = trial_.data();
    Mv* const tm = trialMv_.data();
    uint64_t* const th = trialHash_.data();
    size_t t = 0;
    Step waiting[kWaiting];
    size_t waits = 0;
    bool changed = true;  // the table changed since step j last failed to play on it
    auto play = [&](Step s, Mv m) {
      changed = true;
      ts[t] = s;
      tm[t] = m;
      p.Apply(m);
      th[t++] = p.hash;
    };
    bool pending = true;
    size_t k = i + 1;
    while (true) {
      Mv m;
      // A step left waiting changes nothing: step j need not be looked at again until one plays.
      if (pending && changed && p.Resolve(steps_[j], freeCells_, m)) {
        pending = false;
        play(steps_[j], m);
        for (size_t w = 0; w < waits; ++w) {  // in their order
          if (!p.Resolve(waiting[w], freeCells_, m)) return false;
          play(waiting[w], m);
        }
      } else {
        changed = false;
        if (k == skip) ++k;
        if (k == j) {
          if (pending) return false;  // it could not go there in time
          ++k;
        }
        if (k >= n) break;
        if (!p.Resolve(steps_[k], freeCells_, m)) {
          if (!pending || waits >= kWaiting) return false;
          waiting[waits++] = steps_[k++];
          continue;
        }
        play(steps_[k++], m);
      }
      if (i + t + 1 >= n) return false;  // no shorter
      const int back = last_.Find(p.hash);
      if (back > static_cast<int>(i + t)) {
        k = static_cast<size_t>(back);
        break;
      }
    }
    if (k >= n && p.HomeCount() != 52) return false;
    // The tried moves replace the ones they stand for (fewer: the try is shorter); the ones
    // from the table reached again on stay.
    auto at = [](auto& v, size_t x) { return v.begin() + static_cast<std::ptrdiff_t>(x); };
    std::copy(th, th + t, at(hash_, i + 1));
    hash_.erase(at(hash_, i + 1 + t), at(hash_, k + 1));
    std::copy(ts, ts + t, at(steps_, i));
    steps_.erase(at(steps_, i + t), at(steps_, k));
    std::copy(tm, tm + t, at(mvs_, i));
    mvs_.erase(at(mvs_, i + t), at(mvs_, k));
    walkable_ = i + t;  // the moves after it were played on a table of another layout
    retry_.erase(at(retry_, i + t), at(retry_, k));
    std::fill(at(retry_, i > kBack ? i - kBack : 0), at(retry_, i + t), 1);
    last_.Build(hash_.size(), [&](size_t x) { return hash_[x]; });
    return true;
  }

  int freeCells_ = 4;
  Pos root_;
  std::vector<uint64_t> hash_;  // hash_[k]: of the table before steps_[k]
  std::vector<Step> steps_, trial_;
  std::vector<uint64_t> trialHash_;  // of the tables after the steps of trial_
  // mvs_[k] plays steps_[k] on the table walk_ reaches, for k < walkable_.
  std::vector<Mv> mvs_, trialMv_;
  size_t walkable_ = 0;
  size_t at_ = 0;  // walk_ is the table before steps_[at_] (at_ <= walkable_)
  std::vector<uint8_t> retry_;  // the moves to try (again)
  std::vector<uint32_t> next_;
  LastIndex last_;
  Spread rootTable_, walk_, trialTable_;  // rootTable_: root_, laid out once
};

// Two rounds: a second one finds the little the first one opened up. `from`: see Reset.
std::vector<Mv> Reroute(const Pos& root, std::vector<Mv> moves, int freeCells, size_t from = 0) {
  for (Mv m : moves)
    if (m.src >= kHomeLoc) return moves;  // cards taken back from the foundations: left as found
  thread_local Rerouter r;
  thread_local std::vector<Mv> out;
  r.Reset(root, moves, freeCells, from);
  bool changed = false;
  for (int round = 0; round < 2 && r.Pass(); ++round) changed = true;
  if (changed && r.Moves(out)) moves.assign(out.begin(), out.end());
  return moves;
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
  // Last, as the other cuts leave the end of the solution as the search found it; a new
  // ending often lets the cards before it take shorter ways too.
  thread_local std::vector<Mv> found;
  found = moves;
  ShortenEnd(root, moves, freeCells);
  if (moves.size() < found.size()) {
    size_t same = 0;
    while (same < moves.size() && moves[same].src == found[same].src && moves[same].dst == found[same].dst &&
           moves[same].count == found[same].count)
      ++same;
    moves = Reroute(root, std::move(moves), freeCells, same);
  }
  return moves;
}

}  // namespace solver::engine
