// The search engine: packed positions, canonical Zobrist hashing, move generation under this
// game's rules, safe automatic foundation moves, best-first search and exhaustive search.
//
// Canonical hash: a position is fully described, whatever the order of its columns and free
// cells, by saying for every card what lies under it: another card, the bottom of a column, a
// free cell or its foundation. The hash is the XOR of Z[card][under] over the cards, so it is
// the same for positions that differ only by the order of columns or free cells, and a move of
// a whole run changes one term only (the run's lowest card gets a new "under").
#include "solver/Engine.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <string>

namespace solver::engine {
namespace {

constexpr int kUnderBottom = 0, kUnderCell = 1, kUnderHome = 2;  // cards are 4..55

struct Zobrist {
  uint64_t z[56][56];
  uint64_t z2[56][56];
  Zobrist() {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    auto next = [&s]() {
      uint64_t x = (s += 0x9E3779B97F4A7C15ull);
      x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
      x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
      return x ^ (x >> 31);
    };
    for (auto& row : z)
      for (auto& v : row) v = next();
    for (auto& row : z2)
      for (auto& v : row) v = next();
  }
};
const Zobrist kZ;

inline uint64_t Z(int card, int under) { return kZ.z[card][under]; }

}  // namespace

uint64_t FullHash(const Pos& p) {
  uint64_t h = 0;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < p.len[c]; ++i) h ^= Z(p.card[s + i], i ? p.card[s + i - 1] : kUnderBottom);
    s += p.len[c];
  }
  for (int j = 0; j < 4; ++j)
    if (p.cell[j]) h ^= Z(p.cell[j], kUnderCell);
  for (int su = 0; su < 4; ++su)
    for (int r = 1; r <= p.home[su]; ++r) h ^= Z(MakeC8(su, r), kUnderHome);
  return h;
}

Pos FromTable(const Table& t) {
  Pos p{};
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (Card k : t.columns[c]) p.card[s++] = MakeC8(k.suit, k.rank);
    p.len[c] = static_cast<uint8_t>(t.columns[c].size());
  }
  for (int j = 0; j < 4; ++j) p.cell[j] = t.freeCells[j] ? MakeC8(t.freeCells[j]->suit, t.freeCells[j]->rank) : 0;
  for (const auto& f : t.foundations)
    if (!f.empty()) p.home[f.back().suit] = f.back().rank;
  p.hash = FullHash(p);
  return p;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Position operations (hash kept up to date).

inline int UnderAt(const Pos& p, int start, int idx) { return idx ? p.card[start + idx - 1] : kUnderBottom; }

// Moves the top k cards of column a onto column b.
inline void ColToCol(Pos& p, int a, int b, int k) {
  const int sa = p.Start(a), la = p.len[a];
  const int sb = p.Start(b), lb = p.len[b];
  const int x = p.card[sa + la - k];
  p.hash ^= Z(x, UnderAt(p, sa, la - k)) ^ Z(x, lb ? p.card[sb + lb - 1] : kUnderBottom);
  C8 tmp[52];
  std::memcpy(tmp, p.card + sa + la - k, k);
  const int total = p.Total();
  // Remove from a.
  const int endA = sa + la;
  std::memmove(p.card + endA - k, p.card + endA, total - endA);
  p.len[a] = static_cast<uint8_t>(la - k);
  // Insert at the end of b.
  const int endB = (b > a ? sb - k : sb) + lb;
  std::memmove(p.card + endB + k, p.card + endB, (total - k) - endB);
  std::memcpy(p.card + endB, tmp, k);
  p.len[b] = static_cast<uint8_t>(lb + k);
}

inline C8 PopCol(Pos& p, int a) {
  const int sa = p.Start(a), la = p.len[a];
  const C8 x = p.card[sa + la - 1];
  const int total = p.Total();
  std::memmove(p.card + sa + la - 1, p.card + sa + la, total - (sa + la));
  p.len[a] = static_cast<uint8_t>(la - 1);
  p.hash ^= Z(x, UnderAt(p, sa, la - 1));
  return x;  // caller adds the new "under" term
}

inline void PushCol(Pos& p, int b, C8 x) {
  const int sb = p.Start(b), lb = p.len[b];
  const int total = p.Total();
  const int endB = sb + lb;
  std::memmove(p.card + endB + 1, p.card + endB, total - endB);
  p.card[endB] = x;
  p.len[b] = static_cast<uint8_t>(lb + 1);
  p.hash ^= Z(x, lb ? p.card[endB - 1] : kUnderBottom);
}

