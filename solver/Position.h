// Position operations of the search engine: the hash, applying moves, safe foundation moves.
//
// Canonical hash: a position is fully described, whatever the order of its columns and free
// cells, by saying for every card what lies under it: another card, the bottom of a column, a
// free cell or its foundation. The hash is the XOR of Z[card][under] over the cards, so it is
// the same for positions that differ only by the order of columns or free cells, and a move of
// a whole run changes one term only (the run's lowest card gets a new "under").
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/Engine.h"

namespace solver::engine {

inline constexpr int kUnderBottom = 0, kUnderCell = 1, kUnderHome = 2;  // cards are 4..55

// The random terms of the two hashes, indexed [card][what lies under it].
struct Zobrist {
  uint64_t z[56][56];
  uint64_t z2[56][56];
  Zobrist();
};
extern const Zobrist kZ;

inline uint64_t Z(int card, int under) { return kZ.z[card][under]; }

// Second, independent hash for the exhaustive search.
uint64_t FullHash2(const Pos& p);

inline int UnderAt(const Pos& p, int start, int idx) { return idx ? p.card[start + idx - 1] : kUnderBottom; }

// Moves the top k cards of column a onto column b: only the cards between the two places
// shift, by k.
inline void ColToCol(Pos& p, int a, int b, int k) {
  const int sa = p.Start(a), la = p.len[a];
  const int sb = p.Start(b), lb = p.len[b];
  const int x = p.card[sa + la - k];
  p.hash ^= Z(x, UnderAt(p, sa, la - k)) ^ Z(x, lb ? p.card[sb + lb - 1] : kUnderBottom);
  const int endA = sa + la, endB = sb + lb;
  C8 run[52];
  for (int i = 0; i < k; ++i) run[i] = p.card[endA - k + i];
  int to;
  if (a < b) {
    std::memmove(p.card + endA - k, p.card + endA, endB - endA);
    to = endB - k;
  } else {
    std::memmove(p.card + endB + k, p.card + endB, endA - k - endB);
    to = endB;
  }
  for (int i = 0; i < k; ++i) p.card[to + i] = run[i];
  p.len[a] = static_cast<uint8_t>(la - k);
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

// What a move changes in a hash with the terms z: what lies under the lowest card it lifts.
inline uint64_t MoveHashDelta(const Pos& p, Mv m, const uint64_t (&z)[56][56]) {
  C8 x;
  int under;
  if (m.src < kCellLoc) {
    const int s = p.Start(m.src), l = p.len[m.src];
    x = p.card[s + l - m.count];
    under = UnderAt(p, s, l - m.count);
  } else if (m.src < kHomeLoc) {
    x = p.cell[m.src - kCellLoc];
    under = kUnderCell;
  } else {
    x = MakeC8(m.src - kHomeLoc, p.home[m.src - kHomeLoc]);
    under = kUnderHome;
  }
  int now = kUnderHome;
  if (m.dst < kCellLoc) now = p.len[m.dst] ? p.card[p.Start(m.dst) + p.len[m.dst] - 1] : kUnderBottom;
  else if (m.dst < kHomeLoc) now = kUnderCell;
  return z[x][under] ^ z[x][now];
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

// The cards SafeHome accepts, as a mask (bit c for card c): one test per card looked at.
inline uint64_t SafeMask(const Pos& p) {
  uint64_t m = 0;
  for (int s = 0; s < 4; ++s) {
    const int r = p.home[s] + 1;
    const int o = s < 2 ? 2 : 0;  // the suits of the other colour
    const bool safe = (r <= 2) | ((r <= 13) & (p.home[o] >= r - 1) & (p.home[o + 1] >= r - 1));  // (no branch)
    m |= static_cast<uint64_t>(safe) << MakeC8(s, r);  // (a finished suit's r, 14, is still a card bit)
  }
  return m;
}

// Plays every safe card home; records the moves when `out` is given. The cards it looks at,
// free cells first and then column tops, are kept at hand in one small array.
inline void AutoPlay(Pos& p, std::vector<Mv>* out) {
  uint64_t safe = SafeMask(p);
  C8 at[12];
  std::memcpy(at, p.cell, 4);
  const uint64_t ends = p.LenWord() * 0x0101010101010101ull;  // byte c: where column c ends
  for (int c = 0; c < 8; ++c) {
    const int e = static_cast<int>((ends >> (8 * c)) & 0xff);
    at[4 + c] = p.len[c] ? p.card[e - 1] : 0;
  }
  bool again = true;
  while (again) {
    again = false;
    for (int i = 0; i < 12; ++i) {
      const C8 x = at[i];
      if (!((safe >> x) & 1)) continue;  // (never bit 0: no card is 0)
      const int from = i < 4 ? kCellLoc + i : i - 4;
      const Mv m{static_cast<uint8_t>(from), static_cast<uint8_t>(kHomeLoc + Suit(x)), 1};
      Apply(p, m);
      if (out) out->push_back(m);
      safe = SafeMask(p);
      if (i < 4) at[i] = 0;
      else at[i] = p.len[from] ? p.card[p.Start(from) + p.len[from] - 1] : 0;
      again = true;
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

}  // namespace solver::engine
