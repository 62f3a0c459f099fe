// Where a tapped or dropped group goes, played through taps and drags on the real scene:
// foundation first, a sequence before an empty column, the rightward search around the
// table from a column, free cells last, drop zones 60 by 110, groups never home or parked.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardSite_kd.h"
#include "table/MoveRule_kd.h"

#include "engine/Animation.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;
using Table = std::map<int, std::string>;

// Columns 10..17 filled with red cards that take nothing red or high (a "closed" table).
Table Closed(Table t) {
  static const char* kFill[] = {"9D", "9H", "10D", "10H", "JD", "JH", "QD", "QH"};
  for (int p = 0; p < 8; ++p)
    if (!t.count(10 + p)) t[10 + p] = kFill[p];
  return t;
}

struct TapCase {
  const char* name;
  Table table;
  const char* tapped;
  int target;  // pile index the group ends on; -1: refused, it stays
};

class TapMove : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapMove, GoesWhereTheSmartMoveOrderSays) {
  const TapCase& c = GetParam();
  GameHarness g;
  g.Arrange(c.table);
  CardBase_kd* card = g.Card(c.tapped);
  CardSlot_kd* from = card->slot;
  const std::vector<CardBase_kd*> group = from->PopTapCards(card, false);
  const std::string before = g.Names(from);
  g.Tap(card);
  if (c.target < 0) {
    for (CardBase_kd* m : group) EXPECT_TRUE(m->ani()->IsPlaying("AM_Card_Shake")) << "the whole group shakes";
    EXPECT_EQ(g.SoundCount("card_error-wav"), 1);
  }
  ASSERT_TRUE(g.WaitIdle());
  if (c.target < 0) {
    EXPECT_EQ(g.Names(from), before);
    EXPECT_EQ(g.SoundCount("place_card-wav"), 0);
  } else {
    for (CardBase_kd* m : group) EXPECT_EQ(m->slot, g.Pile(c.target)) << test::GameHarness::NameOf(m);
    EXPECT_EQ(g.SoundCount("place_card-wav"), 1);
    EXPECT_EQ(g.SoundCount("card_error-wav"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapMove,
    ::testing::Values(
        TapCase{"foundation_before_column", {{10, "KD 2H"}, {0, "AH"}, {11, "3S"}}, "2H", 0},
        TapCase{"sequence_before_empty_column", {{10, "KD 5H"}, {12, "6C"}}, "5H", 12},
        TapCase{"empty_column_before_free_cell", Closed({{10, "KD 5H"}, {15, ""}}), "5H", 15},
        TapCase{"free_cell_last", Closed({{10, "KD 5H"}}), "5H", 6},
        TapCase{"free_cell_to_the_next_free_cell", Closed({{6, "5H"}}), "5H", 7},
        TapCase{"ace_from_a_foundation_to_another", Closed({{0, "AH"}}), "AH", 1},
        TapCase{"from_column_3_search_runs_right", {{13, "KD 5H"}, {12, "6S"}, {15, "6C"}}, "5H", 15},
        TapCase{"from_column_7_wraps_to_column_0", {{17, "KD 5H"}, {10, "6S"}, {16, "6C"}}, "5H", 10},
        TapCase{"from_column_0_starts_at_column_1", {{10, "KD 5H"}, {17, "6S"}, {11, "6C"}}, "5H", 11},
        TapCase{"from_a_free_cell_columns_left_to_right", Closed({{8, "5H"}, {14, "6S"}, {11, "6C"}}), "5H", 11},
        TapCase{"group_to_a_column", Closed({{10, "KD 3S 2H"}, {12, "4D"}, {0, "AH"}}), "3S", 12},
        TapCase{"group_never_home_nor_parked", Closed({{10, "KD 3S 2H"}, {0, "AS 2S"}}), "3S", -1},
        TapCase{"nothing_takes_it", Closed({{10, "KD 5H"}, {6, "2C"}, {7, "3C"}, {8, "4C"}, {9, "5C"}}), "5H", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The drop rule tests the dragged card against each pile's top card (or the empty pile)
// within 60 units across and 110 up or down, both strict.
struct DropCase {
  const char* name;
  float dx, dy;
  bool accepted;
};

class DropZone : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropZone, AcceptsOnlyWithinTheZone) {
  const DropCase& c = GetParam();
  GameHarness g;
  // The 9♠ fits only on the 10♥; its neighbours and the free cells above take nothing.
  g.Arrange({{10, "KD 9S"}, {12, "10H"}, {11, "2D"}, {13, "3D"}, {6, "4D"}, {7, "5D"}, {8, "6D"}, {9, "7D"}});
  g.Drag(g.Card("9S"), g.Column(2), {c.dx, c.dy});
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Card("9S")->slot, c.accepted ? static_cast<CardSlot_kd*>(g.Column(2)) : g.Column(0));
  EXPECT_EQ(g.SoundCount("place_card-wav"), c.accepted ? 1 : 0) << "a refused drop flies back silently";
  EXPECT_EQ(g.SoundCount("card_error-wav"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DropZone,
                         ::testing::Values(DropCase{"on_top", 0, 0, true}, DropCase{"just_inside_across", 59.5f, 0, true},
                                           DropCase{"just_outside_across", 60.5f, 0, false},
                                           DropCase{"just_inside_above", 0, 109.5f, true},
                                           DropCase{"just_outside_above", 0, 110.5f, false},
                                           DropCase{"inside_both_corner", -59.5f, -109.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DropZone, BoundariesAreStrict) {
  GameHarness g;
  g.Arrange({{12, "10H"}, {10, "9S"}});
  CardAnchor_kd* col = g.Column(2);
  CardBase_kd* card = g.Card("9S");
  const eng::Vec3 top = g.Card("10H")->GetPosition();
  struct {
    float dx, dy;
    bool overlap;
  } cases[] = {{59.9f, 109.f, true}, {60.f, 0, false}, {0, 110.f, false}, {-59.9f, -109.9f, true}, {-60.f, 0, false}};
  for (auto& c : cases) {
    card->gameObject->localPosition = {top.x + c.dx, top.y + c.dy, 0};
    EXPECT_EQ(col->IsOverlap(card), c.overlap) << c.dx << ", " << c.dy;
  }
}

TEST(DropRule, ColumnWinsOverAFreeCellItAlsoOverlaps) {
  GameHarness g;
  g.Arrange({{11, "KD 5H"}});
  // Halfway between the empty first column and the free cell above it.
  g.Drag(g.Card("5H"), g.Column(0), {0, 50});
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Card("5H")->slot, g.Column(0));
}

TEST(DropRule, AGroupOnAFoundationIsRefusedAndFliesBackOnTop) {
  GameHarness g;
  g.Arrange({{10, "KD 3S 2H"}, {0, "AS 2S"}});
  CardBase_kd* three = g.Card("3S");
  CardBase_kd* two = g.Card("2H");
  const eng::Vec3 threeHome = three->GetPosition(), twoHome = two->GetPosition();
  // Dropped on the foundation's upper half, clear of the empty column below it.
  g.Drag(three, g.Pile(0), {0, 60});
  // Flying back above everything, from where the finger left them.
  EXPECT_GE(three->GetDepth(), 1000);
  EXPECT_GE(two->GetDepth(), 1000);
  EXPECT_GT(eng::Vec3::Distance(three->GetPosition(), threeHome), 100.f);
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Names(g.Column(0)), "KD 3S 2H");
  EXPECT_EQ(g.Names(g.Pile(0)), "AS 2S");
  EXPECT_EQ(three->GetPosition(), threeHome);
  EXPECT_EQ(two->GetPosition(), twoHome);
  EXPECT_EQ(three->GetDepth(), 201);
  EXPECT_EQ(two->GetDepth(), 202);
}

TEST(DropRule, ASingleCardDropsOntoItsFoundationAndSparklesAtOnce) {
  GameHarness g;
  g.Arrange({{10, "KD 2S"}, {2, "AS"}});
  CardBase_kd* two = g.Card("2S");
  g.Drag(two, g.Pile(2));
  EXPECT_EQ(two->slot, g.Pile(2));
  EXPECT_TRUE(two->particleList[static_cast<int>(CardBase_kd::Suit::Spades)]->activeSelf());
  g.app().Advance(0.3);
  EXPECT_EQ(g.SoundCount("cardbacksite-wav"), 1);
}

// A tapped group flies above every pile (1000, 1001, 1002) and is laid out by its new column
// only once its last card has landed.
TEST(Flight, ATappedGroupFliesOnTopAndIsLaidOutAfterTheLastLands) {
  GameHarness g;
  g.Arrange({{10, "KD 9S 8H 7C"}, {12, "10H"}});
  CardBase_kd* cards[3] = {g.Card("9S"), g.Card("8H"), g.Card("7C")};
  g.Tap(cards[0]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cards[i]->GetDepth(), 1000 + i);
  // 0.2 s of flight at 60 frames a second, then one frame for the layout.
  int frames = 0;
  while (cards[2]->tween->enabled && frames < 60) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cards[i]->GetDepth(), 1000 + i) << "laid out before the group landed";
    g.Step();
    ++frames;
  }
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 14);
  g.Step(2);
  const CardAnchor_kd* col = g.Column(2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cards[i]->GetDepth(), 201 + i);
    EXPECT_EQ(cards[i]->GetPosition().y, col->Position().y - 50.f * (i + 1));
  }
}

TEST(Flight, ATapMoveSparklesOnlyWhenTheCardHasLanded) {
  GameHarness g;
  g.Arrange({{10, "KD AH"}});
  CardBase_kd* ace = g.Card("AH");
  eng::GameObject* spark = ace->particleList[static_cast<int>(CardBase_kd::Suit::Hearts)];
  g.Tap(ace);
  ASSERT_EQ(ace->slot, g.Pile(0));
  EXPECT_FALSE(spark->activeSelf());
  ASSERT_TRUE(g.StepUntil([&] { return spark->activeSelf(); }, 30));
  EXPECT_EQ(ace->GetPosition(), g.Pile(0)->Position());
}

// While dragged, the group follows the finger exactly (screen pixels converted to table
// units), and a frame without a pointer move moves nothing.
TEST(Drag, TheGroupFollowsThePointer) {
  GameHarness g;
  g.Arrange({{10, "KD QS JH"}});
  CardBase_kd* queen = g.Card("QS");
  CardBase_kd* jack = g.Card("JH");
  const eng::Vec3 q0 = queen->GetPosition(), j0 = jack->GetPosition();
  const eng::Vec2 at = g.TouchPoint(queen);
  g.app().PointerDown(at);
  g.Step();
  g.app().PointerMove({at.x + 30, at.y + 60});  // 30 px right, 60 px down
  g.Step();
  const float k = 1280.f / 960.f;
  EXPECT_NEAR(queen->GetPosition().x, q0.x + 30 * k, 1e-3);
  EXPECT_NEAR(queen->GetPosition().y, q0.y - 60 * k, 1e-3);
  EXPECT_NEAR(jack->GetPosition().y, j0.y - 60 * k, 1e-3);
  const eng::Vec3 held = queen->GetPosition();
  g.Step(3);
  EXPECT_EQ(queen->GetPosition(), held);
  EXPECT_EQ(queen->state, CardBase_kd::State::drag);
  g.app().PointerUp({at.x + 30, at.y + 60});
  g.Step();
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Names(g.Column(0)), "KD QS JH");
  EXPECT_EQ(queen->GetPosition(), q0);
  EXPECT_EQ(jack->GetPosition(), j0);
}

// A drop that uncovers a face-down card turns it up with the show clip and records the
// turn with the move; undoing the move turns it down again before the card comes back.
TEST(Drag, UncoveringADownCardTurnsItUpAndUndoTurnsItDown) {
  GameHarness g;
  g.Arrange({{10, "KD 5H"}, {12, "6S"}});
  CardBase_kd* king = g.Card("KD");
  king->Flip(false, false);
  g.Column(0)->SetRefresh();
  g.Step();
  g.Drag(g.Card("5H"), g.Column(2));
  EXPECT_TRUE(king->flip);
  EXPECT_EQ(king->state, CardBase_kd::State::flip) << "the show clip plays";
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(king->state, CardBase_kd::State::ide) << "the clip's end returns the card to idle";
  g.ctrl().UndoMove();
  EXPECT_FALSE(king->flip);
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Names(g.Column(0)), "KD 5H");
  EXPECT_EQ(g.Card("5H")->GetPosition().y, g.Column(0)->Position().y - 20) << "20 below a face-down card";
}

