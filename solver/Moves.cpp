// Move generation of the search engine under this game's rules.
#include "solver/Moves.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "solver/Position.h"

namespace solver::engine {
namespace {

// Per card: the two cards that fit on it in a column, one rank lower of the other colour (bit
// c for card c; none on an Ace).
struct FitsOnTable {
  uint64_t mask[64] = {};
  constexpr FitsOnTable() {
    for (int x = 8; x < 56; ++x) mask[x] = 3ull << ((x & ~3) - 4 + (Colour(static_cast<C8>(x)) ? 0 : 2));
  }
};
constexpr FitsOnTable kFitsOn;

// Per rank r (up to 14 + 13): the cards of lower rank.
struct BelowRankTable {
  uint64_t mask[28] = {};
  constexpr BelowRankTable() {
    for (int r = 0; r < 28; ++r) mask[r] = (1ull << (4 * std::min(r, 14))) - 1;
  }
};
constexpr BelowRankTable kBelowRank;

// What the kinds of move need to know about the position, gathered once. The card masks
// (bit c for card c; never bit 0, so an empty place tests false) turn "can this card go on at
// once?" into one test.
struct Survey {
  const uint8_t *start, *run;  // (see ColumnTops)
  const C8* top;
  const uint64_t* runCards;
  int emptyCols = 0, firstEmpty = -1;
  int emptyCells = 0, firstFreeCell = -1;
  int limit = 0;          // cards that can move as one run
  uint64_t nextHome = 0;  // the next card of each suit to go home
  uint64_t fitsTop = 0;   // the cards that fit on a column top (one rank lower, other colour)
  uint64_t movesOn = 0;   // the cards that can go on at once: home or onto a column top
  int8_t topOwner[64];    // the column a card tops, -1 when it tops none
};

void MeasureTops(const Pos& p, ColumnTops& t) {
  int s = 0;
  for (int c = 0; c < 8; ++c) {
    const int l = p.len[c];
    t.start[c] = static_cast<uint8_t>(s);
    t.top[c] = l ? p.card[s + l - 1] : 0;
    int k = 0;
    uint64_t cards = 0;
    if (l) {
      k = 1;
      cards = 1ull << t.top[c];
      while (k < l && Stacks(p.card[s + l - k - 1], p.card[s + l - k])) cards |= 1ull << p.card[s + l - ++k];
    }
    t.run[c] = static_cast<uint8_t>(k);
    t.runCards[c] = cards;
    s += l;
  }
}

Survey SurveyOf(const Pos& p, int freeCells, const ColumnTops& t) {
  Survey v;
  v.start = t.start;
  v.run = t.run;
  v.top = t.top;
  v.runCards = t.runCards;
  std::memset(v.topOwner, -1, sizeof v.topOwner);
  // Without a branch: an empty column's top, 0, owns no card that is looked up and fits on
  // nothing.
  unsigned emptyCols = 0, freeCellsAt = 0;
  int occupied = 0;
  for (int c = 0; c < 8; ++c) {
    v.topOwner[v.top[c]] = static_cast<int8_t>(c);
    v.fitsTop |= kFitsOn.mask[v.top[c]];
    emptyCols |= static_cast<unsigned>(v.top[c] == 0) << c;
    v.emptyCols += v.top[c] == 0;
  }
  for (int j = 0; j < 4; ++j) {
    freeCellsAt |= static_cast<unsigned>(p.cell[j] == 0) << j;
    occupied += p.cell[j] != 0;
  }
  v.firstEmpty = emptyCols ? std::countr_zero(emptyCols) : -1;
  v.firstFreeCell = freeCellsAt ? std::countr_zero(freeCellsAt) : -1;
  v.emptyCells = freeCells > occupied ? freeCells - occupied : 0;
  v.limit = 1 + v.emptyCells + v.emptyCols;
  for (int su = 0; su < 4; ++su)  // (a finished suit's bit lies above every card)
    v.nextHome |= 1ull << MakeC8(su, p.home[su] + 1);
  v.movesOn = v.nextHome | v.fitsTop;
  return v;
}

inline bool Has(uint64_t mask, C8 x) { return (mask >> x) & 1; }

struct MoveList {
  Mv* out;
  int n = 0;
  void Add(int src, int dst, int count) {
    out[n++] = Mv{static_cast<uint8_t>(src), static_cast<uint8_t>(dst), static_cast<uint8_t>(count)};
  }
  // Adds the move only when `keep`, without a branch (the list always has room for one more).
  void AddIf(bool keep, int src, int dst, int count) {
    out[n] = Mv{static_cast<uint8_t>(src), static_cast<uint8_t>(dst), static_cast<uint8_t>(count)};
    n += keep;
  }
};

// To the foundations (the safe ones were played already).
void AddHomeMoves(const Pos& p, const Survey& v, MoveList& list) {
  for (int j = 0; j < 4; ++j)
    if (Has(v.nextHome, p.cell[j])) list.Add(kCellLoc + j, kHomeLoc + Suit(p.cell[j]), 1);
  for (int c = 0; c < 8; ++c)
    if (Has(v.nextHome, v.top[c])) list.Add(c, kHomeLoc + Suit(v.top[c]), 1);
}

// The card can go on at once: home, or onto a column top.
inline bool MovesOn(const Survey& v, C8 y) { return Has(v.movesOn, y); }

// Runs onto non-empty columns: for each card of a movable run, the (at most two) columns
// topped by a card of the other colour one rank higher; then free-cell cards the same way.
// When pruning, a run is split only if the card it uncovers can go on at once: home, or onto
// a column top the longer run down to that card could not move onto as one.
void AddMovesOntoColumns(const Pos& p, const Survey& v, MoveList& list, bool prune) {
  // The cards of each movable run (one per rank from the top's up) that fit on a column top,
  // gathered first without a branch: most columns have none.
  uint64_t fitsOf[8];
  unsigned some = 0;
  for (int a = 0; a < 8; ++a) {
    const int maxK = std::min<int>(v.run[a], v.limit);  // (0 for an empty column)
    const int r0 = Rank(v.top[a]);
    fitsOf[a] = v.fitsTop & v.runCards[a] & kBelowRank.mask[r0 + maxK];
    some |= static_cast<unsigned>(fitsOf[a] != 0) << a;
  }
  for (; some; some &= some - 1) {
    const int a = std::countr_zero(some);
    const C8* top = p.card + v.start[a] + p.len[a] - 1;
    const int r0 = Rank(*top);
    // The k-th card from the top is one rank above the (k-1)-th.
    for (uint64_t fits = fitsOf[a]; fits; fits &= fits - 1) {
      const int k = Rank(static_cast<C8>(std::countr_zero(fits))) - r0 + 1;
      const C8 x = top[1 - k];
      if (prune && k < v.run[a] && !(Has(v.nextHome, top[-k]) | ((k >= v.limit) & Has(v.fitsTop, top[-k])))) continue;
      if (prune && k == 1 && Has(v.nextHome, x)) continue;  // it goes home, or stays for now
      const int o = Colour(x) ? 0 : 2;  // first suit of the other colour
      const int b1 = v.topOwner[MakeC8(o, Rank(x) + 1)], b2 = v.topOwner[MakeC8(o + 1, Rank(x) + 1)];
      list.AddIf(b1 >= 0, a, b1, k);
      list.AddIf(b2 >= 0, a, b2, k);
    }
  }
  for (int j = 0; j < 4; ++j) {
    const C8 x = p.cell[j];
    if (!Has(v.fitsTop, x)) continue;
    const int o = Colour(x) ? 0 : 2;
    const int b1 = v.topOwner[MakeC8(o, Rank(x) + 1)], b2 = v.topOwner[MakeC8(o + 1, Rank(x) + 1)];
    list.AddIf(b1 >= 0, kCellLoc + j, b1, 1);
    list.AddIf(b2 >= 0, kCellLoc + j, b2, 1);
  }
}

// To an empty column (all empty columns are alike: the first one).
void AddMovesToEmptyColumn(const Pos& p, const Survey& v, MoveList& list, bool prune) {
  for (int a = 0; a < 8; ++a) {
    if (!p.len[a]) continue;
    int maxK = std::min<int>(v.run[a], v.limit);
    if (maxK == p.len[a]) --maxK;  // moving a whole column to an empty one changes nothing
    if (prune) {
      // The longest run only: a shorter one rarely pays for the empty column; nor does a lone
      // card other than a King while a free cell would take it, nor a run that fits on a
      // column top as it is.
      if (maxK < 1 || (maxK == 1 && v.emptyCells > 0 && Rank(v.top[a]) < 13)) continue;
      const C8* base = p.card + v.start[a] + p.len[a] - maxK;  // the run's lowest card
      if (Has(v.fitsTop, *base)) continue;
      // And the last space of the table (this column, no free cell) takes a run other than
      // a King's only to uncover a card that can move on at once.
      if (v.emptyCells == 0 && v.emptyCols == 1 && Rank(*base) < 13 && !MovesOn(v, base[-1])) continue;
      list.Add(a, v.firstEmpty, maxK);
      continue;
    }
    for (int k = maxK; k >= 1; --k) list.Add(a, v.firstEmpty, k);
  }
  // When pruning, a free cell's card goes to an empty column only from a Ten up: a low card
  // waits in its cell for a column top or its foundation rather than use up the empty column.
  // A Ten, Jack or Queen goes there only when a card that fits on it is at hand, a column top
  // or in a free cell; a King always may.
  uint64_t inCells = 0;
  for (int j = 0; j < 4; ++j) inCells |= 1ull << p.cell[j];
  for (int j = 0; j < 4; ++j) {
    const C8 x = p.cell[j];
    if (!x || (prune && Rank(x) < 10)) continue;
    if (prune && Rank(x) < 13) {
      const int o = Colour(x) ? 0 : 2;
      const C8 y1 = MakeC8(o, Rank(x) - 1), y2 = MakeC8(o + 1, Rank(x) - 1);
      if ((v.topOwner[y1] < 0) & (v.topOwner[y2] < 0) & !(kFitsOn.mask[x] & inCells)) continue;
    }
    list.Add(kCellLoc + j, v.firstEmpty, 1);
  }
}

// Column cards to a free cell (all empty free cells are alike: the first one).
void AddMovesToFreeCell(const Pos& p, const Survey& v, bool pruneCells, MoveList& list) {
  const int spaces = v.emptyCells + v.emptyCols;
  const int depth = std::min(spaces, 4);
  for (int c = 0; c < 8; ++c) {
    const int l = p.len[c];
    bool keep = true;
    if (pruneCells) {
      // A card that can go home or onto another column goes there rather than to a cell;
      // breaking an ordered run into a free cell only pays when the uncovered card can go
      // home. (Tested without branches; the card under the top is read, in the table, even
      // when there is none.)
      const C8 under = p.card[std::max(v.start[c] + l - 2, 0)];
      keep = !MovesOn(v, v.top[c]) & !((v.run[c] >= 2) & !Has(v.nextHome, under));
      // Nor does a Ten or higher alone in its column leave it for a cell: cards are built on
      // it there.
      keep &= !((l == 1) & (Rank(v.top[c]) >= 10));
      // And a card goes to a cell only when the spaces (cells and empty columns) dig its column
      // down to a card that can move on at once, or empty it (more than four dig deep enough;
      // a card read past the column's bottom counts only where the spaces empty it anyway).
      const int topAt = v.start[c] + l - 1;
      bool on = (l <= spaces) | (spaces > 4);
      for (int i = 1; i <= depth; ++i) on |= MovesOn(v, p.card[std::max(topAt - i, 0)]);
      keep &= on;
    }
    list.AddIf(keep & (l != 0), c, kCellLoc + v.firstFreeCell, 1);
  }
}

// Foundation tops back to a column or a free cell (a move the game accepts).
void AddFoundationReturns(const Pos& p, const Survey& v, MoveList& list) {
  for (int su = 0; su < 4; ++su) {
    if (!p.home[su]) continue;
    const C8 x = MakeC8(su, p.home[su]);
    for (int b = 0; b < 8; ++b)
      if (p.len[b] && Stacks(p.card[v.start[b] + p.len[b] - 1], x)) list.Add(kHomeLoc + su, b, 1);
    if (v.firstEmpty >= 0) list.Add(kHomeLoc + su, v.firstEmpty, 1);
    if (v.emptyCells > 0 && v.firstFreeCell >= 0) list.Add(kHomeLoc + su, kCellLoc + v.firstFreeCell, 1);
  }
}

}  // namespace

int GenMoves(const Pos& p, int freeCells, Mv* out, bool pruneCells, const ColumnTops* tops, bool returns) {
  ColumnTops own;
  if (!tops) {
    MeasureTops(p, own);
    tops = &own;
  }
  const Survey v = SurveyOf(p, freeCells, *tops);
  MoveList list{out};
  AddHomeMoves(p, v, list);
  // When pruning, a card that can go home goes: the other moves wait for the next position.
  if (pruneCells && list.n) return list.n;
  AddMovesOntoColumns(p, v, list, pruneCells);
  if (v.firstEmpty >= 0) AddMovesToEmptyColumn(p, v, list, pruneCells);
  if (v.emptyCells > 0 && v.firstFreeCell >= 0) AddMovesToFreeCell(p, v, pruneCells, list);
  if (returns) AddFoundationReturns(p, v, list);
  return list.n;
}

}  // namespace solver::engine
