// The solver's demo plays deals through taps and drags to the win screen and on to the next
// deal, as `--demo N` does; the D key starts it in the window.
#include "app/Demo.h"
#include "game/GameControl_kd.h"
#include "records/UIGameWin_kd.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScriptedHost.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Demo, WinsFiveFreshDealsOneAfterAnotherFromTheWinScreen) {
  test::GameOptions o;
  o.deal = "";  // random deals of the level, as a player gets them
  o.seed = 20261223;
  test::GameHarness h(o);
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), test::ScriptedHost::AdAnswer::No);
  std::ostringstream out;
  EXPECT_EQ(RunDemo(h.app().engine(), 5, out), 0) << out.str();
  EXPECT_EQ(Count(out.str(), ": won in "), 5) << out.str();
  EXPECT_NE(out.str().find("demo: 5 of 5 games won"), std::string::npos) << out.str();
  // Each next deal went through the win screen's New Game and its advertisement.
  int asked = 0;
  for (const auto& [m, a] : host->calls) asked += m == "showFullScreen";
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(h.ctrl().uiGameWin->IsShowing());
}

TEST(Demo, TheDKeyPlaysTheDealOnTheTableToTheWinScreen) {
  // The third easy deal: its solution has moves a tap would send elsewhere, so the demo drags
  // as well as taps.
  test::GameOptions o;
  o.deal =
      "1-3 2-4 2-7 3-8 0-1 0-8 2-10|1-13 1-5 1-10 0-7 1-2 3-6 3-13|0-13 2-1 3-2 3-10 2-6 0-4 3-7|"
      "3-12 2-12 2-5 0-11 0-2 1-9 1-11|1-7 2-2 3-5 2-3 1-6 0-9|1-8 0-10 0-12 1-4 0-3 1-12|"
      "3-1 0-5 0-6 3-9 2-8 2-11|3-4 2-13 1-1 3-3 3-11 2-9|";
  test::GameHarness h(o);
  h.app().Key('d');
  Demo* demo = Demo::Find(h.app().engine());
  ASSERT_TRUE(demo->IsRunning());
  EXPECT_TRUE(h.StepUntil([&] { return !demo->IsRunning(); }, 20000));
  EXPECT_EQ(demo->ExitCode(), 0);
  ASSERT_EQ(demo->Results().size(), 1u);
  EXPECT_TRUE(demo->Results()[0].won) << demo->Results()[0].error;
  EXPECT_TRUE(h.ctrl().uiGameWin->IsShowing());
  EXPECT_GT(demo->Results()[0].taps, 0);
  EXPECT_GT(demo->Results()[0].drags, 0);
  // The demo reports the moves the win screen shows, the auto-complete's included.
  ASSERT_NE(h.ctrl().uiGameWin->uiMoves, nullptr);
  EXPECT_EQ(h.ctrl().uiGameWin->uiMoves->text(), std::to_string(demo->Results()[0].moves));
}

TEST(Demo, TheDKeyStopsARunningDemo) {
  test::GameHarness h;
  h.app().Key('d');
  Demo* demo = Demo::Find(h.app().engine());
  h.Step(120);
  h.app().Key('d');
  EXPECT_FALSE(demo->IsRunning());
  h.Step(300);
  EXPECT_FALSE(h.ctrl().isWin);
}

TEST(Demo, FailsLoudlyWhenItCannotPlayTheTable) {
  test::GameHarness h;
  // Cards in the stock are no table the solver plays (the game's deals never leave any there).
  h.Arrange({{10, "KC"}, {11, "QH"}});
  std::ostringstream out;
  EXPECT_EQ(RunDemo(h.app().engine(), 3, out), 1);
  EXPECT_NE(out.str().find("game 1: FAILED after 0 moves: the solver reads the table as no legal table"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("demo: 0 of 3 games won"), std::string::npos) << out.str();
}

}  // namespace
