// The back key as the player meets it on the table: it closes the screen in front, and with
// nothing in front it saves the game and asks the host to close the app; the controller's
// message boxes answer through their callbacks.
#include "tests/game/loop_support.h"

#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIMessageBoxNY.h"
#include "ui/Controls.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

TEST(BackKey, WithNothingInFrontSavesTheGameAndLeaves) {
  GameHarness g;
  g.Tap(g.Card("10S"));
  g.WaitIdle();
  g.app().store().DeleteKey("Stats_kd");
  eng::LogCapture log;
  g.app().PressBack();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "GameControl.gameControl.onGameExit"));
  EXPECT_EQ(g.app().host().Count("quitSelf"), 1);
  EXPECT_NE(g.app().store().GetString("Stats_kd"), "") << "the game in progress is kept for the next start";
  int timeReports = 0;
  for (const auto& [method, args] : g.app().host().calls)
    timeReports += method == "sendEvent" && !args.empty() && args[0] == "time_kd";
  EXPECT_EQ(timeReports, 1);
}

TEST(BackKey, ClosesTheGameMenuBeforeLeaving) {
  GameHarness g;
  loop::TapObject(g, g.ctrl().uiBottom->uiGameBtn->gameObject);
  loop::Wait(g, 0.5);
  ASSERT_TRUE(g.ctrl().uiGameTipBox->IsShowing());
  g.app().PressBack();
  loop::Wait(g, 0.5);
  EXPECT_FALSE(g.ctrl().uiGameTipBox->IsShowing());
  EXPECT_EQ(g.app().host().Count("quitSelf"), 0);
}

TEST(MessageBoxes, TheYesNoBoxAnswersItsCallerOnce) {
  GameHarness g;
  ASSERT_NE(g.ctrl().uiMessageBoxNY, nullptr);
  std::vector<bool> answers;
  g.ctrl().ShowNYMessageBox("Start a new game?", Callback<bool>([&](bool yes) { answers.push_back(yes); }));
  loop::Wait(g, 0.5);
  eng::GameObject* yes = g.ctrl().uiMessageBoxNY->gameObject->FindDeep("Confirm");
  ASSERT_NE(yes, nullptr);
  loop::TapObject(g, yes);
  loop::TapObject(g, yes);
  loop::Wait(g, 0.5);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
