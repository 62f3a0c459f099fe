// Tests of the solver, the reference rule checker and the built-in deal tables.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "deals/SolvableDealTables.h"
#include "solver/Grading.h"
#include "solver/Solver.h"

using solver::ApplyMove;
using solver::Card;
using solver::Move;
using solver::Status;
using solver::Table;

namespace {

constexpr Card D(int r) { return Card{0, static_cast<uint8_t>(r)}; }
constexpr Card H(int r) { return Card{1, static_cast<uint8_t>(r)}; }
constexpr Card S(int r) { return Card{2, static_cast<uint8_t>(r)}; }
constexpr Card C(int r) { return Card{3, static_cast<uint8_t>(r)}; }

// Cuts a table the way SolvableData_kd does: at ',' (white space kept).
std::vector<std::string> Cut(std::string_view table) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (true) {
    size_t comma = table.find(',', pos);
    out.emplace_back(table.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The deal parse, step by step: split at '|', trim, split at ' ', skip empty items.
std::vector<std::vector<Card>> SpecParse(std::string_view line) {
  std::vector<std::vector<Card>> groups;
  size_t pos = 0;
  while (true) {
    size_t bar = line.find('|', pos);
    std::string_view piece = Trim(line.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos));
    std::vector<Card> g;
    size_t p = 0;
    while (p <= piece.size()) {
      size_t sp = piece.find(' ', p);
      std::string_view item = piece.substr(p, sp == std::string_view::npos ? std::string_view::npos : sp - p);
      if (!item.empty()) {
        auto c = solver::ParseCardText(item);
        EXPECT_TRUE(c.has_value()) << item;
        if (c) g.push_back(*c);
      }
      if (sp == std::string_view::npos) break;
      p = sp + 1;
    }
    groups.push_back(g);
    if (bar == std::string_view::npos) break;
    pos = bar + 1;
  }
  return groups;
}

struct BuiltIn {
  std::string level;
  int index;
  std::string text;
};

std::vector<BuiltIn> AllBuiltIn() {
  std::vector<BuiltIn> all;
  const std::pair<const char*, std::string_view> tables[] = {
      {"easy", kEasyDeals}, {"medium", kMediumDeals}, {"hard", kHardDeals}};
  for (const auto& [level, text] : tables) {
    int i = 0;
    for (const auto& d : Cut(text)) all.push_back({level, ++i, d});
  }
  return all;
}

// Replays a solution through the reference rule checker; true when four Kings are reached.
bool Replays(Table t, const std::vector<Move>& moves, int freeCells, std::string* why = nullptr) {
  for (size_t i = 0; i < moves.size(); ++i) {
    std::string w;
    if (!ApplyMove(t, moves[i], freeCells, &w)) {
      if (why)
        *why = "move " + std::to_string(i) + " (" + std::to_string(moves[i].src) + " " + std::to_string(moves[i].dst) +
               " " + std::to_string(moves[i].count) + "): " + w;
      return false;
    }
  }
  if (why && !solver::IsWon(t)) *why = "the moves end before four Kings";
  return solver::IsWon(t);
}

// A table holding the given columns and free cells; every other card lies on the
// foundations (suit d, h, s, c on piles 0..3), which must then be built up from the Ace.
Table Make(std::vector<std::vector<Card>> cols, std::vector<Card> cells = {}) {
  Table t;
  bool used[4][14] = {};
  for (size_t i = 0; i < cols.size(); ++i) {
    t.columns[i] = cols[i];
    for (Card c : cols[i]) used[c.suit][c.rank] = true;
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    t.freeCells[i] = cells[i];
    used[cells[i].suit][cells[i].rank] = true;
  }
  for (uint8_t s = 0; s < 4; ++s)
    for (uint8_t r = 1; r <= 13 && !used[s][r]; ++r) t.foundations[s].push_back(Card{s, r});
  std::string why;
  EXPECT_TRUE(solver::IsValidTable(t, &why)) << why;
  return t;
}

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kClassicRange = 200;  // sanitizer / debug builds: a smaller range
#else
constexpr int kClassicRange = 1000;
#endif

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parsing and the tables.

TEST(DealText, CardExamples) {
  EXPECT_EQ(solver::ParseCardText("3-1"), D(1));   // Ace of Diamonds
  EXPECT_EQ(solver::ParseCardText("0-13"), S(13));  // King of Spades
  EXPECT_EQ(solver::ParseCardText("2-12"), C(12));  // Queen of Clubs
  EXPECT_EQ(solver::ParseCardText("1-1"), H(1));   // Ace of Hearts
  EXPECT_FALSE(solver::ParseCardText("7-5").has_value());  // a digit the tables never write: no card, as in the game
  EXPECT_FALSE(solver::ParseCardText("35").has_value());
  EXPECT_FALSE(solver::ParseCardText("x-5").has_value());
}

TEST(DealText, TablesHaveTheirSizes) {
  EXPECT_EQ(Cut(kEasyDeals).size(), 30u);
  EXPECT_EQ(Cut(kMediumDeals).size(), 10u);
  EXPECT_EQ(Cut(kHardDeals).size(), 10u);
}

TEST(DealText, EveryBuiltInDealParsesToNineGroupsOf52Cards) {
  for (const auto& d : AllBuiltIn()) {
    SCOPED_TRACE(d.level + " " + std::to_string(d.index));
    auto groups = SpecParse(d.text);
    ASSERT_EQ(groups.size(), 9u);
    const size_t sizes[9] = {7, 7, 7, 7, 6, 6, 6, 6, 0};
    std::set<std::pair<int, int>> distinct;
    for (size_t g = 0; g < 9; ++g) {
      EXPECT_EQ(groups[g].size(), sizes[g]);
      for (Card c : groups[g]) distinct.insert({c.suit, c.rank});
    }
    EXPECT_EQ(distinct.size(), 52u);
    auto t = solver::ParseDealText(d.text);
    ASSERT_TRUE(t.has_value());
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t->columns[c], groups[c]);
  }
}

TEST(DealText, FirstEasyDealIsTheTellingRow) {
  const std::string_view telling =
      "3-8 2-13 2-8 3-10 0-9 1-6 0-10|1-7 0-2 3-9 2-9 2-11 3-1 1-11|3-13 1-1 3-6 2-6 1-2 0-4 1-10|"
      "2-10 3-5 2-2 0-11 1-9 2-3 1-8|1-5 0-12 3-11 0-8 1-3 0-1|3-7 0-7 1-13 2-4 2-7 1-12|"
      "3-4 1-4 0-3 2-12 0-5 3-2|0-6 0-13 3-12 2-1 3-3 2-5|";
  EXPECT_EQ(Trim(Cut(kEasyDeals)[0]), telling);
  auto t = solver::ParseDealText(telling);
  ASSERT_TRUE(t.has_value());
  // Column 0 from the bottom: 8D KC 8C 10D 9S 6H 10S.
  EXPECT_EQ(t->columns[0], (std::vector<Card>{D(8), C(13), C(8), D(10), S(9), H(6), S(10)}));
}

TEST(DealText, SecondHardDealHasADoubledBlankAndParses) {
  const std::string second = Cut(kHardDeals)[1];
  const size_t dbl = second.find("  ");
  ASSERT_NE(dbl, std::string::npos);
  EXPECT_NE(second[dbl - 1], '|');  // between two cards
  EXPECT_NE(second[dbl + 2], '|');
  auto groups = SpecParse(second);
  size_t n = 0;
  for (const auto& g : groups) n += g.size();
  EXPECT_EQ(n, 52u);
  EXPECT_TRUE(solver::ParseDealText(second).has_value());
}

TEST(DealText, RoundTripAndBoardFormat) {
  Table t = solver::DealMs(617);
  auto back = solver::ParseDealText(solver::ToDealText(t));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, t);
  auto board = solver::ParseBoardText(solver::ToBoardText(t));
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(*board, t);
  // Common board spelling: "10" or "T", lower-case suits, a leading ':'.
  std::string text;
  for (const auto& col : t.columns) {
    text += ": ";
    for (Card c : col) {
      std::string n = solver::CardName(c);
      if (n[0] == 'T') n = "10" + n.substr(1);
      n.back() = static_cast<char>(std::tolower(n.back()));
      text += n + " ";
    }
    text += "\n";
  }
  auto b2 = solver::ParseBoardText(text);
  ASSERT_TRUE(b2.has_value());
  EXPECT_EQ(*b2, t);
  EXPECT_FALSE(solver::ParseDealText("3-8 2-13|").has_value());            // too few cards
  EXPECT_FALSE(solver::ParseBoardText("KS KS\n").has_value());             // doubled card
}