inline void Apply(Pos& p, Mv m) {
  if (m.src < 8) {
    if (m.dst < 8) {
      ColToCol(p, m.src, m.dst, m.count);
      return;
    }
    const C8 x = PopCol(p, m.src);
    if (m.dst < kHomeLoc) {
      p.cell[m.dst - kCellLoc] = x;
      p.hash ^= Z(x, kUnderCell);
    } else {
      p.home[Suit(x)]++;
      p.hash ^= Z(x, kUnderHome);
    }
    return;
  }
  C8 x;
  if (m.src >= kHomeLoc) {  // a card taken back from its foundation
    const int su = m.src - kHomeLoc;
    x = MakeC8(su, p.home[su]);
    p.home[su]--;
    p.hash ^= Z(x, kUnderHome);
  } else {  // from a free cell
    x = p.cell[m.src - kCellLoc];
    p.cell[m.src - kCellLoc] = 0;
    p.hash ^= Z(x, kUnderCell);
  }
  if (m.dst < 8) {
    PushCol(p, m.dst, x);
  } else if (m.dst >= kHomeLoc) {
    p.home[Suit(x)]++;
    p.hash ^= Z(x, kUnderHome);
  } else {
    p.cell[m.dst - kCellLoc] = x;
    p.hash ^= Z(x, kUnderCell);
  }
}

// Safe to play home at once (never needed again in the tableau, taking cards back from the
// foundations aside): Aces and twos; otherwise when both cards of the other colour one rank
// lower are home already.
inline bool SafeHome(const Pos& p, C8 x) {
  const int r = Rank(x), s = Suit(x);
  if (p.home[s] != r - 1) return false;
  if (r <= 2) return true;
  const int o = Colour(x) ? 0 : 2;
  return p.home[o] >= r - 1 && p.home[o + 1] >= r - 1;
}

// Plays every safe card home; records the moves when `out` is given.
inline void AutoPlay(Pos& p, std::vector<Mv>* out) {
  bool again = true;
  while (again) {
    again = false;
    for (int j = 0; j < 4; ++j) {
      const C8 x = p.cell[j];
      if (x && SafeHome(p, x)) {
        Mv m{static_cast<uint8_t>(kCellLoc + j), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1};
        Apply(p, m);
        if (out) out->push_back(m);
        again = true;
      }
    }
    int s = 0;
    for (int c = 0; c < 8; ++c) {
      const int l = p.len[c];
      if (l) {
        const C8 x = p.card[s + l - 1];
        if (SafeHome(p, x)) {
          Mv m{static_cast<uint8_t>(c), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1};
          Apply(p, m);
          if (out) out->push_back(m);
          again = true;
          s += l - 1;
          continue;
        }
      }
      s += l;
    }
  }
}

// After a move from a fully auto-played position: only the card the move uncovered can have
// become safe, unless the move itself went home.
inline void AutoPlayAfter(Pos& p, Mv m, std::vector<Mv>* out = nullptr) {
  if (m.dst >= kHomeLoc) {
    AutoPlay(p, out);
  } else if (m.src < 8 && p.len[m.src]) {
    const C8 top = p.card[p.Start(m.src) + p.len[m.src] - 1];
    if (SafeHome(p, top)) AutoPlay(p, out);
  }
}

// ---------------------------------------------------------------------------------------------
// Move generation.

constexpr int kMaxMoves = 256;

// Length of the ordered run on top of a column (>= 1 for a non-empty column).
inline int RunLen(const Pos& p, int start, int len) {
  if (!len) return 0;
  int k = 1;
  while (k < len && Stacks(p.card[start + len - k - 1], p.card[start + len - k])) ++k;
  return k;
}

