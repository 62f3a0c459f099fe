// The main loop: a counted headless run steps the engine at 1/60 s and moves its virtual
// wall clock by exactly that, draws every frame, stops when the game quits, and leaves a
// screenshot of the last frame; the headless clock starts at the local time.
#include "engine/Engine.h"
#include "platform/sdl/Platform.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

struct HeadlessGame {
  std::unique_ptr<sdl::Platform> platform;
  std::unique_ptr<eng::Engine> engine;
  eng::ManualClock* clock = nullptr;
};

HeadlessGame Make(sdl::Options o) {
  o.headless = true;
  HeadlessGame r;
  r.platform = sdl::Platform::Create(o);
  if (!r.platform) return r;
  eng::EngineServices s;
  auto clock = sdl::MakeHeadlessClock();
  r.clock = clock.get();
  s.clock = std::move(clock);
  s.render = r.platform->MakeRenderBackend();
  r.engine = std::make_unique<eng::Engine>(std::move(s));
  return r;
}

TEST(MainLoop, CountedHeadlessRunAdvancesTheClockByFramesOverSixty) {
  sdl::Options o;
  o.width = 90;
  o.height = 160;
  o.frames = 150;
  HeadlessGame r = Make(o);
  ASSERT_TRUE(r.platform);
  const double start = r.clock->Now();
  int drawn = 0;
  EXPECT_EQ(r.platform->Run(*r.engine, [&] { ++drawn; }), 0);
  EXPECT_EQ(drawn, 150);
  EXPECT_EQ(r.engine->time.frameCount, 150);
  EXPECT_NEAR(r.clock->Now() - start, 150 / 60.0, 1e-4);  // Unix seconds in a double: 0.2 us steps
  EXPECT_NEAR(r.engine->time.time, 150 / 60.0, 1e-9);
  EXPECT_EQ(r.engine->screenWidth, 90);  // the engine is told the output size
  EXPECT_EQ(r.engine->screenHeight, 160);
}

TEST(MainLoop, StopsWhenTheGameQuitsAndWritesTheLastFrame) {
  test::TempDir dir;
  sdl::Options o;
  o.width = 40;
  o.height = 30;
  o.frames = 1000;
  o.screenshot = dir.File("last.png");
  HeadlessGame r = Make(o);
  ASSERT_TRUE(r.platform);
  int drawn = 0;
  auto render = [&] {
    ++drawn;
    // The frame number as a colour, so the screenshot shows which frame it is.
    const eng::Vec2 q[4] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    r.engine->render().DrawQuad({}, {}, q, eng::Color::Rgba(drawn * 10, 0, 0));
    if (drawn == 12) r.engine->Quit();
  };
  EXPECT_EQ(r.platform->Run(*r.engine, render), 0);
  EXPECT_EQ(drawn, 12);
  SDL_Surface* shot = IMG_Load(o.screenshot.c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 40);
  EXPECT_EQ(static_cast<const uint32_t*>(s->pixels)[5 * (s->pitch / 4) + 5], 0xFF780000u);  // 12 * 10 red
  SDL_FreeSurface(s);
}

TEST(MainLoop, ClosingTheWindowAsksTheApp) {
  sdl::Options o;
  o.width = 8;
  o.height = 8;
  o.frames = 50;
  HeadlessGame r = Make(o);
  ASSERT_TRUE(r.platform);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  int asked = 0;
  // The app pauses the game first, then quits: nothing more is drawn.
  EXPECT_EQ(r.platform->Run(*r.engine, {}, [&] {
    ++asked;
    r.engine->Pause(true);
    r.engine->Quit();
  }), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(r.engine->time.frameCount, 0);
}

struct ZoneCase {
  const char* tz;  // POSIX form, so no time zone database is needed
  int offset;
};

class HeadlessClock : public ::testing::TestWithParam<ZoneCase> {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", GetParam().tz, 1);
    tzset();
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_P(HeadlessClock, StartsAtTheLocalTimeNow) {
  const double now = eng::SystemNow();
  EXPECT_EQ(sdl::LocalUtcOffsetSeconds(now), GetParam().offset);
  auto clock = sdl::MakeHeadlessClock();
  EXPECT_NEAR(clock->Now(), now, 5);
  const double t = clock->Now();
  const eng::LocalDateTime mine = clock->ToLocal(t), system = eng::MakeSystemClock()->ToLocal(t);
  EXPECT_EQ(mine.date, system.date);
  EXPECT_EQ(mine.SecondsOfDay(), system.SecondsOfDay());
  clock->OnFrame(1.0 / 60);  // moves with frames
  EXPECT_NEAR(clock->Now() - t, 1.0 / 60, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Zones, HeadlessClock,
                         ::testing::Values(ZoneCase{"UTC0", 0}, ZoneCase{"JST-9", 9 * 3600},
                                           ZoneCase{"EST+5", -5 * 3600}, ZoneCase{"IST-5:30", 5 * 3600 + 1800}));

}  // namespace
