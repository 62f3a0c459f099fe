// The desktop keys: Ctrl+N through the full-screen advertisement, and the keys waiting while
// the game menu covers the table or a card is held.
#include "tests/game/loop_support.h"

#include "records/TotalStats_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

// Answers with "yes" where other tests send "no"; a new game is dealt after either. The step gives
// the game a frame to act on it.
void AnswerAdvert(GameHarness& g) {
  g.app().engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,yes");
  g.Step();
}

TEST(DesktopKeys, CtrlNDealsOnceTheAdvertisementIsAnswered) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  // A move has to be made first, so that the game counts as begun and is reported as failed when
  // it is left.
  g.Tap(g.Card("9D"));
  g.WaitIdle();
  const std::string before = loop::TableText(g);
  // Counted beforehand because the check below is on the increase: two presses and one answer must
  // add exactly one failed game.
  const int failed = loop::HostCount(g, "sendEvent", {"Game", "FailGame", "normal"});
  loop::Press(g, 'n', true);
  loop::Press(g, 'n', true);
  EXPECT_EQ(g.app().host().Count("showFullScreen"), 1) << "one request at a time";
  EXPECT_EQ(loop::TableText(g), before) << "nothing is dealt before the answer";
  AnswerAdvert(g);
  ASSERT_TRUE(g.WaitDealt());
  EXPECT_NE(loop::TableText(g), before);
  EXPECT_EQ(loop::Stats().moves, 0);
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 0);
  EXPECT_EQ(loop::HostCount(g, "sendEvent", {"Game", "FailGame", "normal"}), failed + 1) << "the game left unfinished";
  EXPECT_TRUE(loop::HostGot(g, "sendEvent", {"GameBtn_kd", "new", ""})) << "as the menu's button reports it";
}

// The lifetime statistics count a game left in the middle as lost, but not the deal that
// replaces the one the program started with.
TEST(DesktopKeys, ANewGameInTheMiddleCountsOneLostGame) {
  GameHarness g;
  // Held by reference, so the checks after the new deal read the updated numbers.
  auto& level = TotalStats_kd::Instance()->GetDiff1Stats();
  EXPECT_EQ(level.gamePlayed, 0) << "the first deal after start replaces nothing";
  g.Tap(g.Card("10S"));
  g.WaitIdle();
  loop::Press(g, 'n', true);
  AnswerAdvert(g);
  ASSERT_TRUE(g.WaitDealt());
  EXPECT_EQ(level.gamePlayed, 1);
  EXPECT_EQ(level.gameWon, 0);
  EXPECT_EQ(level.winningStreak, 0);
}

TEST(DesktopKeys, WaitWhileTheGameMenuCoversTheTable) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  // Leaves a move to undo, and the ace is there to be hinted. Without them both keys would do
  // nothing even with no menu open, and the checks would prove nothing.
  g.Tap(g.Card("9D"));
  g.WaitIdle();
  loop::TapObject(g, g.ctrl().uiBottom->uiGameBtn->gameObject);
  // Gives the menu time to open before the keys are tried.
  loop::Wait(g, 0.5);
  ASSERT_TRUE(g.ctrl().uiGameTipBox->IsShowing());
  loop::Press(g, 'h');
  loop::Undo(g);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing());
  EXPECT_EQ(g.SoundCount("undo"), 0);
}

TEST(DesktopKeys, WaitWhileACardIsHeld) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  g.Tap(g.Card("9D"));
  g.WaitIdle();
  const eng::Vec2 at = g.TouchPoint(g.Card("9D"));
  g.app().PointerDown(at);
  g.Step();
  // The card is now held away from its pile. Letting go at this same point drops it on nothing, so
  // it returns without a new history entry and the later undo takes back the tap, putting 9D in
  // column 11 again.
  g.app().PointerMove({at.x, at.y + 40});  // down, over no pile
  g.Step();
  loop::Undo(g);
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 1) << "the held card's pile is not taken apart";
  g.app().PointerUp({at.x, at.y + 40});
  g.Step();
  g.WaitIdle();
  loop::Undo(g);
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 0);
  EXPECT_EQ(g.Card("9D")->slot, g.Pile(11));
}

TEST(DesktopKeys, DoWhatTheBarsButtonsDo) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  g.Tap(g.Card("9D"));
  g.WaitIdle();
  loop::TapObject(g, g.ctrl().uiBottom->uiHintBtn->gameObject);
  EXPECT_TRUE(g.ctrl().uiHint->IsShowing());
  // Outlasts the hint, which takes about 1.43 s with both holds; an undo during the glide would be
  // refused.
  loop::Wait(g, 1.6);
  loop::TapObject(g, g.ctrl().uiBottom->uiUndoBtn->gameObject);
  g.WaitIdle();
  EXPECT_EQ(g.Card("9D")->slot, g.Pile(11));
  EXPECT_EQ(g.SoundCount("undo"), 1);
}

}  // namespace
