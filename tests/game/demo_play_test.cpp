// The solver's demo plays deals to the win screen through taps and drags, and fails loudly
// when the game does not take a move.
#include "game/Demo_kd.h"
#include "game/GameControl_kd.h"
#include "records/UIGameWin_kd.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Demo, PlaysTheDealOnTheTableToTheWinScreen) {
  test::GameHarness h;
  test::ScriptedHost::Install(h.app().engine(), test::ScriptedHost::AdAnswer::No);
  std::ostringstream out;
  const int rc = RunDemo(h.app().engine(), 2, out);
  EXPECT_EQ(rc, 0) << out.str();
  EXPECT_NE(out.str().find("demo: 2 of 2 games won"), std::string::npos) << out.str();
  std::cerr << out.str();
}

}  // namespace
