// The win test and the auto-complete offer through the real input path: the offer when every
// column is in order, its confirm button and the run to the win, and no offer after a win.
#include "tests/game/loop_support.h"

#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::GameHarness;

// Four foundations up to the Jacks; Kings and Queens in the columns, the Queen of Hearts
// under the King of Clubs, so only that column is out of order.
std::map<int, std::string> AlmostDone() {
  auto upTo = [](char suit, int rank) {
    static const char* r[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string out;
    for (int i = 1; i <= rank; ++i) out += std::string(out.empty() ? "" : " ") + r[i] + suit;
    return out;
  };
  return {{0, upTo('D', 11)}, {1, upTo('H', 11)}, {2, upTo('S', 11)}, {3, upTo('C', 11)},
          {10, "KD QS"},      {11, "KS QD"},      {12, "KH QC"},      {13, "QH KC"}};
}

TEST(AutoComplete, OrderedColumnsRaiseTheOfferAndConfirmingPlaysToTheWin) {
  GameHarness g;
  g.Arrange(AlmostDone());
  ASSERT_FALSE(loop::OfferShowing(g));

  g.Tap(g.Card("KC"));  // to the empty column: every column is now in order
  g.WaitIdle();
  EXPECT_FALSE(loop::OfferShowing(g)) << "a tap's checks wait for its flight";
  loop::Wait(g, 0.5);
  ASSERT_TRUE(loop::OfferShowing(g));
  EXPECT_EQ(g.SoundCount("Achievement"), 0);

  const int scoreBefore = loop::Stats().score;
  loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
  EXPECT_TRUE(g.ctrl().autoPlaying);
  // Hands off while the program plays: undo and taps are refused.
  loop::Undo(g);
  EXPECT_EQ(g.SoundCount("undo"), 0);

  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin; }, 600));
  EXPECT_FALSE(g.ctrl().autoPlaying);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Pile(i)->GetTopCard()->rank, 13) << "foundation " << i;
  // Each card home scores like a move; the win screen then adds its bonus for time and moves.
  const int bonus = 60000 / std::max(1, loop::Stats().timeElapse) + 2000 / loop::Stats().moves;
  EXPECT_EQ(loop::Stats().score, scoreBefore + 8 * 10 + bonus);
  EXPECT_EQ(loop::Stats().moves, 1 + 8);
  EXPECT_EQ(g.SoundCount("Achievement"), 2) << "once on confirm, once as the offer closes";
  loop::Wait(g, 0.5);
  EXPECT_FALSE(loop::OfferShowing(g));
  EXPECT_TRUE(loop::Stats().pause) << "the clock stops at the win";
  EXPECT_EQ(g.app().store().GetString("Stats_kd"), "") << "a won game is not resumed";
  const std::string time = loop::Stats().time();
  EXPECT_TRUE(loop::HostGot(g, "sendEvent", {"time_kd", "diff1", time})) << "the play time of the win";
  EXPECT_TRUE(loop::HostGot(g, "logEvent", {"time_kd", "diff1", time}));

  // After the win, undo is refused.
  const int moves = loop::Stats().moves;
  loop::Undo(g);
  EXPECT_EQ(loop::Stats().moves, moves);
  EXPECT_EQ(g.SoundCount("undo"), 0);
}

TEST(AutoComplete, RunsAtDoubleSpeed) {
  GameHarness g;
  g.Arrange(AlmostDone());
  g.Tap(g.Card("KC"));
  loop::Wait(g, 0.8);
  ASSERT_TRUE(loop::OfferShowing(g));
  loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
  const int64_t start = g.app().engine().time.frameCount;
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin; }, 600));
  const double seconds = static_cast<double>(g.app().engine().time.frameCount - start) / 60.0;
  // Eight flights of 0.1 s one after the other (at 1 they would take 0.2 s each).
  EXPECT_GT(seconds, 8 * 0.1 - 0.05);
  EXPECT_LT(seconds, 8 * 0.2 - 0.2);
}

TEST(AutoComplete, UnorderedColumnsWithdrawTheOfferWithOneSound) {
  GameHarness g;
  g.Arrange(AlmostDone());
  g.Tap(g.Card("KC"));
  loop::Wait(g, 0.8);
  ASSERT_TRUE(loop::OfferShowing(g));
  loop::Undo(g);  // the King goes back onto the Queen of Hearts
  loop::Wait(g, 0.5);
  EXPECT_FALSE(loop::OfferShowing(g));
  EXPECT_EQ(g.SoundCount("Achievement"), 1);
  EXPECT_FALSE(g.ctrl().isWin);
}

// Cards left in the stock are outside the offer's test; a run that finds no card to play
// gives the table back rather than hold it forever.
TEST(AutoComplete, ARunThatFindsNothingToPlayHandsTheTableBack) {
  GameHarness g;
  g.Arrange({{10, "KS"}, {11, "QH"}});  // every other card in the stock
  g.Tap(g.Card("QH"));
  loop::Wait(g, 0.8);
  ASSERT_TRUE(loop::OfferShowing(g));
  loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
  g.Step(2);
  EXPECT_FALSE(g.ctrl().autoPlaying);
  EXPECT_FALSE(g.ctrl().isWin);
  loop::Undo(g);
  EXPECT_EQ(g.Card("QH")->slot, g.Pile(11)) << "the player has the table again";
}

