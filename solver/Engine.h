// Internal search engine of the solver (not part of the public API).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "solver/Solver.h"

namespace solver::engine {

// A card is one byte: rank << 2 | suit (game suit numbering), 0 = no card.
using C8 = uint8_t;
inline constexpr int Rank(C8 c) { return c >> 2; }
inline constexpr int Suit(C8 c) { return c & 3; }
inline constexpr int Colour(C8 c) { return (c >> 1) & 1; }  // 0 red, 1 black
inline constexpr C8 MakeC8(int suit, int rank) { return static_cast<C8>(rank << 2 | suit); }
// b may lie on a in a column: one rank lower, other colour.
inline constexpr bool Stacks(C8 a, C8 b) { return Rank(a) == Rank(b) + 1 && ((a ^ b) & 2); }

// Locations of an internal move: 0..7 columns, 8..11 free cells, 12..15 foundation of a suit.
inline constexpr int kCellLoc = 8;
inline constexpr int kHomeLoc = 12;

struct alignas(4) Mv {  // 4 bytes: copied as one word
  uint8_t src = 0, dst = 0, count = 0, pad = 0;
};

// A packed position: the columns' cards one after the other (column 0 first).
static_assert(std::endian::native == std::endian::little, "Pos::Start reads the lengths as one word");
struct Pos {
  C8 card[52];
  uint8_t len[8];
  C8 cell[4];     // 0 = empty; positional (cell j is game pile 6 + j)
  uint8_t home[4];  // rank on the foundation of each suit
  uint64_t hash;    // canonical Zobrist hash (see Position.h)

  // The eight lengths as one word: multiplying by 0x0101... sums them byte by byte (no
  // column prefix exceeds 52), so a column's start is one multiply and shift.
  uint64_t LenWord() const {
    uint64_t w;
    std::memcpy(&w, len, 8);
    return w;
  }
  int Start(int col) const { return static_cast<int>(((LenWord() * 0x0101010101010100ull) >> (8 * col)) & 0xff); }
  int Total() const { return static_cast<int>((LenWord() * 0x0101010101010101ull) >> 56); }
  int HomeCount() const { return home[0] + home[1] + home[2] + home[3]; }
};

// What a caller knows already of each column's top, for the move generation: where the column
// starts in Pos::card, its top card (0 when empty), the length of its top ordered run and that
// run's cards (bit c for card c).
struct ColumnTops {
  uint8_t start[8];
  C8 top[8];
  uint8_t run[8];
  uint64_t runCards[8];
};

// Heuristic weights of the best-first search (lower priority is expanded first).
struct Weights {
  int notHome = 4;    // a card not on its foundation
  int blocked = 2;    // a column card lying above a lower card of its column
  int cell = 2;       // an occupied free cell
  int emptyCol = 6;   // an empty column (bonus)
  int nextDepth = 1;  // cards lying above the next card of each suit
  int gWeight = 0;    // per move already made
  int blockedSuit = 0;  // a column card lying above a lower card of its suit
  int nextDepth2 = 0;   // cards lying above the second next card of each suit
  int noSpace = 0;      // no empty free cell and no empty column
  int buried = 0;       // a column card lying under the column's top ordered run
  // The moves made count without the foundation moves: every solution has 52 of them, so
  // counting them only holds back the moves that send cards home.
  bool movesOnly = false;
  int jitter = 0;       // 0..4: random tie-breaking bits (seeded) to make restarts differ
  uint64_t seed = 0;
};

// A beam for the best-first search, in moves made (counted as Weights::movesOnly says): width 0
// searches without one.
struct BeamShape {
  int width = 0;     // positions expanded at each depth
  int window = 2;    // none more than this many moves above the deepest one expanded
  int restarts = 2;  // fresh starts from the best positions left out, once the beam runs dry
  // Then, with `thenBudget` positions, a plain best-first search going on from the beam's tree
  // that weighs the moves made `thenG` (the other weights are the beam's; no jitter).
  int thenBudget = 0;
  int thenG = 0;
};

struct Config {
  int freeCells = 4;
  uint64_t nodeBudget = 2000000;
  Weights w;
  // Best-first only: leave out moves that rarely pay (a card to a free cell that could go home
  // or onto a column; a run split, into a free cell or onto a column, that does not free the
  // card below; part of a run to an empty column). Loses completeness, so a later stage of the
  // portfolio searches without it.
  bool prune = false;
  // Exhaustive only: also take foundation tops back, and play nothing home automatically.
  bool returns = false;
  // Best-first only: with a width, the search gives up when the beam runs dry (no proof).
  BeamShape beam;
  std::stop_token stop;  // looked at every 1024 positions
};
// The budget is spent, or a stop was asked for (looked at every 1024 positions).
inline bool OutOfBudget(uint64_t nodes, const Config& cfg) {
  return nodes > cfg.nodeBudget || ((nodes & 1023) == 0 && cfg.stop.stop_requested());
}

struct SearchResult {
  Status status = Status::GaveUp;
  std::vector<Mv> moves;  // full move list including the automatic foundation moves
  uint64_t nodes = 0;
  uint64_t stored = 0;
};

// Converts a valid table (IsValidTable) to a position; foundations per suit.
Pos FromTable(const Table& t);
uint64_t FullHash(const Pos& p);

// Drops the detours of a solution (moves from root, automatic ones included): a card moved on
// from where it was put goes straight to where it goes next when the game allows it in time;
// with `lookahead` 1 or 2 also loops and any stretch that one move (or two) can skip; last, the
// end of the solution is searched again for a shorter ending (ShortEnd.h). The result is a
// legal solution again, never longer.
std::vector<Mv> Shorten(const Pos& root, std::vector<Mv> moves, int freeCells, int lookahead);

// Reusable searcher: keeps its memory between calls (batch mode).
class Searcher {
 public:
  Searcher();
  ~Searcher();
  SearchResult BestFirst(const Pos& root, const Config& cfg);
  SearchResult GreedyDfs(const Pos& root, const Config& cfg);
  SearchResult Exhaustive(const Pos& root, const Config& cfg);
  size_t MemoryBytes() const;
  void Release();  // frees the memory kept between searches

 private:
  template <bool kBeam>
  SearchResult BestFirstT(const Pos& root, const Config& cfg);
  struct Impl;
  Impl* impl_;
};

}  // namespace solver::engine
