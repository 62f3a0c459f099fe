// The reference rule checker: the game's move rules on a plain Table.
#include "solver/Solver.h"

#include <algorithm>

namespace solver {
namespace {

// Checks one move on a plain Table and plays it if the rules allow. Each refusal goes through
// Fail, which stores the reason if the caller passed a string and returns false, so a check can
// refuse in one statement. ApplyMove first settles the kinds of the two piles, then what leaves
// the source, then whether the target takes it. The table is written only after the last check, so
// a refused move leaves it as it was.
bool Fail(std::string* whyNot, const char* why) {
  if (whyNot) *whyNot = why;
  return false;
}

bool Differ(Card a, Card b) { return IsRed(a) != IsRed(b); }

}  // namespace

// Plays with all four free cells allowed.
bool ApplyMove(Table& t, const Move& m, std::string* whyNot) { return ApplyMove(t, m, 4, whyNot); }

bool ApplyMove(Table& t, const Move& m, int freeCells, std::string* whyNot) {
  // Numbers 4 and 5 belong to no pile and are refused like those out of range.
  auto kind = [](int p) {
    if (p >= 0 && p <= 3) return 'F';
    if (p >= 6 && p <= 9) return 'C';
    if (p >= 10 && p <= 17) return 'T';
    return '?';
  };
  const char sk = kind(m.src), dk = kind(m.dst);
  if (sk == '?') return Fail(whyNot, "source is not a foundation, free cell or column");
  if (dk == '?') return Fail(whyNot, "target is not a foundation, free cell or column");
  if (m.src == m.dst) return Fail(whyNot, "source and target are the same pile");
  if (m.count < 1) return Fail(whyNot, "no cards");

  // Counted only for the moves they limit: runs, and cards put in a free cell.
  auto occupiedCells = [&] {
    int n = 0;
    for (const auto& c : t.freeCells) n += c.has_value();
    return n;
  };
  auto emptyCols = [&] {
    int n = 0;
    for (const auto& col : t.columns) n += col.empty();
    return n;
  };

  // The group that would move: its first (lowest) card.
  Card first;
  if (sk == 'F') {
    const auto& f = t.foundations[m.src];
    if (f.empty()) return Fail(whyNot, "empty foundation");
    if (m.count != 1) return Fail(whyNot, "only the top card of a foundation can be taken");
    first = f.back();
  } else if (sk == 'C') {
    const auto& c = t.freeCells[m.src - kFreeCellPile0];
    if (!c) return Fail(whyNot, "empty free cell");
    if (m.count != 1) return Fail(whyNot, "a free cell holds one card");
    first = *c;
  } else {
    const auto& col = t.columns[m.src - kColumnPile0];
    if (col.empty()) return Fail(whyNot, "empty column");
    if (static_cast<size_t>(m.count) > col.size()) return Fail(whyNot, "not that many cards");
    const size_t lo = col.size() - m.count;
    for (size_t i = lo; i + 1 < col.size(); ++i)
      if (col[i].rank != col[i + 1].rank + 1 || !Differ(col[i], col[i + 1]))
        return Fail(whyNot, "the group is not an ordered run");
    if (m.count > 1) {
      // More cells may be occupied than freeCells allows; that counts as no room, not as negative
      // room.
      const int emptyCells = std::max(0, freeCells - occupiedCells());
      // With 4 cells allowed, 2 occupied and 1 column empty, up to 1 + 2 + 1 = 4 cards move at
      // once. An empty target column is counted too.
      if (m.count > 1 + emptyCells + emptyCols())
        return Fail(whyNot, "the run is longer than 1 + empty free cells + empty columns");
    }
    first = col[lo];
  }

  if (dk == 'F') {
    if (m.count != 1) return Fail(whyNot, "groups never go to a foundation");
    const auto& f = t.foundations[m.dst];
    // No foundation is tied to a suit beforehand: the Ace that opens it decides which suit it
    // takes.
    if (f.empty()) {
      if (first.rank != 1) return Fail(whyNot, "an empty foundation takes only an Ace");
    } else if (f.back().suit != first.suit || f.back().rank + 1 != first.rank) {
      return Fail(whyNot, "the foundation takes only the next card of its suit");
    }
  } else if (dk == 'C') {
    if (m.count != 1) return Fail(whyNot, "groups never go to a free cell");
    if (t.freeCells[m.dst - kFreeCellPile0]) return Fail(whyNot, "the free cell is occupied");
    // A card going from cell to cell leaves the number of occupied cells as it was, so the limit
    // does not apply.
    if (sk != 'C' && occupiedCells() >= freeCells) return Fail(whyNot, "no free cell allowed");
  } else {
    const auto& col = t.columns[m.dst - kColumnPile0];
    if (!col.empty() && (col.back().rank != first.rank + 1 || !Differ(col.back(), first)))
      return Fail(whyNot, "the column takes only a card one rank lower of the other colour");
  }

  // Accepted: move the cards.
  if (dk == 'T' && sk == 'T') {
    auto& from = t.columns[m.src - kColumnPile0];
    auto& to = t.columns[m.dst - kColumnPile0];
    // Equal piles were refused above, so these are two different vectors, and growing one leaves
    // the iterators into the other valid.
    to.insert(to.end(), from.end() - m.count, from.end());
    from.resize(from.size() - m.count);
    return true;
  }
  if (sk == 'F') t.foundations[m.src].pop_back();
  else if (sk == 'C') t.freeCells[m.src - kFreeCellPile0].reset();
  else t.columns[m.src - kColumnPile0].pop_back();
  if (dk == 'F') t.foundations[m.dst].push_back(first);
  else if (dk == 'C') t.freeCells[m.dst - kFreeCellPile0] = first;
  else t.columns[m.dst - kColumnPile0].push_back(first);
  return true;
}

}  // namespace solver