int GenMoves(const Pos& p, int freeCells, Mv* out, bool pruneCells = false, const uint8_t* runs = nullptr,
             bool returns = false) {
  int n = 0;
  int start[8], run[8];
  int emptyCols = 0, firstEmpty = -1;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    start[c] = s;
    run[c] = runs ? runs[c] : RunLen(p, s, p.len[c]);
    if (!p.len[c]) {
      ++emptyCols;
      if (firstEmpty < 0) firstEmpty = c;
    }
    s += p.len[c];
  }
  int occupied = 0, firstFreeCell = -1;
  for (int j = 0; j < 4; ++j) {
    if (p.cell[j]) ++occupied;
    else if (firstFreeCell < 0) firstFreeCell = j;
  }
  const int emptyCells = freeCells > occupied ? freeCells - occupied : 0;
  const int limit = 1 + emptyCells + emptyCols;

  auto add = [&](int src, int dst, int count) {
    out[n++] = Mv{static_cast<uint8_t>(src), static_cast<uint8_t>(dst), static_cast<uint8_t>(count)};
  };
  // 1. To the foundations (the safe ones were played already).
  for (int j = 0; j < 4; ++j)
    if (p.cell[j] && p.home[Suit(p.cell[j])] == Rank(p.cell[j]) - 1) add(kCellLoc + j, kHomeLoc + Suit(p.cell[j]), 1);
  for (int c = 0; c < 8; ++c)
    if (p.len[c]) {
      const C8 x = p.card[start[c] + p.len[c] - 1];
      if (p.home[Suit(x)] == Rank(x) - 1) add(c, kHomeLoc + Suit(x), 1);
    }
  // 2. Runs onto non-empty columns: for each card of a movable run, the (at most two)
  // columns topped by a card of the other colour one rank higher.
  int8_t topOwner[64];
  std::memset(topOwner, -1, sizeof topOwner);
  for (int b = 0; b < 8; ++b)
    if (p.len[b]) topOwner[p.card[start[b] + p.len[b] - 1]] = static_cast<int8_t>(b);
  for (int a = 0; a < 8; ++a) {
    const int l = p.len[a];
    if (!l) continue;
    const int maxK = std::min(run[a], limit);
    for (int k = 1; k <= maxK; ++k) {
      const C8 x = p.card[start[a] + l - k];
      const int r = Rank(x);
      if (r == 13) continue;
      const int o = Colour(x) ? 0 : 2;  // first suit of the other colour
      const int b1 = topOwner[MakeC8(o, r + 1)], b2 = topOwner[MakeC8(o + 1, r + 1)];
      if (b1 >= 0) add(a, b1, k);
      if (b2 >= 0) add(a, b2, k);
    }
  }
  for (int j = 0; j < 4; ++j) {
    const C8 x = p.cell[j];
    if (!x || Rank(x) == 13) continue;
    const int o = Colour(x) ? 0 : 2;
    const int b1 = topOwner[MakeC8(o, Rank(x) + 1)], b2 = topOwner[MakeC8(o + 1, Rank(x) + 1)];
    if (b1 >= 0) add(kCellLoc + j, b1, 1);
    if (b2 >= 0) add(kCellLoc + j, b2, 1);
  }
  // 3. To an empty column (all empty columns are alike: the first one).
  if (firstEmpty >= 0) {
    for (int a = 0; a < 8; ++a) {
      if (!p.len[a]) continue;
      int maxK = std::min(run[a], limit);
      if (maxK == p.len[a]) --maxK;  // moving a whole column to an empty one changes nothing
      for (int k = maxK; k >= 1; --k) add(a, firstEmpty, k);
    }
    for (int j = 0; j < 4; ++j)
      if (p.cell[j]) add(kCellLoc + j, firstEmpty, 1);
  }
  // 4. Column cards to a free cell.
  if (emptyCells > 0 && firstFreeCell >= 0) {
    for (int c = 0; c < 8; ++c) {
      const int l = p.len[c];
      if (!l) continue;
      if (pruneCells && l >= 2) {
        const C8 x = p.card[start[c] + l - 1], y = p.card[start[c] + l - 2];
        // Breaking an ordered run into a free cell only pays when the uncovered card can
        // move on at once (home or onto another column).
        if (Stacks(y, x) && p.home[Suit(y)] != Rank(y) - 1 && topOwner[MakeC8(Colour(y) ? 0 : 2, Rank(y) + 1)] < 0 &&
            topOwner[MakeC8(Colour(y) ? 1 : 3, Rank(y) + 1)] < 0)
          continue;
      }
      if (pruneCells) {
        const C8 x = p.card[start[c] + l - 1];
        if (Rank(x) < 13 && (topOwner[MakeC8(Colour(x) ? 0 : 2, Rank(x) + 1)] >= 0 ||
                             topOwner[MakeC8(Colour(x) ? 1 : 3, Rank(x) + 1)] >= 0))
          continue;
      }
      add(c, kCellLoc + firstFreeCell, 1);
    }
  }
  // 5. Foundation tops back to a column or a free cell (a move the game accepts).
  if (returns) {
    for (int su = 0; su < 4; ++su) {
      if (!p.home[su]) continue;
      const C8 x = MakeC8(su, p.home[su]);
      for (int b = 0; b < 8; ++b)
        if (p.len[b] && Stacks(p.card[start[b] + p.len[b] - 1], x)) add(kHomeLoc + su, b, 1);
      if (firstEmpty >= 0) add(kHomeLoc + su, firstEmpty, 1);
      if (emptyCells > 0 && firstFreeCell >= 0) add(kHomeLoc + su, kCellLoc + firstFreeCell, 1);
    }
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Heuristic (lower is better).

// One column's part of the heuristic (depends on the column and the foundations).
struct ColVal {
  int value;
  int blocked;
};

// A column given as two segments (its cards, then cards that would be added on top).
template <bool kSuitTerms>
inline ColVal ColEvalT(const uint8_t* home, const C8* s1, int n1, const C8* s2, int n2, const Weights& w) {
  int blocked = 0, depth = 0, blockedSuit = 0, depth2 = 0, run = 0;
  int minRank = 14;
  int minSuit[4] = {14, 14, 14, 14};
  const int l = n1 + n2;
  C8 prev = 0;
  for (int i = 0; i < l; ++i) {
    const C8 x = i < n1 ? s1[i] : s2[i - n1];
    const int r = Rank(x), su = Suit(x);
    run = (prev && Stacks(prev, x)) ? run + 1 : 1;
    prev = x;
    if (r > minRank) ++blocked;
    else minRank = r;
    if (kSuitTerms) {
      if (r > minSuit[su]) ++blockedSuit;
      else minSuit[su] = r;
      if (r == home[su] + 2) depth2 += l - 1 - i;
    }
    if (r == home[su] + 1) depth += l - 1 - i;
  }
  return ColVal{w.blocked * blocked + w.nextDepth * depth + w.blockedSuit * blockedSuit + w.nextDepth2 * depth2 +
                    w.buried * (l - run),
                blocked};
}

inline ColVal ColEval2(const uint8_t* home, const C8* s1, int n1, const C8* s2, int n2, const Weights& w) {
  return (w.blockedSuit | w.nextDepth2) ? ColEvalT<true>(home, s1, n1, s2, n2, w)
                                        : ColEvalT<false>(home, s1, n1, s2, n2, w);
}

inline ColVal ColEval(const Pos& p, int s, int l, const Weights& w) {
  return ColEval2(p.home, p.card + s, l, nullptr, 0, w);
}

inline int GlobalEvalCounts(int homeCount, int cells, int empty, const Weights& w, int freeCells) {
  int v = w.notHome * (52 - homeCount) + w.cell * cells - w.emptyCol * empty;
  if (cells >= freeCells && empty == 0) v += w.noSpace;
  return v;
}

// The part of the heuristic that does not depend on the order of the cards in the columns.
inline int GlobalEval(const Pos& p, const Weights& w, int freeCells) {
  int cells = 0, empty = 0;
  for (int j = 0; j < 4; ++j) cells += p.cell[j] != 0;
  for (int c = 0; c < 8; ++c) empty += p.len[c] == 0;
  return GlobalEvalCounts(p.HomeCount(), cells, empty, w, freeCells);
}

// Prefix sums of a column's heuristic terms, so that the column with its top cards removed,
// or with cards added on top, is evaluated without a new scan. The six counters of a prefix
// are packed in one word, a byte each (none exceeds 255 with 52 cards).
struct ColScan {
  enum : int { kBlocked = 0, kBsuit = 8, kCnt = 16, kSum = 24, kCnt2 = 32, kSum2 = 40 };
  static int F(uint64_t a, int shift) { return static_cast<int>((a >> shift) & 0xff); }

  uint64_t acc[60];  // per column c: entries base[c] .. base[c] + len (prefix lengths 0..len)
  int base[8];
  uint8_t len[8];
  uint8_t runTop[8];    // length of the ordered run on top of the column
  uint8_t runBelow[8];  // length of the ordered run ending just below it
  uint8_t minRank[8];
  uint8_t minSuit[8][4];
  C8 top[8];
  uint8_t cls[64];  // 1: next card of its suit, 2: the one after

  static int Value(uint64_t a, int q, int run, const Weights& w) {
    int v = w.blocked * F(a, kBlocked) + w.nextDepth * (F(a, kCnt) * (q - 1) - F(a, kSum)) + w.buried * (q - run);
    if (a & 0x0000ffff0000ff00ull)  // suit terms present in this prefix
      v += w.blockedSuit * F(a, kBsuit) + w.nextDepth2 * (F(a, kCnt2) * (q - 1) - F(a, kSum2));
    return v;
  }

  void Build(const Pos& p, const Weights& w) {
    std::memset(cls, 0, sizeof cls);
    for (int su = 0; su < 4; ++su) {
      if (p.home[su] < 13) cls[MakeC8(su, p.home[su] + 1)] = 1;
      if (p.home[su] < 12) cls[MakeC8(su, p.home[su] + 2)] = 2;
    }
    if (w.blockedSuit | w.nextDepth2) BuildT<true>(p);
    else BuildT<false>(p);
  }

  // One card on top of a prefix in state (a, mr, ms) at index i.
  template <bool kSuit>
  uint64_t Step(uint64_t a, C8 x, int i, int& mr, uint8_t* ms) const {
    const int r = Rank(x);
    a += static_cast<uint64_t>(r > mr) << kBlocked;
    mr = std::min(mr, r);
    const unsigned k = cls[x];
    const uint64_t n1 = k == 1;
    a += (n1 << kCnt) + ((n1 * i) << kSum);
    if (kSuit) {
      const int su = Suit(x);
      a += static_cast<uint64_t>(r > ms[su]) << kBsuit;
      ms[su] = static_cast<uint8_t>(std::min<int>(ms[su], r));
      const uint64_t n2 = k == 2;
      a += (n2 << kCnt2) + ((n2 * i) << kSum2);
    }
    return a;
  }

  template <bool kSuit>
  void BuildT(const Pos& p) {
    int o = 0, e = 0;
    for (int c = 0; c < 8; ++c) {
      base[c] = e;
      uint64_t a = 0;
      acc[e++] = 0;
      int mr = 14;
      uint8_t ms[4] = {14, 14, 14, 14};
      const int l = p.len[c];
      for (int i = 0; i < l; ++i) {
        a = Step<kSuit>(a, p.card[o + i], i, mr, ms);
        acc[e++] = a;
      }
      minRank[c] = static_cast<uint8_t>(mr);
      std::memcpy(minSuit[c], ms, 4);
      len[c] = static_cast<uint8_t>(l);
      top[c] = l ? p.card[o + l - 1] : 0;
      int rt = l ? 1 : 0;
      while (rt < l && Stacks(p.card[o + l - rt - 1], p.card[o + l - rt])) ++rt;
      const int lb = l - rt;
      int rb = lb ? 1 : 0;
      while (rb < lb && Stacks(p.card[o + lb - rb - 1], p.card[o + lb - rb])) ++rb;
      runTop[c] = static_cast<uint8_t>(rt);
      runBelow[c] = static_cast<uint8_t>(rb);
      o += l;
    }
  }
  // Column c keeping its bottom q cards (q >= len - runTop: only cards of the top run go).
  ColVal Prefix(int c, int q, const Weights& w) const {
    const uint64_t a = acc[base[c] + q];
    const int cut = len[c] - runTop[c];
    const int run = q > cut ? q - cut : runBelow[c];
    return ColVal{Value(a, q, run, w), F(a, kBlocked)};
  }
  // Column c (length l) with k cards, an ordered run, added on top.
  ColVal Append(int c, int l, const C8* extra, int k, const Weights& w) const {
    uint64_t a = acc[base[c] + l];
    int mr = minRank[c];
    uint8_t ms[4];
    std::memcpy(ms, minSuit[c], 4);
    if (w.blockedSuit | w.nextDepth2)
      for (int j = 0; j < k; ++j) a = Step<true>(a, extra[j], l + j, mr, ms);
    else
      for (int j = 0; j < k; ++j) a = Step<false>(a, extra[j], l + j, mr, ms);
    const int run = (l && Stacks(top[c], extra[0])) ? runTop[c] + k : k;
    return ColVal{Value(a, l + k, run, w), F(a, kBlocked)};
  }
};

inline int Eval(const Pos& p, const Weights& w, int freeCells, int* blocked) {
  int v = GlobalEval(p, w, freeCells);
  int s = 0, b = 0;
  for (int c = 0; c < 8; ++c) {
    const ColVal cv = ColEval(p, s, p.len[c], w);
    v += cv.value;
    b += cv.blocked;
    s += p.len[c];
  }
  if (blocked) *blocked = b;
  return v;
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
    const C8 x = best < 8 ? p.card[p.Start(best) + p.len[best] - 1] : p.cell[best - kCellLoc];
    assert(p.home[Suit(x)] == Rank(x) - 1);
    const Mv m{static_cast<uint8_t>(best), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1};
    Apply(p, m);
    out.push_back(m);
  }
}


