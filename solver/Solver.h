// FreeCell solver: a pure library (no engine, no ui) that follows this game's rules exactly.
//
// Rules (those of the game's table):
//  - columns (piles 10..17) build down in alternating colours; an empty column takes any card;
//  - a free cell (piles 6..9) holds one card;
//  - a foundation (piles 0..3) is not tied to a suit: an empty one takes any Ace, then the
//    same suit one rank up; its top card may be played back to a column or a free cell;
//  - a group (the touched column card and everything above it) moves only to a column; it must
//    be an ordered run of at most L = 1 + empty free cells + empty columns cards, every empty
//    column of the table counted, the destination included;
//  - single cards only to free cells and foundations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

// Game suit numbering: Diamonds 0, Hearts 1, Spades 2, Clubs 3 (red < 2); rank 1..13.
struct Card {
  uint8_t suit = 0;
  uint8_t rank = 0;
  friend bool operator==(const Card&, const Card&) = default;
};

inline bool IsRed(Card c) { return c.suit < 2; }

// Game pile indices.
inline constexpr int kFoundationPile0 = 0;  // 0..3
inline constexpr int kFreeCellPile0 = 6;    // 6..9
inline constexpr int kColumnPile0 = 10;     // 10..17

// Any table of a game in play (not only a fresh deal).
struct Table {
  std::array<std::vector<Card>, 8> columns;       // bottom card first; column i = pile 10 + i
  std::array<std::optional<Card>, 4> freeCells;   // piles 6..9
  std::array<std::vector<Card>, 4> foundations;   // piles 0..3 as they lie (Ace first)
  friend bool operator==(const Table&, const Table&) = default;
};

// One move in game pile indices: `count` cards from the top of `src` onto `dst`.
struct Move {
  int src = 0;
  int dst = 0;
  int count = 1;
  friend bool operator==(const Move&, const Move&) = default;
};

enum class Status {
  Solved,      // moves lead to four Kings on the foundations
  Unsolvable,  // the whole search space was exhausted (see Options::exhaustive)
  GaveUp,      // node budget spent without a verdict
  Invalid,     // the table is not a legal table (missing/doubled cards, bad foundation, ...)
};

struct Options {
  int freeCells = 4;              // 0..4 usable free cells (never more cards than this in cells)
  uint64_t nodeBudget = 2000000;  // positions expanded before giving up
  // Exhaustive mode: a complete depth-first search over every position reachable without
  // taking cards back from the foundations (with safe automatic foundation moves: a card whose
  // two other-colour cards one rank lower are home, Aces and twos always), so that a failure is
  // a proof: Status::Unsolvable. Finds a solution too when one exists, but a long one.
  bool exhaustive = false;
  // Exhaustive mode only: search the game's complete move set, taking foundation cards back
  // too, without automatic foundation moves (a proof under no assumption; a bigger space).
  bool foundationReturns = false;
  // A stop asked for here ends the search soon (within some thousand positions), as given up:
  // a check of a position the player has already left need not run its budget out.
  std::stop_token stop;
};

struct Result {
  Status status = Status::GaveUp;
  std::vector<Move> moves;  // Solved: every move is legal for the game, in order
  uint64_t nodes = 0;       // positions expanded
  uint64_t stored = 0;      // distinct positions seen
};

// Solves any legal table. Foundation moves name a concrete foundation pile (an Ace goes to the
// first empty one), free-cell moves the first empty free cell; safe automatic moves to the
// foundations appear as explicit one-card moves. Default mode: a portfolio of best-first
// searches; Unsolvable only after the game's complete move set (foundation returns included)
// was exhausted within the budget.
Result Solve(const Table& table, const Options& options = {});

// Reference rule checker: applies `move` to `table` when the game accepts it (all free cells
// usable), otherwise leaves the table untouched, returns false and says why.
bool ApplyMove(Table& table, const Move& move, std::string* whyNot = nullptr);
// Same, but at most `freeCells` cards may lie in the free cells (reduced-cell games).
bool ApplyMove(Table& table, const Move& move, int freeCells, std::string* whyNot);

// Checks a table: 52 distinct cards in all, foundations built up by suit from the Ace.
bool IsValidTable(const Table& table, std::string* whyNot = nullptr);
bool IsWon(const Table& table);  // four Kings on the foundations

// Classic numbered deal n (1..32000, the well-known public numbering; Microsoft's generator).
Table DealMs(int n);

// Deal table text format (one deal: groups "S-R S-R ...|", suit digit 0 Spades, 1 Hearts,
// 2 Clubs, 3 Diamonds), read by the game's one deal reader (deals/DealText.h): exactly eight
// groups, each followed by '|', of 52 distinct cards.
std::optional<Table> ParseDealText(std::string_view text);
// One card of the deal table text format, "S-R" ("3-1" is the Ace of Diamonds).
std::optional<Card> ParseCardText(std::string_view text);
// Common board format: one column per line, bottom card first, "KS QH 10D TD 9c" (ranks
// A 2..9 T/10 J Q K, suits D H S C); optional lines "Foundations: H-A C-2 ..." and
// "Freecells: 5H -" (or "FC:"); a leading ':' on column lines is allowed.
std::optional<Table> ParseBoardText(std::string_view text);
// Table text of the columns ("3-8 2-13 ...|...|"), eight groups each followed by '|'.
std::string ToDealText(const Table& table);
// Board format of a whole table (columns, free cells, foundations), for display.
std::string ToBoardText(const Table& table);
// "8D", "TC", "AH", "KS".
std::string CardName(Card c);

}  // namespace solver
