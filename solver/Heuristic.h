// The heuristic of the searches (lower is better).
//
// Whole-position terms, column terms, and the column scans that let the best-first search
// score a child from its parent's columns.
#pragma once

#include <algorithm>
#include <cassert>
#include <bit>
#include <cstdint>
#include <cstring>

#include "solver/Position.h"

namespace solver::engine {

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

// A priority with random low bits from the position's hash (w.jitter of them, none when 0), so
// that restarts with other seeds break ties otherwise.
inline int WithJitter(int prio, uint64_t hash, const Weights& w) {
  if (!w.jitter) return prio;
  return (prio << w.jitter) + static_cast<int>(((hash ^ w.seed) * 0x9E3779B97F4A7C15ull) >> (64 - w.jitter));
}

// Prefix sums of a column's heuristic terms, so that the column with its top cards removed,
// or with cards added on top, is evaluated without a new scan. The sums of a prefix are packed
// in one word, already weighed: the blocked cards' part (kWeighed), the depths' part that the
// next cards' indices make (kIndices) and the one their count makes (kCount: times the prefix
// length less one), 16 bits each, and the count of blocked cards (kBlocked, a byte). With
// column weights from 0 to 150 none overflows.
struct ColScan {
  enum : int { kWeighed = 0, kIndices = 16, kCount = 32, kBlocked = 48 };

  uint64_t acc[8][53];  // per column: prefix lengths 0..len
  uint8_t len[8];
  ColumnTops tops;      // each column's start, top card and top ordered run
  uint8_t minRank[8];
  uint8_t minSuit[8][4];
  uint8_t cls[64];  // 1: next card of its suit, 2: the one after
  uint8_t minRankAt[8][53];     // minRank of each prefix
  uint8_t minSuitAt[8][53][4];  // minSuit of each prefix
  uint8_t runAt[8][53];         // length of the ordered run on top of each prefix
  uint64_t runCardsAt[8][53];   // and its cards
  ColVal whole[8];              // each whole column's part, under the weights below
  uint8_t colOf[64] = {};       // the column of each card in a column (others: any column)
  uint8_t indexOf[64] = {};     // and its place there, from the bottom
  Pos last{};         // the position scanned last
  int scanned = 0;    // 0: nothing scanned yet; 1: without the suit terms, 2: with them
  int weights[5] = {};  // the column weights the prefix sums were computed with
  // What one card adds to a prefix under those weights: blocked (by a lower card of its column,
  // of its suit), and as one of the next two cards of its suit (by class, 0 for neither).
  uint64_t addBlocked = 0, addBlockedSuit = 0, addCount[3] = {}, addIndex[3] = {};

  // Scans every column of p.
  void Build(const Pos& p, const Weights& w);
  // Scans p, again only for the cards that differ from the position scanned last: the
  // positions a search expands one after the other are mostly close kin (a child, a sibling),
  // alike in all but a few columns, and a column that lost or gained a few cards on top keeps
  // the scan of the cards below.
  // With `child`, p is the position scanned last after one move and the automatic foundation
  // moves that followed: all of them take or put cards on column tops, so each column keeps
  // the shorter of its two lengths in common with it.
  void Refresh(const Pos& p, const Weights& w, bool child = false);
  // Before a search: its weights, for the values of the columns kept from the last one.
  void UseWeights(const Weights& w);
  // Column c keeping its bottom q cards.
  ColVal Prefix(int c, int q, const Weights& w) const;
  // Column c (length l) with k cards, an ordered run, added on top.
  ColVal Append(int c, int l, const C8* extra, int k, const Weights& w) const;

