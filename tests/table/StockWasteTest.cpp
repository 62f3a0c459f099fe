// The stock and the waste, which only a deal without a table deal puts cards on: drawing one
// or three, the fan, recycling an empty stock, and undoing a draw.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "services/GameSetting_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDraw_kd.h"
#include "table/MoveHistory_kd.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

struct StockTable {
  GameHarness g;
  CardDeck_kd* stock;
  CardDraw_kd* waste;
  explicit StockTable(int cardMode, const std::string& stockCards) {
    GameSetting_kd::Instance()->cardMode = cardMode;
    stock = g.ctrl().cardDeck;
    waste = g.ctrl().cardDraw;
    // Every other card lies in four columns; the free cells and the other columns stay empty.
    std::map<int, std::string> t;
    t[10] = "KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS";
    t[11] = "KH QH JH 10H 9H 8H 7H 6H 5H 4H 3H 2H AH";
    t[12] = "KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C 2C AC";
    t[13] = "KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2D AD";
    std::istringstream in(stockCards);
    std::string cards13 = t[13];
    // The stock's cards come out of column 13 (top first as listed).
    std::vector<std::string> names;
    for (std::string n; in >> n;) names.push_back(n);
    for (const std::string& n : names) cards13.erase(cards13.find(" " + n), n.size() + 1);
    t[13] = cards13;
    g.Arrange(t);
    // Arrange leaves the unnamed cards on the stock in deck order; ours, in the order given.
    stock->Clear();
    std::vector<CardBase_kd*> cards;
    for (const std::string& n : names) cards.push_back(g.Card(n));
    stock->AddCards(cards);
    stock->SetRefresh();
    g.Step();
  }
};

TEST(Stock, DrawsOneCardPerTapAndSlidesTheFan) {
  StockTable t(1, "2D 3D 4D");
  t.g.Tap(t.stock->GetTopCard());
  ASSERT_TRUE(t.g.WaitIdle());
  EXPECT_EQ(t.g.Names(t.waste), "2D");
  EXPECT_EQ(t.g.SoundCount("draw_card1-wav"), 1);
  t.g.Tap(t.stock->GetTopCard());
  ASSERT_TRUE(t.g.WaitIdle());
  EXPECT_EQ(t.g.Names(t.waste), "2D 3D");
  EXPECT_EQ(t.g.Card("3D")->GetPosition(), t.waste->rightSlot);
  EXPECT_EQ(t.g.Card("2D")->GetPosition(), t.waste->centerSlot) << "the old top slides 35 to the left";
  EXPECT_EQ(t.g.Names(t.stock), "4D");
}

TEST(Stock, DrawsUpToThreeAndUndoPutsThemBackInOrder) {
  StockTable t(3, "2D 3D");
  t.g.Tap(t.stock->GetTopCard());
  ASSERT_TRUE(t.g.WaitIdle());
  EXPECT_EQ(t.g.Names(t.waste), "2D 3D");
  EXPECT_EQ(t.g.SoundCount("draw_card3-wav"), 1);
  const Move_kd& m = MoveHistory_kd::Instance()->moveList.back();
  EXPECT_EQ(m.count, 2);
  EXPECT_TRUE(m.reverse);
  t.g.ctrl().UndoMove();
  ASSERT_TRUE(t.g.WaitIdle());
  EXPECT_EQ(t.g.Names(t.stock), "2D 3D") << "the first card drawn is the stock's top again";
  EXPECT_EQ(t.waste->Count(), 0);
}

TEST(Stock, ReleasingOnTheEmptyStockRecyclesTwoOrMoreWasteCards) {
  StockTable t(1, "2D 3D");
  t.g.Tap(t.stock->GetTopCard());
  ASSERT_TRUE(t.g.WaitIdle());
  // One waste card and one on the stock: the stock is not empty, nothing to recycle yet.
  t.g.Tap(t.stock->GetTopCard());
  ASSERT_TRUE(t.g.WaitIdle());
  ASSERT_EQ(t.stock->Count(), 0);
  t.g.app().TapAt(t.g.ScreenOf(t.stock->Position()));
  t.g.Step();
  ASSERT_TRUE(t.g.WaitIdle());
  EXPECT_EQ(t.g.Names(t.stock), "2D 3D") << "the cards come out again in the order first drawn";
  EXPECT_EQ(t.waste->Count(), 0);
}

TEST(Waste, OnlyItsTopCardPlays) {
  StockTable t(1, "3D 2D");
  t.g.Tap(t.stock->GetTopCard());
  ASSERT_TRUE(t.g.WaitIdle());
  t.g.Tap(t.stock->GetTopCard());
  ASSERT_TRUE(t.g.WaitIdle());
  ASSERT_EQ(t.g.Names(t.waste), "3D 2D");
  // The 3♦ under the top card: nothing happens; the 2♦ on top goes onto the empty column.
  CardBase_kd* three = t.g.Card("3D");
  const eng::Vec2 visible = t.g.TouchPoint(three);
  t.g.app().TapAt({visible.x - 10, visible.y});
  ASSERT_TRUE(t.g.WaitIdle());
  EXPECT_EQ(t.g.Names(t.waste), "3D 2D");
  t.g.Tap(t.g.Card("2D"));
  ASSERT_TRUE(t.g.WaitIdle());
  EXPECT_EQ(t.g.Names(t.waste), "3D");
  EXPECT_EQ(three->GetPosition(), t.waste->rightSlot) << "the fan opens again";
}

}  // namespace