// The tapped card is idle again at once; the cards above it shake until their clip ends and
// ignore taps meanwhile. A face-down card ignores taps too.
TEST(Tap, ShakingAndFaceDownCardsIgnoreTheTap) {
  GameHarness g;
  // One free cell left: the pair may be carried but has nowhere to go; the 2♥ alone fits the cell.
  g.Arrange(Closed({{10, "KD 3S 2H"}, {6, "2C"}, {7, "3C"}, {8, "4C"}}));
  CardBase_kd* three = g.Card("3S");
  CardBase_kd* two = g.Card("2H");
  g.Tap(three);
  ASSERT_EQ(g.SoundCount("card_error-wav"), 1);
  ASSERT_EQ(two->state, CardBase_kd::State::shake);
  g.Tap(two);
  EXPECT_EQ(two->slot, g.Column(0)) << "a shaking card took a tap";
  ASSERT_TRUE(g.WaitIdle());
  g.Tap(two);
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(two->slot, g.Pile(9)) << "idle again after its shake, the card moves";
  three->Flip(false, false);
  g.Tap(three);
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(three->slot, g.Column(0)) << "a face-down card took a tap";
  EXPECT_EQ(g.SoundCount("card_error-wav"), 1);
}

TEST(Tap, NoTouchCountsWhileTheProgramMovesCards) {
  GameHarness g;
  g.Arrange({{10, "KD AH"}});
  g.ctrl().autoPlaying = true;
  g.Tap(g.Card("AH"));
  g.Drag(g.Card("AH"), g.Pile(0));
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Card("AH")->slot, g.Column(0));
}

TEST(ColumnOrder, FromEachColumnRightwardsAndAround) {
  EXPECT_EQ(MoveRule_kd::ColumnOrder(13, 8), (std::vector<int>{4, 5, 6, 7, 0, 1, 2}));
  EXPECT_EQ(MoveRule_kd::ColumnOrder(17, 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(MoveRule_kd::ColumnOrder(10, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(MoveRule_kd::ColumnOrder(6, 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
