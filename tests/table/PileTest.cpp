// The piles on their own: acceptance tests of each kind, layouts and free positions, the pile
// record's exact text, its round trip and the refusal of damaged records.
#include "tests/support/GameHarness.h"
#include "tests/support/HostileValues.h"

#include "game/GameControl_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardSite_kd.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

struct AcceptCase {
  int pile;          // pile index arranged with `cards`
  const char* cards;
  const char* card;  // the card offered (taken from the stock)
  bool any, sequence, empty;  // CanDropCard; for a column also CanDropCard1, CanDropCard2
};

TEST(PileAcceptance, EachKindTakesWhatItsRuleSays) {
  const AcceptCase cases[] = {
      {10, "", "7C", true, false, true},     // an empty column takes anything
      {10, "8H", "7S", true, true, false},   // one lower, other colour
      {10, "8H", "7C", true, true, false},
      {10, "8H", "7D", false, false, false},  // same colour
      {10, "8H", "6S", false, false, false},  // two lower
      {10, "8H", "9S", false, false, false},  // higher
      {0, "", "AS", true, false, false},      // an empty foundation takes any Ace
      {0, "", "2S", false, false, false},
      {0, "AD 2D 3D", "4D", true, false, false},
      {0, "AD 2D 3D", "4H", false, false, false},
      {0, "AD 2D 3D", "5D", false, false, false},
      {6, "", "KS", true, false, false},      // an empty free cell takes anything
      {6, "2C", "KS", false, false, false},
  };
  GameHarness g;
  for (const AcceptCase& c : cases) {
    g.Arrange({{c.pile, c.cards}});
    const CardBase_kd* card = g.Card(c.card);
    const CardSlot_kd* pile = g.Pile(c.pile);
    EXPECT_EQ(pile->CanDropCard(card), c.any) << pile->type << " [" << c.cards << "] offered " << c.card;
    if (auto* col = dynamic_cast<const CardAnchor_kd*>(pile)) {
      EXPECT_EQ(col->CanDropCard1(card), c.sequence) << "[" << c.cards << "] " << c.card;
      EXPECT_EQ(col->CanDropCard2(card), c.empty) << "[" << c.cards << "] " << c.card;
    }
  }
}

TEST(PileLayout, ColumnsStep50BelowAFaceUpCardAnd20BelowAFaceDownOne) {
  GameHarness g;
  g.Arrange({{10, "KD QS JH"}});
  CardAnchor_kd* col = g.Column(0);
  const float y = col->Position().y;
  auto ys = [&] {
    std::vector<float> out;
    for (const CardBase_kd* c : col->cardStack) out.push_back(c->GetPosition().y);
    return out;
  };
  EXPECT_EQ(ys(), (std::vector<float>{y, y - 50, y - 100}));
  EXPECT_EQ(col->GetEmptyPosition(2).front().y, y - 150);
  g.Card("KD")->Flip(false, false);
  col->SetRefresh();
  g.Step();
  EXPECT_EQ(ys(), (std::vector<float>{y, y - 20, y - 70}));
  g.Card("QS")->Flip(false, false);
  EXPECT_EQ(col->GetEmptyPosition(1).front().y, y - 90) << "20 + 20 + 50 below the column";
  const std::vector<eng::Vec3> empty = g.Column(3)->GetEmptyPosition(2);
  EXPECT_EQ(empty[0], g.Column(3)->Position());
  EXPECT_EQ(empty[1].y, g.Column(3)->Position().y - 50);
  // A foundation stacks its cards on its own place; only the top one is left to touch.
  g.Arrange({{1, "AS 2S 3S"}});
  for (const CardBase_kd* c : g.Pile(1)->cardStack) EXPECT_EQ(c->GetPosition(), g.Pile(1)->Position());
  EXPECT_EQ(g.Pile(1)->GetEmptyPosition(3), std::vector<eng::Vec3>(3, g.Pile(1)->Position()));
}

