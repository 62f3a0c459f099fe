// The "still winnable?" mark on the real scene: the worker's verdict reaches the top bar, and
// the option hides it.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "game/UITop_kd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Winnable, FreshDealIsCalledWinnableAndTheOptionHidesTheMark) {
  struct Case {
    int setting;
    int mark;  // what the bar shows: -1 hidden, 1 winnable
  };
  for (const Case c : {Case{1, 1}, Case{0, -1}}) {
    test::GameOptions o;
    o.intSettings["winnableMark_kd"] = c.setting;
    test::GameHarness g(o);
    GameControl_kd& ctrl = g.ctrl();
    ASSERT_TRUE(ctrl.uiTop);
    // The verdict comes from a worker thread in real time, not in frames: each frame gives it a
    // moment, so a loaded machine does not run out of frames first (at most about 20 s).
    EXPECT_TRUE(g.StepUntil(
        [&] {
          if (ctrl.uiTop->MarkShown() == c.mark) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return false;
        },
        4000))
        << "setting " << c.setting;
  }
}

}  // namespace
