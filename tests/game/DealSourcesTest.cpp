// Deal texts: the built-in tables, reading cards, refusing broken deal texts, the --deal
// option, and the small helpers the deals use (random numbers, shuffle, time text).
#include "tests/support/GameHarness.h"

#include "game/CardSolvableRound_kd.h"
#include "app/GameCommandLine.h"
#include "game/SolvableData_kd.h"
#include "game/Utils.h"
#include "table/CardAnchor_kd.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Feeds deal texts to CardSolvableRound_kd::Parse and checks either the cards it returns or the
// reason it gives for a refusal. The built-in tables come first, then edited copies of one good
// deal, each differing from it in one respect. ParseDealOption is checked against those same
// tables, and solver::ParseDealText must agree with Parse on a shared list of texts. One test then
// starts a game from a chosen deal and compares the table and its dump with the parsed text. The
// last tests cover the Utils helpers.
TEST(DealTables, EveryBuiltInDealReadsAsEightColumnsOf52DifferentCards) {
  const int sizes[] = {30, 10, 10};
  for (int level = 1; level <= 3; ++level) {
    const auto& deals = SolvableData_kd::Deals(level);
    EXPECT_EQ(static_cast<int>(deals.size()), sizes[level - 1]) << "level " << level;
    for (size_t d = 0; d < deals.size(); ++d) {
      std::string why;
      auto round = CardSolvableRound_kd::Parse(deals[d], &why);
      // Parse returns null on a refused text, so the test has to stop here before round is
      // dereferenced.
      ASSERT_TRUE(round) << "level " << level << " deal " << d + 1 << ": " << why;
      ASSERT_EQ(round->cardList.size(), 9u) << "eight groups and the empty one after the last '|'";
      // Four columns of 7 and four of 6 give 28 + 24 = 52 cards. The final 0 is the piece left
      // after the closing bar.
      const size_t shape[] = {7, 7, 7, 7, 6, 6, 6, 6, 0};
      // A set drops repeats, so reaching 52 entries from 52 cards shows that no card occurs twice.
      std::set<std::pair<int, int>> cards;
      for (size_t gi = 0; gi < 9; ++gi) {
        EXPECT_EQ(round->cardList[gi].size(), shape[gi]) << "level " << level << " deal " << d + 1;
        for (auto& c : round->cardList[gi]) cards.insert({static_cast<int>(c.suit), c.rank});
      }
      EXPECT_EQ(cards.size(), 52u);
    }
  }
  // The hard table's second deal is written with a doubled blank.
  EXPECT_NE(SolvableData_kd::Deals(3)[1].find("  "), std::string::npos);
}

TEST(DealTables, TheTablesSuitDigitsAndRanks) {
  struct {
    const char* text;
    CardBase_kd::Suit suit;
    int rank;
  } cases[] = {{"3-1", CardBase_kd::Suit::Diamonds, 1},
               {"0-13", CardBase_kd::Suit::Spades, 13},
               {"2-12", CardBase_kd::Suit::Clubs, 12},
               {"1-1", CardBase_kd::Suit::Hearts, 1}};
  for (auto& c : cases) {
    CardSolvableItem_kd item;
    ASSERT_TRUE(CardSolvableItem_kd::TryParse(c.text, &item, nullptr)) << c.text;
    EXPECT_EQ(item.suit, c.suit) << c.text;
    EXPECT_EQ(item.rank, c.rank) << c.text;
  }
  // Called directly, the translation maps 7 to the same suit as digit 3. A deal text holding suit
  // digit 7 is still refused, as the "suit_digit_beyond_3" case below shows.
  EXPECT_EQ(CardSolvableItem_kd::TranslateSourceSuit(7), CardBase_kd::Suit::Diamonds);
}

TEST(DealTables, APieceOfWhiteSpaceAfterTheLastCommaIsNoDeal) {
  // Two commas cut this into three pieces. The last is only a line break and must not count as a
  // third deal.
  EXPECT_EQ(SolvableData_kd::SplitTable("\n\ta|b|,\n\tc|d|,\n").size(), 2u);
  EXPECT_EQ(SolvableData_kd::SplitTable("").size(), 0u);
}

