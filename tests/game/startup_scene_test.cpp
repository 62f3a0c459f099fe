// The start-up scene as a player meets it: deals and sounds made ready, the spinner turning
// and preparing the game scene, and one switch to the game after the wait; and the small
// display components it uses.
#include "tests/support/TestApp.h"

#include "game/GameControl_kd.h"
#include "game/LoginScene.h"
#include "game/SolvableData_kd.h"
#include "services/ShiPei.h"
#include "services/SoundManager.h"
#include "services/XuanZhuan.h"
#include "services/myFps.h"
#include "services/ui_color_ani_setup.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

// Each scene test builds a TestApp on these options, moves it on by frames with Step or by seconds
// with Advance, and then reads the live components and the calls the host has recorded. The resize
// test needs no app, since it hands plain offsets to a static function, and the frame rate test
// adds its component to an object of its own.
test::TestAppOptions Startup() {
  test::TestAppOptions o;
  o.scene = LoginScene::SCENE_NAME;
  return o;
}

// Method and arguments must match exactly, so a report with one differing text adds nothing.
int Calls(test::TestApp& app, const std::string& method, const std::vector<std::string>& args) {
  int n = 0;
  for (const auto& [m, a] : app.host().calls) n += m == method && a == args;
  return n;
}

TEST(StartupScene, PreparesDealsAndSoundsThenOpensTheGameOnceAfterTheWait) {
  test::TestApp app(Startup());
  app.engine().SetBuildScenes(LoginScene::BuildScenes());
  int gameLoads = 0;
  // Assigning sceneLoaded replaces the callback already there, so it is kept and called from the
  // new one.
  auto attach = app.engine().sceneLoaded;
  app.engine().sceneLoaded = [&](const std::string& name) {
    // A count and not a flag, so that a second load of the game would show.
    gameLoads += name == "kongdang";
    if (attach) attach(name);
  };
  ASSERT_EQ(app.engine().ActiveSceneName(), LoginScene::SCENE_NAME);
  EXPECT_EQ(Calls(app, "logEvent", {"场景", "进入Loading界面", ""}), 1);
  app.Step(3);
  ASSERT_TRUE(SolvableData_kd::Exists());
  ASSERT_TRUE(SoundManager::Exists());
  SolvableData_kd* deals = SolvableData_kd::Instance();
  // The spinner has the game scene on its way, but the loader decides when it opens.
  EXPECT_EQ(app.engine().PendingSceneName(), "kongdang");
  XuanZhuan* spinner = app.engine().FindObjectOfType<XuanZhuan>();
  ASSERT_NE(spinner, nullptr);
  const float turned = spinner->gameObject->localRotation;
  app.Step(60);
  // Sixty frames at -2.5 each make -150; the tolerance is less than half a frame's turn.
  EXPECT_NEAR(spinner->gameObject->localRotation - turned, -150.f, 1.f) << "a second's turn";
  EXPECT_FALSE(spinner->async->isDone);
  // 63 frames are 1.05 s, so this reaches 1.35 s, still short of the 1.5 s wait; the next 0.3 s
  // pass it at 1.65 s.
  app.Advance(0.3);
  EXPECT_EQ(app.engine().ActiveSceneName(), LoginScene::SCENE_NAME) << "the wait is 1.5 s";
  app.Advance(0.3);
  ASSERT_EQ(app.engine().ActiveSceneName(), "kongdang");
  // A few more frames give a repeated load the chance to happen before the count is read.
  app.Step(5);
  EXPECT_EQ(gameLoads, 1);
  ASSERT_NE(GameControl_kd::gameControl, nullptr);
  EXPECT_EQ(SolvableData_kd::Instance(), deals) << "the deal tables survive into the game";
  EXPECT_EQ(Calls(app, "logEvent", {"GameOpen_kd", "场景", "进入kongdang界面"}), 1);
}

TEST(StartupScene, TheLoadingTextIsTintedByItsClip) {
  test::TestApp app(Startup());
  auto* tint = app.engine().FindObjectOfType<ui_color_ani_setup>();
  ASSERT_NE(tint, nullptr);
  app.Step(48);  // half the clip: the text at its faintest
  auto* label = tint->gameObject->GetComponent<ui::UIWidget>();
  EXPECT_LT(label->alpha, 0.5f);
  // The label is compared with the component's own fields, so the clip's exact curve does not
  // matter here.
  EXPECT_FLOAT_EQ(label->alpha, tint->Alpha);
  EXPECT_FLOAT_EQ(label->color.b, tint->Blue);
}

TEST(ShiPei, ResizingKeepsThePivotPointInPlace) {
  // The field grow is the change in size, and min and max are the offsets expected afterwards. The
  // pivot's share of the growth goes to the low side and the rest to the high side: with pivot
  // 0.5, growing {10, -20} turns 0..100 into -5..105 and 0..50 into 10..40.
  struct Case {
    eng::Vec2 pivot, grow;
    eng::Vec2 min, max;
  } cases[] = {
      {{0, 0}, {10, 20}, {0, 0}, {110, 70}},
      {{1, 1}, {10, 20}, {-10, -20}, {100, 50}},
      {{0.5f, 0.5f}, {10, -20}, {-5, 10}, {105, 40}},
  };
  for (const Case& c : cases) {
    ShiPei::RectOffsets r{{0, 0}, {100, 50}, c.pivot};
    ShiPei::SetRectTransformSize(r, {100 + c.grow.x, 50 + c.grow.y});
    EXPECT_FLOAT_EQ(r.offsetMin.x, c.min.x);
    EXPECT_FLOAT_EQ(r.offsetMin.y, c.min.y);
    EXPECT_FLOAT_EQ(r.offsetMax.x, c.max.x);
    EXPECT_FLOAT_EQ(r.offsetMax.y, c.max.y);
  }
}

TEST(ShiPei, ARectangleKeepsItsSizeAndPlaceFromFrameToFrame) {
  test::TestApp app(Startup());
  ShiPei* s = app.engine().FindObjectOfType<ShiPei>();
  ASSERT_NE(s, nullptr);
  auto* w = s->gameObject->GetComponent<ui::UIWidget>();
  const eng::Rect before = w->LocalRect();
  const eng::Vec3 at = s->gameObject->localPosition;
  // Over thirty frames even a tiny drift per frame would add up, and the comparisons are exact.
  app.Step(30);
  EXPECT_EQ(w->LocalRect(), before);
  EXPECT_EQ(s->gameObject->localPosition.x, at.x);
  EXPECT_EQ(s->gameObject->localPosition.y, at.y);
}

TEST(FrameRateMonitor, ReportsTenHalfMinuteSamplesAtASteady60) {
  test::TestApp app(test::QuietOptions());
  eng::GameObject* o = app.engine().CreateObject("fps");
  o->AddComponent<myFps>();
  // The same numbers go out in two forms: with dashes through logEvent, with commas through
  // sendEvent.
  const std::vector<std::string> first{"FPS", "min:60--avg:60--max:60", ""};
  const std::vector<std::string> second{"FPS", "min:60,avg:60,max:60", ""};
  // Ten samples take 300 s: 290 s fall short, 305 s are past it, and 610 s are past the second
  // report at 600 s.
  app.Advance(290);
  EXPECT_EQ(Calls(app, "logEvent", first), 0) << "not before ten samples of 30 s";
  app.Advance(15);
  EXPECT_EQ(Calls(app, "logEvent", first), 1);
  EXPECT_EQ(Calls(app, "sendEvent", second), 1);
  app.Advance(305);
  EXPECT_EQ(Calls(app, "logEvent", first), 2) << "the next report averages afresh";
}

}  // namespace