  static int F(uint64_t a, int shift) { return static_cast<int>((a >> shift) & 0xffff); }
  static int Blocked(uint64_t a) { return static_cast<int>((a >> kBlocked) & 0xff); }
  static int Value(uint64_t a, int q, int run, const Weights& w);
  void MarkNextCards(const Pos& p);
  template <bool kSuit>
  void ScanColumns(const Pos& p);
  template <bool kSuit>
  void ScanColumn(const Pos& p, int c, int o, int from = 0);
  void MeasureRuns(const Pos& p, int c, int o);
  // Notes new column weights; false when they are the ones the prefix sums hold already.
  bool TakeWeights(const Weights& w);
  template <bool kSuit>
  uint64_t Step(uint64_t a, C8 x, int i, int& mr, uint32_t& ms) const;
};

// The column's heuristic part from a prefix a of q cards whose top ordered run is run long.
inline int ColScan::Value(uint64_t a, int q, int run, const Weights& w) {
  return F(a, kWeighed) - F(a, kIndices) + F(a, kCount) * (q - 1) + w.buried * (q - run);
}

inline bool ColScan::TakeWeights(const Weights& w) {
  const int now[5] = {w.blocked, w.nextDepth, w.buried, w.blockedSuit, w.nextDepth2};
  if (std::memcmp(now, weights, sizeof now) == 0) return false;
  std::memcpy(weights, now, sizeof now);
  for ([[maybe_unused]] int x : now) assert(x >= 0 && x <= 150);
  const auto u = [](int x) { return static_cast<uint64_t>(x); };
  addBlocked = u(w.blocked) << kWeighed | 1ull << kBlocked;
  addBlockedSuit = u(w.blockedSuit) << kWeighed;
  addCount[1] = u(w.nextDepth) << kCount;
  addCount[2] = u(w.nextDepth2) << kCount;
  addIndex[1] = u(w.nextDepth) << kIndices;
  addIndex[2] = u(w.nextDepth2) << kIndices;
  return true;
}

inline void ColScan::Build(const Pos& p, const Weights& w) {
  TakeWeights(w);
  MarkNextCards(p);
  if (w.blockedSuit | w.nextDepth2) ScanColumns<true>(p);
  else ScanColumns<false>(p);
  last = p;
  scanned = (w.blockedSuit | w.nextDepth2) ? 2 : 1;
  for (int c = 0; c < 8; ++c) whole[c] = Prefix(c, len[c], w);
}

// How many of the first n cards at a and b are the same (both lie in a Pos's card array: the
// words read past the column end stay inside the Pos).
inline int CommonStart(const C8* a, const C8* b, int n) {
  for (int i = 0; i < n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (const uint64_t d = x ^ y) return std::min(n, i + std::countr_zero(d) / 8);
  }
  return n;
}

inline void ColScan::Refresh(const Pos& p, const Weights& w, bool child) {
  const bool suit = (w.blockedSuit | w.nextDepth2) != 0;
  if (scanned != (suit ? 2 : 1)) {
    Build(p, w);
    return;
  }
  // The cards each column shares with the one scanned last, from the bottom, and the columns
  // to scan again (bit c). A child differs only in the columns whose length changed.
  int start[8], from[8];
  unsigned redo = 0;
  if (child) {
    const uint64_t starts = p.LenWord() * 0x0101010101010100ull;  // a byte per column
    std::memcpy(tops.start, &starts, 8);
    for (int c = 0; c < 8; ++c) {
      start[c] = static_cast<int>((starts >> (8 * c)) & 0xff);
      from[c] = std::min(p.len[c], len[c]);
      redo |= static_cast<unsigned>(p.len[c] != len[c]) << c;
    }
  } else {
    int o = 0, lo = 0;
    for (int c = 0; c < 8; ++c) {
      const int l = p.len[c], ll = len[c];
      start[c] = o;
      tops.start[c] = static_cast<uint8_t>(o);
      from[c] = CommonStart(p.card + o, last.card + lo, std::min(l, ll));
      redo |= static_cast<unsigned>(from[c] < l || l != ll) << c;
      o += l;
      lo += ll;
    }
  }
  // Cards whose standing as one of the next two of their suit changed with the foundations: the
  // prefix sums above them, in the part of their column kept, change by what their class adds
  // (a card no longer in that place of a column, or in none, fails the test).
  uint32_t homeNow, homeLast;
  std::memcpy(&homeNow, p.home, 4);
  std::memcpy(&homeLast, last.home, 4);
  if (homeNow != homeLast) {
    uint64_t changed = 0;
    for (int su = 0; su < 4; ++su) {
      if (p.home[su] == last.home[su]) continue;
      for (int r : {last.home[su] + 1, last.home[su] + 2, p.home[su] + 1, p.home[su] + 2})
        changed |= static_cast<uint64_t>(r <= 13) << MakeC8(su, r);  // (past a King: no card)
    }
    for (; changed; changed &= changed - 1) {
      const C8 x = static_cast<C8>(std::countr_zero(changed));
      const int c = colOf[x], i = indexOf[x];
      if (i >= from[c] || p.card[start[c] + i] != x) continue;
      const int d = Rank(x) - p.home[Suit(x)];
      const unsigned now = d == 1 || d == 2 ? d : 0, was = cls[x];
      const uint64_t delta = (addCount[now] + static_cast<uint64_t>(i) * addIndex[now]) -
                             (addCount[was] + static_cast<uint64_t>(i) * addIndex[was]);  // (modulo 2^64)
      for (int q = i + 1; q <= from[c]; ++q) acc[c][q] += delta;
      redo |= 1u << c;
    }
    MarkNextCards(p);
  }
  for (; redo; redo &= redo - 1) {
    const int c = std::countr_zero(redo);
    if (suit) ScanColumn<true>(p, c, start[c], from[c]);
    else ScanColumn<false>(p, c, start[c], from[c]);
    MeasureRuns(p, c, start[c]);
    whole[c] = Prefix(c, p.len[c], w);
  }
  last = p;
}

inline void ColScan::UseWeights(const Weights& w) {
  if (TakeWeights(w)) scanned = 0;  // the prefix sums are weighed: scan anew
}

// The next two cards of each suit to go home, whose depth in their column counts.
inline void ColScan::MarkNextCards(const Pos& p) {
  std::memset(cls, 0, sizeof cls);
  for (int su = 0; su < 4; ++su) {
    if (p.home[su] < 13) cls[MakeC8(su, p.home[su] + 1)] = 1;
    if (p.home[su] < 12) cls[MakeC8(su, p.home[su] + 2)] = 2;
  }
}

template <bool kSuit>
inline void ColScan::ScanColumns(const Pos& p) {
  int o = 0;
  for (int c = 0; c < 8; ++c) {
    ScanColumn<kSuit>(p, c, o);
    MeasureRuns(p, c, o);
    o += p.len[c];
  }
}

// The prefix sums of column c (its cards from p.card[o]), and its lowest ranks; the prefixes up
// to `from` cards are kept from the column scanned before.
template <bool kSuit>
inline void ColScan::ScanColumn(const Pos& p, int c, int o, int from) {
  if (from == 0) {
    acc[c][0] = 0;
    minRankAt[c][0] = 14;
    std::memset(minSuitAt[c][0], 14, 4);
    runAt[c][0] = 0;
    runCardsAt[c][0] = 0;
  }
  uint64_t a = acc[c][from];
  int mr = minRankAt[c][from];
  uint32_t ms;  // minSuit, a byte per suit, kept in a register
  std::memcpy(&ms, minSuitAt[c][from], 4);
  int run = runAt[c][from];
  uint64_t runCards = runCardsAt[c][from];
  const int l = p.len[c];
  for (int i = from; i < l; ++i) {
    const C8 x = p.card[o + i];
    colOf[x] = static_cast<uint8_t>(c);
    indexOf[x] = static_cast<uint8_t>(i);
    a = Step<kSuit>(a, x, i, mr, ms);
    const bool on = i && Stacks(p.card[o + i - 1], x);
    run = on ? run + 1 : 1;
    runCards = (on ? runCards : 0) | 1ull << x;
    acc[c][i + 1] = a;
    minRankAt[c][i + 1] = static_cast<uint8_t>(mr);
    std::memcpy(minSuitAt[c][i + 1], &ms, 4);
    runAt[c][i + 1] = static_cast<uint8_t>(run);
    runCardsAt[c][i + 1] = runCards;
  }
  minRank[c] = static_cast<uint8_t>(mr);
  std::memcpy(minSuit[c], &ms, 4);
}

// Column c's start, length, top card and the ordered run at its top.
inline void ColScan::MeasureRuns(const Pos& p, int c, int o) {
  const int l = p.len[c];
  len[c] = static_cast<uint8_t>(l);
  tops.start[c] = static_cast<uint8_t>(o);
  tops.top[c] = l ? p.card[o + l - 1] : 0;
  tops.run[c] = runAt[c][l];
  tops.runCards[c] = runCardsAt[c][l];
}

// One card on top of a prefix in state (a, mr, ms) at index i.
template <bool kSuit>
inline uint64_t ColScan::Step(uint64_t a, C8 x, int i, int& mr, uint32_t& ms) const {
  const int r = Rank(x);
  a += addBlocked & (0 - static_cast<uint64_t>(r > mr));
  mr = std::min(mr, r);
  // A next card of its suit counts once and adds its index; so does the one after (whose
  // weight is 0 without the suit terms).
  const unsigned k = cls[x];
  a += addCount[k] + static_cast<uint64_t>(i) * addIndex[k];
  if (kSuit) {
    const int su = Suit(x);
    const int sh = 8 * su;
    const int low = static_cast<int>((ms >> sh) & 0xff);
    a += addBlockedSuit & (0 - static_cast<uint64_t>(r > low));
    ms = (ms & ~(0xffu << sh)) | static_cast<uint32_t>(std::min(r, low)) << sh;  // (no branch: the cards decide)
  }
  return a;
}

inline ColVal ColScan::Prefix(int c, int q, const Weights& w) const {
  const uint64_t a = acc[c][q];
  return ColVal{Value(a, q, runAt[c][q], w), Blocked(a)};
}

inline ColVal ColScan::Append(int c, int l, const C8* extra, int k, const Weights& w) const {
  uint64_t a = acc[c][l];
  int mr = minRank[c];
  uint32_t ms;
  std::memcpy(&ms, minSuit[c], 4);
  if (w.blockedSuit | w.nextDepth2)
    for (int j = 0; j < k; ++j) a = Step<true>(a, extra[j], l + j, mr, ms);
  else
    for (int j = 0; j < k; ++j) a = Step<false>(a, extra[j], l + j, mr, ms);
  const int run = (l && Stacks(tops.top[c], extra[0])) ? tops.run[c] + k : k;
  return ColVal{Value(a, l + k, run, w), Blocked(a)};
}

}  // namespace solver::engine