// ---------------------------------------------------------------------------------------------
// Hash sets (open addressing, cleared cheaply between searches).

class HashSet64 {
 public:
  void Reset(size_t expected) {
    size_t want = 1024;
    while (want < expected * 2) want <<= 1;
    if (want > slots_.size()) {
      slots_.assign(want, 0);
    } else {
      for (uint32_t i : used_) slots_[i] = 0;  // never more work than the search that filled them
    }
    used_.clear();
    count_ = 0;
    mask_ = slots_.size() - 1;
  }
  // True when inserted (was absent).
  bool Insert(uint64_t h) {
    if (!h) h = 1;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t i = (h * 0x9E3779B97F4A7C15ull) >> shift();
    i &= mask_;
    while (slots_[i]) {
      if (slots_[i] == h) return false;
      i = (i + 1) & mask_;
    }
    slots_[i] = h;
    used_.push_back(static_cast<uint32_t>(i));
    ++count_;
    return true;
  }
  size_t Count() const { return count_; }
  size_t Bytes() const { return slots_.capacity() * 8 + used_.capacity() * 4; }

 private:
  int shift() const { return 64 - std::countr_zero(slots_.size()); }
  void Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    used_.clear();
    count_ = 0;
    for (uint64_t h : old)
      if (h) Insert(h);
  }
  std::vector<uint64_t> slots_ = std::vector<uint64_t>(1024, 0);
  std::vector<uint32_t> used_;
  size_t count_ = 0;
  size_t mask_ = 1023;
};