TEST(AutoComplete, AFreeCellCardFreedByTheColumnCardGoesInTheSamePass) {
  GameHarness g;
  g.Arrange({{0, "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD"},
             {1, "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH"},
             {2, "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS"},
             {3, "AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC"},
             {10, "QD KS"},
             {6, "KD"}});
  g.Tap(g.Card("KS"));  // home; the Queen of Diamonds is left alone in order
  loop::Wait(g, 0.8);
  ASSERT_TRUE(loop::OfferShowing(g));
  loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
  EXPECT_EQ(g.ctrl().movingList.size(), 2u) << "the Queen from the column, then the King from the free cell";
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin; }, 120));
  EXPECT_EQ(g.Names(g.Pile(0)).substr(g.Names(g.Pile(0)).size() - 5), "QD KD");
}

// The run holds the table to the end, also when a hint was gliding as it was confirmed: the
// glide gives way, and the player's undo and drags stay refused until the win.
TEST(AutoComplete, AHintGlidingAtTheConfirmDoesNotHandTheTableBackMidRun) {
  GameHarness g;
  g.Arrange(AlmostDone());
  g.Tap(g.Card("KC"));
  loop::Wait(g, 0.8);
  ASSERT_TRUE(loop::OfferShowing(g));
  eng::InputEvent hint{eng::InputType::KeyDown, {}};
  hint.key = 'h';
  g.app().engine().QueueInput(hint);
  g.Step();
  ASSERT_TRUE(g.ctrl().autoPlaying) << "the hint glides";
  loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
  // The player keeps pressing undo and pulling at a column while the run plays.
  eng::InputEvent undo{eng::InputType::KeyDown, {}};
  undo.key = 'z';
  undo.ctrl = true;
  for (int i = 0; i < 120 && !g.ctrl().isWin; ++i) {
    g.app().engine().QueueInput(undo);
    g.Step();
    if (CardBase_kd* top = g.Pile(10 + i % 4)->GetTopCard()) g.DragBy(top, {0, -200}, 2);
  }
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin; }, 600));
  EXPECT_EQ(g.SoundCount("undo"), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Pile(i)->Count(), 13) << "foundation " << i;
}

// The offer's check of a move runs half a second late; a new deal begun meanwhile lays its
// first cards out one per column, which looks ordered: no offer and no run over that table.
TEST(AutoComplete, NoOfferWhileANewDealIsLaidOut) {
  for (int late = 0; late < 30; late += 3) {
    GameHarness g;
    g.Arrange(AlmostDone());
    loop::TapObject(g, g.ctrl().uiBottom->gameObject->FindDeep("uiGameBtn"));
    loop::Wait(g, 0.6);
    g.Tap(g.Card("KC"));  // every column in order; its check comes half a second later
    g.Step(late);
    loop::TapObject(g, g.ctrl().uiGameTipBox->uiNewGameBtn->gameObject);
    bool offered = false;
    for (int i = 0; i < 600 && (i < 40 || g.ctrl().IsDealing()); ++i) {
      g.Step();
      if (g.ctrl().IsDealing() && loop::OfferShowing(g) && !offered) {
        offered = true;
        loop::TapObject(g, g.ctrl().uiAutoComplete->uiConfirm->gameObject);
      }
    }
    EXPECT_FALSE(offered) << "new deal " << late << " frames after the tap";
    g.WaitIdle();
    EXPECT_EQ(g.CheckTable(), "") << late;
    EXPECT_FALSE(g.ctrl().autoPlaying) << "the dealt table is the player's";
  }
}

// Only the ranks count: suits and colours are not looked at.
TEST(AutoComplete, ColumnsInOrderByRankAlone) {
  GameHarness g;
  g.Arrange({{10, "9S 8S 7H"}, {11, "KD"}});
  EXPECT_TRUE(g.ctrl().showAuto());
  g.Arrange({{10, "9S 7H"}, {11, "KD"}});
  EXPECT_FALSE(g.ctrl().showAuto());
}

TEST(AutoComplete, ASecondWinTestShowsNothingMore) {
  GameHarness g;
  loop::ArrangeOneCardFromTheWin(g);
  g.Drag(g.Card("KC"), g.Pile(3));
  ASSERT_TRUE(g.ctrl().isWin);
  g.Step(5);
  const int victories = g.SoundCount("victory-wav");
  const int score = loop::Stats().score;
  EXPECT_TRUE(g.ctrl().CheckGameWin());
  g.Step(5);
  EXPECT_EQ(g.SoundCount("victory-wav"), victories);
  EXPECT_EQ(loop::Stats().score, score) << "no second win bonus";
}

struct WinningMove {
  const char* what;
  bool drop;
};

class WinWithoutOffer : public ::testing::TestWithParam<WinningMove> {};

TEST_P(WinWithoutOffer, TheWinningMoveNeverRaisesTheOffer) {
  GameHarness g;
  auto table = AlmostDone();
  table = {{0, table[0] + " QD KD"}, {1, table[1] + " QH KH"}, {2, table[2] + " QS KS"}, {3, table[3] + " QC"},
           {10, "KC"}};
  g.Arrange(table);
  if (GetParam().drop) {
    g.Drag(g.Card("KC"), g.Pile(3));
  } else {
    g.Tap(g.Card("KC"));
  }
  bool offered = false;
  for (int i = 0; i < 90; ++i) {
    g.Step();
    offered = offered || loop::OfferShowing(g);
  }
  EXPECT_TRUE(g.ctrl().isWin);
  EXPECT_FALSE(offered);
  EXPECT_EQ(g.SoundCount("Achievement"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WinWithoutOffer,
                         ::testing::Values(WinningMove{"Tap", false}, WinningMove{"Drop", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