// ---------------------------------------------------------------------------------------------
// Every built-in deal is proven.

TEST(BuiltInDeals, EverySolvesWithFourCellsAndReplaysToFourKings) {
  for (const auto& d : AllBuiltIn()) {
    SCOPED_TRACE(d.level + " " + std::to_string(d.index));
    auto t = solver::ParseDealText(d.text);
    ASSERT_TRUE(t.has_value());
    solver::Result r = solver::Solve(*t);
    ASSERT_EQ(r.status, Status::Solved);
    std::string why;
    EXPECT_TRUE(Replays(*t, r.moves, 4, &why)) << why;
  }
}

TEST(BuiltInDeals, GradingHolds) {
  // easy: solvable with 2 free cells; medium: solvable with 3, unsolvable with 2;
  // hard: unsolvable with 3 (solvable with 4: previous test). Unsolvable = space exhausted.
  // (solver/Grading.h states the rule; tools/deals picks the deals by it.)
  for (const auto& d : AllBuiltIn()) {
    SCOPED_TRACE(d.level + " " + std::to_string(d.index));
    auto t = solver::ParseDealText(d.text);
    ASSERT_TRUE(t.has_value());
    solver::Options o;
    if (d.level == "easy" || d.level == "medium") {
      o.freeCells = d.level == "easy" ? 2 : 3;
      solver::Result r = solver::Solve(*t, o);
      ASSERT_EQ(r.status, Status::Solved);
      std::string why;
      EXPECT_TRUE(Replays(*t, r.moves, o.freeCells, &why)) << why;
    }
    if (d.level == "medium" || d.level == "hard") {
      // The game's complete move set: foundation cards may come back, nothing goes home by itself.
      o.freeCells = d.level == "medium" ? 2 : 3;
      o.exhaustive = true;
      o.foundationReturns = true;
      o.nodeBudget = 5000000;
      EXPECT_EQ(solver::Solve(*t, o).status, Status::Unsolvable);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Classic deals.

TEST(ClassicDeals, Deal1Layout) {
  Table t = solver::DealMs(1);
  // Deal 1 starts JD 2D 9H JC 5D 7H 7C 5H (one card per column), column 0 is JD KD 2S 4C 3S 6D 6S.
  EXPECT_EQ(t.columns[0], (std::vector<Card>{D(11), D(13), S(2), C(4), S(3), D(6), S(6)}));
  const Card firstRow[8] = {D(11), D(2), H(9), C(11), D(5), H(7), C(7), H(5)};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(t.columns[c][0], firstRow[c]);
  EXPECT_EQ(t.columns[7], (std::vector<Card>{H(5), H(3), C(3), S(7), D(7), C(10)}));
  EXPECT_TRUE(solver::IsValidTable(t));
}

TEST(ClassicDeals, Deal11982IsUnsolvable) {
  solver::Options o;
  o.exhaustive = true;
  o.nodeBudget = 50000000;
  // With safe automatic foundation moves, cards never taken back.
  solver::Result r = solver::Solve(solver::DealMs(11982), o);
  EXPECT_EQ(r.status, Status::Unsolvable);
  EXPECT_GT(r.stored, 1000u);
  // The game's complete move set: foundation tops may come back, nothing goes home by itself.
  o.foundationReturns = true;
  r = solver::Solve(solver::DealMs(11982), o);
  EXPECT_EQ(r.status, Status::Unsolvable);
  EXPECT_GT(r.stored, 1000u);
  // And the default Solve says so too.
  EXPECT_EQ(solver::Solve(solver::DealMs(11982)).status, Status::Unsolvable);
}

TEST(Solve, FoundationReturnsCanMatter) {
  // A random deal that has no solution with 3 free cells unless cards are taken back from the
  // foundations, which the game allows: the exhaustive search proves the first and solves
  // with the second, and the solution (with its moves from foundations) replays.
  auto t = solver::ParseDealText(
      "3-2 2-10 0-11 1-9 2-8 3-9 1-3|0-13 3-8 0-4 0-8 1-1 3-6 1-12|1-10 1-7 0-12 3-7 0-6 1-4 2-7|1-5 3-1 2-9 2-11 2-3 3-11 2-2|0-9 2-1 2-5 3-12 3-10 0-7|0-1 1-8 3-5 2-4 1-2 3-13|0-2 2-12 3-4 0-10 2-13 1-11|0-3 3-3 1-6 0-5 1-13 2-6|");
  ASSERT_TRUE(t.has_value());
  solver::Options o;
  o.freeCells = 3;
  o.exhaustive = true;
  o.nodeBudget = 5000000;
  EXPECT_EQ(solver::Solve(*t, o).status, Status::Unsolvable);
  o.foundationReturns = true;
  solver::Result r = solver::Solve(*t, o);
  ASSERT_EQ(r.status, Status::Solved);
  std::string why;
  EXPECT_TRUE(Replays(*t, r.moves, 3, &why)) << why;
  bool back = false;
  for (const Move& m : r.moves) back |= m.src <= 3;
  EXPECT_TRUE(back);
}

// With fewer free cells every solution, shortened after the search, still keeps to them.
TEST(ClassicDeals, FewerFreeCellSolutionsReplay) {
  int solved = 0;
  for (int cells : {2, 3}) {
    for (int n = 1; n <= 60; ++n) {
      Table t = solver::DealMs(n);
      solver::Options o;
      o.freeCells = cells;
      solver::Result r = solver::Solve(t, o);
      if (r.status != Status::Solved) continue;
      ++solved;
      std::string why;
      EXPECT_TRUE(Replays(t, r.moves, cells, &why)) << cells << " cells, deal " << n << ": " << why;
    }
  }
  EXPECT_GT(solved, 100);
}

TEST(ClassicDeals, FirstDealsAllSolve) {
  for (int n = 1; n <= kClassicRange; ++n) {
    Table t = solver::DealMs(n);
    solver::Result r = solver::Solve(t);
    ASSERT_EQ(r.status, Status::Solved) << "deal " << n;
    std::string why;
    ASSERT_TRUE(Replays(t, r.moves, 4, &why)) << "deal " << n << ": " << why;
  }
}

// ---------------------------------------------------------------------------------------------
// The reference rule checker.

TEST(ApplyMove, AcceptsAndRefusesLikeTheGame) {
  // Foundations (piles 0..3 = D H S C): D to 6, H to 7, S to 5, C to 4. Free cell 6: 5C.
  const std::vector<std::vector<Card>> cols = {
      {S(9), H(8)},                                            // 10: an ordered run
      {H(13), S(7)},                                           // 11: not a run
      {D(7)},                                                  // 12
      {S(6)},                                                  // 13
      {D(13), C(12), D(11)},                                   // 14: a run of 3
      {H(9), H(10), H(11), H(12), D(8), D(9), D(12), D(10)},   // 15: top 10D
      {S(8), S(10), S(11), S(12), S(13)},                      // 16
      {C(6), C(7), C(8), C(9), C(10), C(11), C(13)}};          // 17
  const Table base = Make(cols, {C(5)});
  // All four free cells occupied, no empty column: L = 1.
  auto fullCols = cols;
  fullCols[6] = {S(8), S(10), S(11)};
  fullCols[7] = {C(6), C(7), C(8), C(9), C(10), C(11)};
  const Table full = Make(fullCols, {C(5), S(13), C(13), S(12)});
  // As full, but column 13 empty (its 6S under column 16): L = 1 + 0 + 1 = 2.
  auto emptyCols = fullCols;
  emptyCols[3] = {};
  emptyCols[6] = {S(6), S(8), S(10), S(11)};
  const Table oneEmpty = Make(emptyCols, {C(5), S(13), C(13), S(12)});
  struct Case {
    const char* what;
    const Table* table;
    Move move;
    bool ok;
  };
  const Case cases[] = {
      {"7S onto 8H (other colour, one lower)", &base, {11, 10, 1}, true},
      {"7D onto 8H (same colour)", &base, {12, 10, 1}, false},
      {"6S onto 8H (two lower)", &base, {13, 10, 1}, false},
      {"run 9S 8H onto 10D, free cells empty", &base, {10, 15, 2}, true},
      {"run 9S 8H onto 7S", &base, {10, 11, 2}, false},
      {"group of two to a free cell", &base, {10, 7, 2}, false},
      {"group of two to a foundation", &base, {14, 0, 2}, false},
      {"group that is not an ordered run (KH 7S)", &base, {11, 12, 2}, false},
      {"more cards than the column holds", &base, {12, 13, 2}, false},
      {"single card to an empty free cell", &base, {12, 7, 1}, true},
      {"card to an occupied free cell", &base, {12, 6, 1}, false},
      {"free-cell card home (5C on 4C)", &base, {6, 3, 1}, true},
      {"column card to a foundation of another suit", &base, {13, 0, 1}, false},
      {"foundation top back to a column (6D onto 7S)", &base, {0, 11, 1}, true},
      {"two cards from a foundation", &base, {0, 11, 2}, false},
      {"free-cell card to another free cell", &base, {6, 9, 1}, true},
      {"source is the stock", &base, {4, 10, 1}, false},
      {"target is the waste", &base, {10, 5, 1}, false},
      {"same pile", &base, {10, 10, 1}, false},
      {"empty free cell as source", &base, {7, 10, 1}, false},
      {"run of 2 with no free space (L = 1)", &full, {10, 15, 2}, false},
      {"single card with no free space", &full, {11, 10, 1}, true},
      {"no free cell left", &full, {12, 7, 1}, false},
      {"one empty column elsewhere: run of 2 onto 10D (L = 2)", &oneEmpty, {10, 15, 2}, true},
      {"the empty destination counts: 2 cards into the only empty column", &oneEmpty, {10, 13, 2}, true},
      {"run of 3 into the only empty column (L = 2)", &oneEmpty, {14, 13, 3}, false},
      {"any card into an empty column", &oneEmpty, {11, 13, 1}, true},
  };
  for (const auto& c : cases) {
    Table t = *c.table;
    std::string why;
    const bool ok = ApplyMove(t, c.move, &why);
    EXPECT_EQ(ok, c.ok) << c.what << ": " << why;
    if (!ok) {
      EXPECT_EQ(t, *c.table) << c.what << ": a refused move changed the table";
    } else {
      EXPECT_NE(t, *c.table) << c.what;
    }
  }
}

TEST(ApplyMove, AcesGoToAnyEmptyFoundation) {
  // Hearts home on pile 1 and spades on pile 2; piles 0 and 3 empty.
  Table u;
  for (int r = 1; r <= 13; ++r) u.foundations[1].push_back(H(r));
  for (int r = 1; r <= 13; ++r) u.foundations[2].push_back(S(r));
  for (int r = 13; r >= 2; --r) u.columns[1 + (r % 3)].push_back(C(r));
  for (int r = 13; r >= 1; --r) u.columns[4 + (r % 4)].push_back(D(r));
  u.columns[0].push_back(C(1));
  std::string why;
  ASSERT_TRUE(solver::IsValidTable(u, &why)) << why;
  Table v = u;
  EXPECT_FALSE(ApplyMove(v, Move{10, 1, 1}, &why)) << "a built foundation takes no Ace";
  EXPECT_TRUE(ApplyMove(v, Move{10, 3, 1}, &why)) << why;  // AC onto empty pile 3
  Table w = u;
  EXPECT_TRUE(ApplyMove(w, Move{10, 0, 1}, &why)) << why;  // or onto empty pile 0
  EXPECT_TRUE(ApplyMove(w, Move{0, 3, 1}, &why)) << why;   // an Ace may move to another empty foundation
  EXPECT_TRUE(ApplyMove(w, Move{2, 6, 1}, &why)) << why;   // the King of Spades back to a free cell
  EXPECT_FALSE(ApplyMove(w, Move{6, 0, 1}, &why)) << "KS is no Ace";
}

// ---------------------------------------------------------------------------------------------
// Solving any table.

TEST(Solve, MidGameTable) {
  Table t = solver::DealMs(5);
  solver::Result first = solver::Solve(t);
  ASSERT_EQ(first.status, Status::Solved);
  // Play the first 40 moves, then ask again from there.
  for (size_t i = 0; i < 40 && i < first.moves.size(); ++i) ASSERT_TRUE(ApplyMove(t, first.moves[i], nullptr));
  solver::Result r = solver::Solve(t);
  ASSERT_EQ(r.status, Status::Solved);
  std::string why;
  EXPECT_TRUE(Replays(t, r.moves, 4, &why)) << why;
  EXPECT_LT(r.nodes, 200000u);
}

TEST(Solve, MovesNameConcretePiles) {
  Table t = solver::DealMs(1);
  solver::Result r = solver::Solve(t);
  ASSERT_EQ(r.status, Status::Solved);
  for (const Move& m : r.moves) {
    EXPECT_TRUE((m.src >= 6 && m.src <= 17) || m.src <= 3) << m.src;
    EXPECT_TRUE(m.dst <= 3 || (m.dst >= 6 && m.dst <= 17)) << m.dst;
    if (m.dst <= 9) {
      EXPECT_EQ(m.count, 1);  // groups only to columns
    }
  }
}

TEST(Solve, FewerFreeCellsAndInvalidTables) {
  Table t = solver::DealMs(1);
  solver::Options o;
  o.freeCells = 0;
  o.exhaustive = true;
  EXPECT_EQ(solver::Solve(t, o).status, Status::Unsolvable);
  Table bad = t;
  bad.columns[0][0] = bad.columns[1][0];  // a doubled card
  EXPECT_EQ(solver::Solve(bad).status, Status::Invalid);
  Table won;
  for (uint8_t s = 0; s < 4; ++s)
    for (uint8_t r = 1; r <= 13; ++r) won.foundations[s].push_back(Card{s, r});
  solver::Result r = solver::Solve(won);
  EXPECT_EQ(r.status, Status::Solved);
  EXPECT_TRUE(r.moves.empty());
}

// A stop asked for ends a search within a few thousand positions, best-first and exhaustive
// alike, as given up; without one the same search runs on.
TEST(Solve, AStopEndsTheSearchSoon) {
  for (const bool exhaustive : {false, true}) {
    std::stop_source source;
    source.request_stop();
    solver::Options o;
    o.freeCells = 2;
    o.exhaustive = exhaustive;
    o.nodeBudget = 5000000;
    o.stop = source.get_token();
    const solver::Result r = solver::Solve(solver::DealMs(1853), o);
    EXPECT_EQ(r.status, solver::Status::GaveUp) << "exhaustive " << exhaustive;
    EXPECT_LT(r.nodes, 10000u) << "exhaustive " << exhaustive;
  }
}