// 128-bit keys for the exhaustive search (a collision would need ~2^64 positions).
class HashSet128 {
 public:
  void Reset() {
    slots_.assign(1 << 16, Key{0, 0});
    count_ = 0;
  }
  bool Insert(uint64_t a, uint64_t b) {
    if (!a && !b) a = 1;
    if ((count_ + 1) * 10 > slots_.size() * 7) Grow();
    const size_t mask = slots_.size() - 1;
    size_t i = (a * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots_.size()));
    i &= mask;
    while (slots_[i].a || slots_[i].b) {
      if (slots_[i].a == a && slots_[i].b == b) return false;
      i = (i + 1) & mask;
    }
    slots_[i] = Key{a, b};
    ++count_;
    return true;
  }
  size_t Count() const { return count_; }
  size_t Bytes() const { return slots_.capacity() * sizeof(Key); }
  void Release() {
    std::vector<Key>().swap(slots_);
    count_ = 0;
  }

 private:
  struct Key {
    uint64_t a, b;
  };
  void Grow() {
    std::vector<Key> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Key{0, 0});
    count_ = 0;
    for (const Key& k : old)
      if (k.a || k.b) Insert(k.a, k.b);
  }
  std::vector<Key> slots_;
  size_t count_ = 0;
};

// Second, independent hash for the exhaustive search.
uint64_t FullHash2(const Pos& p) {
  uint64_t h = 0;
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < p.len[c]; ++i) h ^= kZ.z2[p.card[s + i]][i ? p.card[s + i - 1] : kUnderBottom];
    s += p.len[c];
  }
  for (int j = 0; j < 4; ++j)
    if (p.cell[j]) h ^= kZ.z2[p.cell[j]][kUnderCell];
  for (int su = 0; su < 4; ++su)
    for (int r = 1; r <= p.home[su]; ++r) h ^= kZ.z2[MakeC8(su, r)][kUnderHome];
  return h;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct Searcher::Impl {
  struct Node {
    Pos pos;
    uint32_t parent;
    Mv mv;
    uint16_t depth;
  };
  struct Open {
    uint32_t parent;
    Mv mv;
  };
  std::vector<Node> nodes;  // expanded positions
  std::vector<std::vector<Open>> buckets;
  HashSet64 seen;
  HashSet128 seen128;
  ColScan scan;

  std::vector<Mv> Reconstruct(const Pos& root, uint32_t idx, const Mv* last) {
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
};

Searcher::Searcher() : impl_(new Impl) {}
Searcher::~Searcher() { delete impl_; }

void Searcher::Release() {
  delete impl_;
  impl_ = new Impl;
}

size_t Searcher::MemoryBytes() const {
  size_t b = impl_->nodes.capacity() * sizeof(Impl::Node) + impl_->seen.Bytes() + impl_->seen128.Bytes();
  // (The open lists are left out: walking them costs more than it tells.)
  return b;
}

SearchResult Searcher::BestFirst(const Pos& root0, const Config& cfg) {
  // Only expanded positions are stored; an open entry is (expanded parent, move), and its
  // position is rebuilt from the parent when it comes out of the queue.
  Impl& I = *impl_;
  SearchResult res;
  I.nodes.clear();
  I.seen.Reset(1024);
  for (auto& b : I.buckets) b.clear();

  Pos root = root0;
  AutoPlay(root, nullptr);
  if (root.HomeCount() == 52) {
    res.status = Status::Solved;
    res.moves = I.Reconstruct(root0, 0, nullptr);
    return res;
  }
  I.seen.Insert(root.hash);
  int minBucket = 0;
  auto push = [&](Impl::Open o, int prio) {
    if (prio < 0) prio = 0;
    if (static_cast<size_t>(prio) >= I.buckets.size()) I.buckets.resize(prio + 64);
    I.buckets[prio].push_back(o);
    if (prio < minBucket) minBucket = prio;
  };
  I.nodes.push_back(Impl::Node{root, 0, Mv{}, 0});
  Mv moves[kMaxMoves];
  uint32_t idx = 0;  // the position to expand
  while (true) {
    if (++res.nodes > cfg.nodeBudget) {
      res.status = Status::GaveUp;
      break;
    }
    const Pos pos = I.nodes[idx].pos;
    const int depth = I.nodes[idx].depth;
    I.scan.Build(pos, cfg.w);
    const int n = GenMoves(pos, cfg.freeCells, moves, cfg.prune, I.scan.runTop);
    // Column parts of the parent's heuristic: a child that sent nothing home differs from
    // the parent in its source and target columns only.
    int colv[8], colb[8], colSum = 0, blockedSum = 0, st[8];
    int cellsP = 0, emptyP = 0;
    {
      int o = 0;
      for (int c = 0; c < 8; ++c) {
        st[c] = o;
        const ColVal cv = I.scan.Prefix(c, pos.len[c], cfg.w);
        colv[c] = cv.value;
        colb[c] = cv.blocked;
        colSum += cv.value;
        blockedSum += cv.blocked;
        emptyP += pos.len[c] == 0;
        o += pos.len[c];
      }
      for (int j = 0; j < 4; ++j) cellsP += pos.cell[j] != 0;
    }
    const int homeCountP = pos.HomeCount();
    for (int i = 0; i < n; ++i) {
      const Mv m = moves[i];
      int h, blocked;
      uint64_t chash;
      // Fast path: a move that sends nothing home and uncovers no safe card changes the hash
      // by one term and the heuristic in two columns; the child is built only if expanded.
      bool fast = m.dst < kHomeLoc;
      C8 x = 0;
      int under = kUnderCell, rem = 0;
      if (fast && m.src < 8) {
        const int a = m.src;
        rem = pos.len[a] - m.count;
        x = pos.card[st[a] + rem];
        if (rem > 0) {
          under = pos.card[st[a] + rem - 1];
          if (SafeHome(pos, static_cast<C8>(under))) fast = false;
        } else {
          under = kUnderBottom;
        }
      } else if (fast) {
        x = pos.cell[m.src - kCellLoc];
      }
      if (fast) {
        int newUnder = kUnderCell;
        if (m.dst < 8) newUnder = pos.len[m.dst] ? pos.card[st[m.dst] + pos.len[m.dst] - 1] : kUnderBottom;
        chash = pos.hash ^ Z(x, under) ^ Z(x, newUnder);
        if (!I.seen.Insert(chash)) continue;
        const int cells = cellsP + (m.dst >= kCellLoc) - (m.src >= kCellLoc);
        const int empty = emptyP + (m.src < 8 && rem == 0) - (m.dst < 8 && pos.len[m.dst] == 0);
        h = GlobalEvalCounts(homeCountP, cells, empty, cfg.w, cfg.freeCells) + colSum;
        blocked = blockedSum;
        if (m.src < 8) {
          const ColVal cv = I.scan.Prefix(m.src, rem, cfg.w);
          h += cv.value - colv[m.src];
          blocked += cv.blocked - colb[m.src];
        }
        if (m.dst < 8) {
          const C8* extra = m.src < 8 ? pos.card + st[m.src] + rem : &pos.cell[m.src - kCellLoc];
          const ColVal cv = I.scan.Append(m.dst, pos.len[m.dst], extra, m.count, cfg.w);
          h += cv.value - colv[m.dst];
          blocked += cv.blocked - colb[m.dst];
        }
        if (blocked == 0) {  // every column sorted: won
          Pos child = pos;
          Apply(child, m);
          res.status = Status::Solved;
          res.moves = I.Reconstruct(root0, idx, &moves[i]);
          FinishSorted(child, res.moves);
          res.stored = I.seen.Count();
          return res;
        }
      } else {
        Pos child = pos;
        Apply(child, m);
        AutoPlayAfter(child, m);
        chash = child.hash;
        if (!I.seen.Insert(chash)) continue;
        if (child.HomeCount() == 52) {
          res.status = Status::Solved;
          res.moves = I.Reconstruct(root0, idx, &moves[i]);
          res.stored = I.seen.Count();
          return res;
        }
        if (m.dst >= kHomeLoc && child.HomeCount() == homeCountP + 1) {
          // One card went home and nothing followed: besides the source column, only the
          // columns holding the next two cards of that suit change their heuristic part.
          const int su = m.dst - kHomeLoc;
          const C8 n1 = child.home[su] < 13 ? MakeC8(su, child.home[su] + 1) : 0;
          const C8 n2 = child.home[su] < 12 ? MakeC8(su, child.home[su] + 2) : 0;
          bool redo[8] = {};
          if (m.src < 8) redo[m.src] = true;
          int o = 0;
          for (int c = 0; c < 8; ++c) {
            for (int j = 0; j < child.len[c]; ++j) {
              const C8 x = child.card[o + j];
              if (x == n1 || x == n2) redo[c] = true;
            }
            o += child.len[c];
          }
          int cells = 0, empty = 0;
          for (int j = 0; j < 4; ++j) cells += child.cell[j] != 0;
          for (int c = 0; c < 8; ++c) empty += child.len[c] == 0;
          h = GlobalEvalCounts(homeCountP + 1, cells, empty, cfg.w, cfg.freeCells) + colSum;
          blocked = blockedSum;
          o = 0;
          for (int c = 0; c < 8; ++c) {
            if (redo[c]) {
              const ColVal cv = ColEval(child, o, child.len[c], cfg.w);
              h += cv.value - colv[c];
              blocked += cv.blocked - colb[c];
            }
            o += child.len[c];
          }
        } else {
          h = Eval(child, cfg.w, cfg.freeCells, &blocked);
        }
        if (blocked == 0) {
          res.status = Status::Solved;
          res.moves = I.Reconstruct(root0, idx, &moves[i]);
          FinishSorted(child, res.moves);
          res.stored = I.seen.Count();
          return res;
        }
      }
      int prio = h + cfg.w.gWeight * (depth + 1);
      if (cfg.w.jitter)
        prio = (prio << cfg.w.jitter) +
               static_cast<int>(((chash ^ cfg.w.seed) * 0x9E3779B97F4A7C15ull) >> (64 - cfg.w.jitter));
      push(Impl::Open{idx, moves[i]}, prio);
    }
    while (minBucket < static_cast<int>(I.buckets.size()) && I.buckets[minBucket].empty()) ++minBucket;
    if (minBucket >= static_cast<int>(I.buckets.size())) {
      res.status = Status::Unsolvable;  // every reachable position was expanded
      break;
    }
    const Impl::Open o = I.buckets[minBucket].back();
    I.buckets[minBucket].pop_back();
    Pos next = I.nodes[o.parent].pos;
    Apply(next, o.mv);
    AutoPlayAfter(next, o.mv);
    idx = static_cast<uint32_t>(I.nodes.size());
    I.nodes.push_back(Impl::Node{next, o.parent, o.mv, static_cast<uint16_t>(I.nodes[o.parent].depth + 1)});
  }
  res.stored = I.seen.Count();
  return res;
}

// Greedy depth-first search: children sorted by the heuristic, the best tried first; the
// transposition table keeps it from visiting a position twice.
SearchResult Searcher::GreedyDfs(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  I.seen.Reset(1024);
  struct Kid {
    int prio;
    Mv mv;
  };
  struct Frame {
    Pos pos;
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
      int prio = child.HomeCount() == 52 ? -1000000 : Eval(child, cfg.w, cfg.freeCells, nullptr);
      if (cfg.w.jitter) prio = (prio << cfg.w.jitter) + static_cast<int>(((child.hash ^ cfg.w.seed) * 0x9E3779B97F4A7C15ull) >> (64 - cfg.w.jitter));
      kids.push_back(Kid{prio, buf[i]});
    }
    f.end = static_cast<uint32_t>(kids.size());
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
      kids.resize(f.begin);
      stack.pop_back();
      continue;
    }
    const Mv m = kids[f.next++].mv;
    Pos child = f.pos;
    Apply(child, m);
    AutoPlay(child, nullptr);
    if (!I.seen.Insert(child.hash)) continue;
    if (child.HomeCount() == 52) {
      stack.push_back(Frame{child, 0, 0, 0, m});
      solved = true;
      break;
    }
    if (++res.nodes > cfg.nodeBudget) {
      res.status = Status::GaveUp;
      res.stored = I.seen.Count();
      return res;
    }
    pushFrame(child, m);
  }
  res.stored = I.seen.Count();
  if (!solved) {
    res.status = Status::Unsolvable;
    return res;
  }
  res.status = Status::Solved;
  Pos p = root0;
  AutoPlay(p, &res.moves);
  for (size_t i = 1; i < stack.size(); ++i) {
    res.moves.push_back(stack[i].via);
    Apply(p, stack[i].via);
    AutoPlay(p, &res.moves);
  }
  return res;
}

