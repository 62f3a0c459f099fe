// Dealing a new game: the cards' order from the deal, the flight from the stock, the four
// deal sounds, growing depths, the random deal without a table deal, and the deal snapshot.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "services/GameSetting_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeck_kd.h"

#include "engine/Animation.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using test::GameHarness;
using test::GameOptions;

TEST(Deal, FirstEasyDealLaysEveryColumnBottomFirstAndLeavesTheStockEmpty) {
  GameHarness g;
  const char* expected[8] = {"8D KC 8C 10D 9S 6H 10S", "7H 2S 9D 9C JC AD JH", "KD AH 6D 6C 2H 4S 10H",
                             "10C 5D 2C JS 9H 3C 8H", "5H QS JD 8S 3H AS",     "7D 7S KH 4C 7C QH",
                             "4D 4H 3S QC 5S 2D",     "6S KS QD AC 3D 5C"};
  for (int p = 0; p < 8; ++p) EXPECT_EQ(g.Names(g.Column(p)), expected[p]) << "column " << p;
  EXPECT_EQ(g.ctrl().cardDeck->Count(), 0);
  for (int i = 0; i < 10; ++i) {
    if (i == 4) continue;  // the stock, checked above
    EXPECT_EQ(g.Pile(i)->Count(), 0) << "pile " << i;
  }
  // Laid out: the columns step 50 down from their own place, every card face up and at rest.
  const CardAnchor_kd* col = g.Column(0);
  for (int i = 0; i < col->Count(); ++i) {
    const CardBase_kd* c = col->cardStack[i];
    EXPECT_TRUE(c->flip);
    EXPECT_EQ(c->GetPosition().y, col->Position().y - 50.f * i);
    EXPECT_EQ(c->GetDepth(), 200 + i);
  }
}

TEST(Deal, PlaysTheDealSoundForTheFirstFourPassesOnly) {
  GameHarness g;
  EXPECT_EQ(g.SoundCount("new_deal-wav"), 4);
}

// Watches the deal frame by frame: one card leaves the hand per frame, from the stock's
// place, each drawn above every card dealt before it, each flight 0.1 s long.
TEST(Deal, CardsFlyOneAFrameFromTheStockEachAboveTheLast) {
  GameOptions o;
  o.waitForDeal = false;
  GameHarness g(o);
  g.Step();  // the first frame starts the game
  std::map<const CardBase_kd*, int> depthWhenDealt;
  int lastDepth = -1, frames = 1, maxPerFrame = 0;
  const eng::Vec3 stock = g.ctrl().cardDeck->Position();
  while (g.ctrl().IsDealing() && frames < 400) {
    int dealtThisFrame = 0;
    for (CardAnchor_kd* col : g.ctrl().cardAnchorList)
      for (CardBase_kd* c : col->cardStack)
        if (!depthWhenDealt.count(c)) {
          ++dealtThisFrame;
          depthWhenDealt[c] = c->GetDepth();
          EXPECT_GT(c->GetDepth(), lastDepth) << test::GameHarness::NameOf(c) << " is drawn below an earlier card";
          lastDepth = c->GetDepth();
          EXPECT_FLOAT_EQ(c->Duration(), 0.1f);
          EXPECT_NE(c->GetPosition().y, c->myPosition.y) << "a dealt card starts its flight at the stock";
          EXPECT_LT(eng::Vec3::Distance(c->tween->from, stock), 1e-3f) << "a card flies from the stock";
        }
    maxPerFrame = std::max(maxPerFrame, dealtThisFrame);
    g.Step();
    ++frames;
  }
  EXPECT_EQ(depthWhenDealt.size(), 52u);
  EXPECT_EQ(maxPerFrame, 1);
  // 52 frames of cards plus 16 fixed steps (eight passes and eight top-card turns).
  EXPECT_GE(frames, 52 + 16);
  EXPECT_LE(frames, 52 + 16 + 8);
  EXPECT_TRUE(g.WaitIdle());
  for (const CardBase_kd* c : g.ctrl().deck) EXPECT_FLOAT_EQ(c->Duration(), 0.2f);
}

TEST(Deal, WithoutATableDealTheColumnsTakeOneToEightAndTheStockTheRest) {
  GameHarness g;
  GameSetting_kd::Instance()->diff = 0;  // a level outside 1..3 has no deal table
  g.ctrl().StartNewGame(false, 0);
  ASSERT_TRUE(g.WaitDealt());
  ASSERT_TRUE(g.WaitIdle());
  for (int p = 0; p < 8; ++p) EXPECT_EQ(g.Column(p)->Count(), p + 1);
  EXPECT_EQ(g.ctrl().cardDeck->Count(), 16);
}

TEST(Deal, StoresTheDealSnapshotAndBlanksTheRunningScore) {
  GameHarness g;
  eng::MemoryStore& store = g.app().store();
  EXPECT_EQ(store.GetString("Stats_kd", "unset"), "");
  EXPECT_EQ(store.GetString("CardDeck"), R"({"anchorIndex":4,"cards":[]})");
  EXPECT_EQ(store.GetString("CardAnchor_17"),
            R"({"anchorIndex":17,"cards":[{"suit":2,"rank":6,"flip":true},{"suit":2,"rank":13,"flip":true},)"
            R"({"suit":0,"rank":12,"flip":true},{"suit":3,"rank":1,"flip":true},{"suit":0,"rank":3,"flip":true},)"
            R"({"suit":3,"rank":5,"flip":true}]})");
  for (const CardAnchor_kd* col : g.ctrl().cardAnchorList) EXPECT_EQ(store.GetString(col->type), col->ToJsonString());
}

// A new game asked for while the last one is still being dealt replaces it cleanly.
TEST(Deal, ANewGameDuringADealStartsOverWithTheWholeDeck) {
  GameOptions o;
  o.waitForDeal = false;
  GameHarness g(o);
  g.Step(20);
  ASSERT_TRUE(g.ctrl().IsDealing());
  g.ctrl().StartNewGame(false, 0);
  ASSERT_TRUE(g.WaitDealt());
  ASSERT_TRUE(g.WaitIdle());
  int total = 0;
  for (const CardAnchor_kd* col : g.ctrl().cardAnchorList) total += col->Count();
  EXPECT_EQ(total, 52);
}

}  // namespace

namespace {

// The playability estimate needs two of three signs: more than five drops from the rest onto
// the columns, two column-to-column drops, an Ace showing.
TEST(Deal, PlayabilityEstimateNeedsTwoOfThreeSigns) {
  GameHarness g;
  g.Arrange({{10, "5H"}, {11, "5D"}, {12, "6S"}, {13, "6C"}, {14, "KD"}, {15, "KH"}, {16, "KS"}, {17, "KC"}});
  auto rest = [&](std::initializer_list<const char*> names) {
    std::vector<CardBase_kd*> out;
    for (const char* n : names) out.push_back(g.Card(n));
    return out;
  };
  const auto& columns = g.ctrl().cardAnchorList;
  // Four column-to-column drops (the red fives onto the black sixes) alone are not enough.
  EXPECT_FALSE(GameControl_kd::CheckAble2Win(rest({"QD", "2C"}), columns));
  EXPECT_TRUE(GameControl_kd::CheckAble2Win(rest({"QD", "AS"}), columns));               // and an Ace
  EXPECT_TRUE(GameControl_kd::CheckAble2Win(rest({"QD", "QH", "QS", "QC"}), columns));  // and 8 drops
  EXPECT_FALSE(GameControl_kd::CheckAble2Win(rest({"QD", "QH", "JS"}), columns)) << "five drops are not more than five";
}

}  // namespace