// The text with the first `from` in it replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The text must contain `from`: find would otherwise return npos and replace would throw
  // std::out_of_range.
  text.replace(text.find(from), from.size(), to);
  return text;
}

// A deal text that is not a complete deal is refused, with a reason a person can act on.
TEST(DealText, BrokenTextsAreRefused) {
  const std::string good = test::kFirstEasyDeal;
  auto replace = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
  // `says` is a fragment the reason must contain. The duplicate case turns 3-8 into 0-10, which
  // already ends the first group, so the count stays 52 and only the repeat is wrong. The
  // seven-group case searches backwards from just before the closing bar and cuts after the bar
  // found there.
  struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"missing_dash", replace("3-8 ", "38 "), "suit-rank"},
      {"not_a_number", replace("3-8 ", "3-x "), "not a number"},
      {"suit_out_of_range", replace("3-8 ", "4-8 "), "suit digit"},
      {"rank_out_of_range", replace("3-8 ", "3-14 "), "rank must be"},
      {"duplicate_card", replace("3-8 ", "0-10 "), "twice"},
      {"seven_groups", good.substr(0, good.rfind('|', good.size() - 2) + 1), "eight groups"},
      {"card_missing", replace(" 0-10|", "|"), "52"},
      {"empty", "", "eight groups"},
  };
  for (auto& c : cases) {
    std::string why;
    EXPECT_FALSE(CardSolvableRound_kd::Parse(c.text, &why)) << c.name;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
  // The unedited text must pass, which ties each refusal above to its edit. It also shows that the
  // reason pointer may be null.
  EXPECT_TRUE(CardSolvableRound_kd::Parse(good, nullptr));
}