SearchResult Searcher::Exhaustive(const Pos& root0, const Config& cfg) {
  Impl& I = *impl_;
  SearchResult res;
  I.seen128.Reset();
  struct Frame {
    Pos pos;
    uint64_t hash2;
    uint32_t begin, end, next;
    Mv via;
  };
  std::vector<Frame> stack;
  std::vector<Mv> moveStack;
  Pos root = root0;
  if (!cfg.returns) AutoPlay(root, nullptr);
  Mv buf[kMaxMoves];
  auto pushFrame = [&](const Pos& p, Mv via) {
    const int n = GenMoves(p, cfg.freeCells, buf, false, nullptr, cfg.returns);
    Frame f{p, 0, static_cast<uint32_t>(moveStack.size()), 0, 0, via};
    moveStack.insert(moveStack.end(), buf, buf + n);
    f.end = static_cast<uint32_t>(moveStack.size());
    f.next = f.begin;
    stack.push_back(f);
  };
  I.seen128.Insert(root.hash, FullHash2(root));
  pushFrame(root, Mv{});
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
    Apply(child, m);
    if (!cfg.returns) AutoPlayAfter(child, m);
    if (!I.seen128.Insert(child.hash, FullHash2(child))) continue;
    if (++res.nodes > cfg.nodeBudget) {
      res.status = Status::GaveUp;
      res.stored = I.seen128.Count();
      I.seen128.Release();
      return res;
    }
    pushFrame(child, m);
    if (child.HomeCount() == 52) solved = true;
  }
  res.stored = I.seen128.Count();
  if (solved) {
    res.status = Status::Solved;
    std::vector<Mv> out;
    Pos p = root0;
    if (!cfg.returns) AutoPlay(p, &out);
    for (size_t i = 1; i < stack.size(); ++i) {
      out.push_back(stack[i].via);
      Apply(p, stack[i].via);
      if (!cfg.returns) AutoPlay(p, &out);
    }
    res.moves = std::move(out);
  } else {
    res.status = Status::Unsolvable;
  }
  I.seen128.Release();
  return res;
}

}  // namespace solver::engine