TEST(PileRecord, IsWrittenExactlyAndReadsBackTheSameCards) {
  GameHarness g;
  g.Arrange({});
  CardAnchor_kd* col = g.Column(2);
  // Taken from the stock for this test: the record may only name free cards.
  const std::string text =
      R"({"anchorIndex":12,"cards":[{"suit":1,"rank":1,"flip":false},{"suit":3,"rank":2,"flip":true}]})";
  for (const char* n : {"AH", "2C"}) {
    CardBase_kd* c = g.Card(n);
    std::erase(c->slot->cardStack, c);
    c->SetSlot(nullptr);
  }
  ASSERT_TRUE(col->FromJsonString(text, g.ctrl().deck));
  EXPECT_EQ(col->ToJsonString(), text);
  EXPECT_FALSE(g.Card("AH")->flip);
  EXPECT_TRUE(g.Card("2C")->flip);
  // Round trip of a whole pile through an emptied pile.
  g.Arrange({{15, "KD QS JH 10C"}});
  CardAnchor_kd* five = g.Column(5);
  g.Card("QS")->Flip(false, false);
  const std::string written = five->ToJsonString();
  for (CardBase_kd* c : five->cardStack) c->SetSlot(nullptr);
  five->Clear();
  ASSERT_TRUE(five->FromJsonString(written, g.ctrl().deck));
  EXPECT_EQ(g.Names(five), "KD QS JH 10C");
  EXPECT_EQ(five->ToJsonString(), written);
  g.Step();
  EXPECT_EQ(g.CheckTable(), "");
}

// A damaged record is refused whole: the pile keeps its cards, the log says why, and no card
// ends up on two piles.
TEST(PileRecord, DamagedRecordsAreRefusedAndChangeNothing) {
  struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"not_json", "{\"anchorIndex\":12,\"cards\":["},
      {"empty_text", ""},
      {"no_cards", R"({"anchorIndex":12})"},
      {"cards_not_a_list", R"({"anchorIndex":12,"cards":{"suit":1}})"},
      {"suit_out_of_range", R"({"anchorIndex":12,"cards":[{"suit":4,"rank":1,"flip":true}]})"},
      {"rank_zero", R"({"anchorIndex":12,"cards":[{"suit":1,"rank":0,"flip":true}]})"},
      {"rank_fourteen", R"({"anchorIndex":12,"cards":[{"suit":1,"rank":14,"flip":true}]})"},
      {"suit_as_text", R"({"anchorIndex":12,"cards":[{"suit":"1","rank":5,"flip":true}]})"},
      {"flip_not_bool", R"({"anchorIndex":12,"cards":[{"suit":1,"rank":5,"flip":1}]})"},
      {"card_twice", R"({"anchorIndex":12,"cards":[{"suit":1,"rank":5,"flip":true},{"suit":1,"rank":5,"flip":true}]})"},
      // The 9♦ lies on column 0 in this table.
      {"card_on_another_pile", R"({"anchorIndex":12,"cards":[{"suit":0,"rank":9,"flip":true}]})"},
  };
  GameHarness g;
  for (auto& c : cases) {
    g.Arrange({{10, "KS 9D"}, {12, "QH"}});
    // Free the 5♥ so that only the damage can be the reason for a refusal.
    CardBase_kd* five = g.Card("5H");
    std::erase(five->slot->cardStack, five);
    five->SetSlot(nullptr);
    eng::LogCapture log;
    EXPECT_FALSE(g.Column(2)->FromJsonString(c.text, g.ctrl().deck)) << c.name;
    EXPECT_EQ(g.Names(g.Column(2)), "QH") << c.name;
    EXPECT_EQ(g.Names(g.Column(0)), "KS 9D") << c.name;
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << c.name;
    g.ctrl().cardDeck->AddCards({five});
    g.Step();
    EXPECT_EQ(g.CheckTable(), "") << c.name;
  }
}

// A card's suit or rank has no default: any stored value that does not fit refuses the record,
// naming the key; a pile index that does not fit only warns, naming it.
TEST(PileRecord, HostileStoredNumbersAreRefusedNamingTheKey) {
  for (const char* bad : test::kHostileCounts)
    for (const char* key : {"suit", "rank", "anchorIndex"}) {
      eng::Json card = eng::Json::parse(R"({"suit":1,"rank":5,"flip":true})");
      eng::Json record = eng::Json::parse(R"({"anchorIndex":12})");
      if (std::string(key) == "anchorIndex") record[key] = eng::Json::parse(bad);
      else card[key] = eng::Json::parse(bad);
      record["cards"] = eng::Json::array({card});
      std::string why;
      eng::LogCapture log;
      const auto r = CardSlot_kd::ParseRecord(record.dump(), &why);
      if (std::string(key) == "anchorIndex") {
        ASSERT_TRUE(r) << bad;
        EXPECT_EQ(r->cards.size(), 1u) << bad;
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << bad;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "\"anchorIndex\"")) << bad;
      } else {
        EXPECT_FALSE(r) << key << " " << bad;
        EXPECT_NE(why.find(key), std::string::npos) << key << " " << bad << ": " << why;
      }
    }
}

}  // namespace