TEST(DealOption, NamesATableDealOrTakesADealText) {
  std::string text, error;
  ASSERT_TRUE(ParseDealOption("easy:1", &text, &error)) << error;
  // Deal numbers in the option count from 1 and the table from 0, so "easy:1" is entry 0 and
  // "hard:10" is entry 9, the last of ten.
  EXPECT_EQ(text, SolvableData_kd::Deals(1)[0]);
  ASSERT_TRUE(ParseDealOption("hard:10", &text, &error)) << error;
  EXPECT_EQ(text, SolvableData_kd::Deals(3)[9]);
  ASSERT_TRUE(ParseDealOption(test::kFirstEasyDeal, &text, &error)) << error;
  EXPECT_EQ(text, test::kFirstEasyDeal);
  for (const char* bad : {"easy:0", "medium:11", "hard:", "easy:1x", "easy:-1", "3-8 2-13|", "nonsense"}) {
    // Both strings are reset on each turn: the marker reveals a write to text on failure, and a
    // message left from the previous bad option would hide a missing one.
    text = "untouched";
    error.clear();
    EXPECT_FALSE(ParseDealOption(bad, &text, &error)) << bad;
    EXPECT_EQ(text, "untouched") << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// The game deals through the same reader as the replay and the solver: on texts where the
// game and the solver once disagreed, they now give one verdict and, on a deal, the same table.
TEST(DealText, TheGameAndTheSolverReadEveryTextAlike) {
  const std::string good = test::kFirstEasyDeal;
  auto replace = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
  // The case with an empty group adds a bar in front and removes one between the first two groups.
  // Bars and cards still total 8 and 52, but the groups hold 0 and 14 cards, so only a check of
  // group sizes can refuse it. The NUL case passes a length of 5 because a plain C string would
  // end at the NUL.
  const struct {
    const char* name;
    std::string text;
    bool deal;
  } cases[] = {
      {"as_written", good, true},
      {"framed_by_line_breaks", "\r\n\t" + good + "\r\n", true},
      {"tab_between_cards", replace("3-8 2-13", "3-8\t2-13"), true},
      {"doubled_blank", replace("3-8 2-13", "3-8  2-13"), true},
      {"leading_zero", replace("3-8 ", "03-08 "), true},
      {"blank_before_a_bar", replace("0-10|", "0-10 |"), true},
      {"suit_digit_beyond_3", replace("3-8 ", "7-8 "), false},
      {"no_bar_after_the_last_group", good.substr(0, good.size() - 1), false},
      {"a_ninth_empty_group", good + "|", false},
      {"text_after_the_last_bar", good + "x", false},
      {"blank_inside_a_card", replace("3-8 ", "3 -8 "), false},
      {"signed_rank", replace("3-8 ", "3-+8 "), false},
      {"an_empty_group_and_a_long_one", "|" + replace("0-10|1-7", "0-10 1-7"), false},
      {"nul_byte", replace("3-8 ", std::string("3-8\0 ", 5)), false},
  };
  for (const auto& c : cases) {
    std::string why;
    const auto round = CardSolvableRound_kd::Parse(c.text, &why);
    const std::optional<solver::Table> table = solver::ParseDealText(c.text);
    EXPECT_EQ(round != nullptr, c.deal) << c.name << ": " << why;
    // Must stop on a mismatch: past the `continue` below, both results are dereferenced.
    ASSERT_EQ(table.has_value(), round != nullptr) << c.name;
    if (!round) continue;
    // Stops at 8 to leave out the round's empty ninth group.
    for (size_t col = 0; col < 8; ++col) {
      ASSERT_EQ(round->cardList[col].size(), table->columns[col].size()) << c.name;
      for (size_t i = 0; i < table->columns[col].size(); ++i) {
        EXPECT_EQ(static_cast<int>(round->cardList[col][i].suit), table->columns[col][i].suit) << c.name;
        EXPECT_EQ(round->cardList[col][i].rank, table->columns[col][i].rank) << c.name;
      }
    }
  }
}

TEST(DealOption, TheFirstGameIsDealtFromTheGivenDealAndTheDumpShowsIt) {
  std::string text, error;
  ASSERT_TRUE(ParseDealOption("easy:2", &text, &error));
  test::GameOptions o;
  o.deal = text;
  test::GameHarness g(o);
  auto round = CardSolvableRound_kd::Parse(text, nullptr);
  // The first card of a group is the bottom of its column, matching the front of cardStack.
  const auto& bottom = round->cardList[0].front();
  EXPECT_EQ(g.Column(0)->cardStack.front()->suit, bottom.suit);
  EXPECT_EQ(g.Column(0)->cardStack.front()->rank, bottom.rank);
  const std::vector<std::string> lines = DumpState();
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[4], R"(CardDeck {"anchorIndex":4,"cards":[]})");
  EXPECT_EQ(lines[0], R"(CardSite_0 {"anchorIndex":0,"cards":[]})");
  // rfind with position 0 matches only at the start, making this a prefix test that leaves the
  // rest of the line open.
  EXPECT_EQ(lines[6].rfind("CardDeposit_kd_6 ", 0), 0u);
  EXPECT_EQ(lines[10], "CardAnchor_10 " + g.Column(0)->ToJsonString());
}

TEST(Utils, RandomNumbersShuffleAndTimeText) {
  Utils::Seed(7);
  // The bound is exclusive, so 1 leaves 0 as the only result.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Utils::GetRandomInt(1), 0);
  int swapped = 0;
  for (int i = 0; i < 400; ++i) {
    std::vector<int> two{1, 2};
    Utils::Shuffle(two);
    swapped += two[0] == 2;
  }
  // A fair shuffle swaps the pair about 200 times in 400, with a standard deviation of 10, so
  // these limits lie five deviations away on either side.
  EXPECT_GT(swapped, 150);
  EXPECT_LT(swapped, 250);
  std::vector<int> all(52);
  for (int i = 0; i < 52; ++i) all[i] = i;
  Utils::Shuffle(all);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 52u);
  EXPECT_EQ(Utils::FormatTime(0), "00:00");
  EXPECT_EQ(Utils::FormatTime(59), "00:59");
  EXPECT_EQ(Utils::FormatTime(600), "10:00");
  // Minutes don't roll over into hours: 3725 = 62 * 60 + 5.
  EXPECT_EQ(Utils::FormatTime(3725), "62:05");
}

TEST(Utils, ALookupOfAMissingKeyGivesTheKey) {
  test::GameHarness g;
  EXPECT_EQ(Utils::GetLocalizationValue("No such text anywhere"), "No such text anywhere");
}

}  // namespace
