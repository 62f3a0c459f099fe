// SDL events to the game's input: mouse and the first finger drive the pointer in output
// pixels, keys map to lower-case characters and the back key, and the platform consumes
// its own keys and the window's close.
#include "engine/Engine.h"
#include "platform/sdl/Platform.h"
#include "platform/sdl/SdlInput.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using eng::InputType;

// These builders fill in just the SDL fields that the tests vary and leave the rest zero. The
// table of cases sends one event each through a fresh mapper, while the finger test keeps one
// mapper for a whole sequence, because it remembers which finger holds the pointer. The last test
// goes the full way: SDL's queue, the platform's pump, one engine frame and a recording handler.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// A which of 0 is a real mouse; SDL_TOUCH_MOUSEID marks motion that SDL makes up from a touch,
// which must be dropped or one finger would act twice.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// A nonzero repeat marks the events SDL sends while a key is held down.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Finger positions are shares of the window from 0 to 1, not pixels. SDL_MOUSE_TOUCHID as the
// touch id marks a finger made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The defaults mean no key and no modifier, so pointer cases give only type and position.
struct Expected {
  InputType type;
  eng::Vec2 pos;
  int key = 0;
  bool ctrl = false, shift = false;
};

// An empty want means the mapper must refuse the event. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct MapCase {
  const char* name;
  SDL_Event event;
  std::optional<Expected> want;
};

class Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(Mapping, GivesTheGamesEvent) {
  const MapCase& c = GetParam();
  sdl::InputMapper m;
  // Mouse events come in window points and are multiplied by the scale, so (10, 20) becomes (20,
  // 40); the output size serves the fingers' shares.
  m.SetScale(2, 2);  // a high-DPI window: 540x960 points, 1080x1920 pixels
  m.SetOutputSize(1080, 1920);
  eng::InputEvent out;
  const bool mapped = m.Map(c.event, out);
  // This must come first: the checks below read want, which is empty for an ignored event.
  ASSERT_EQ(mapped, c.want.has_value());
  if (!mapped) return;
  EXPECT_EQ(out.type, c.want->type);
  EXPECT_EQ(out.pos, c.want->pos);
  EXPECT_EQ(out.key, c.want->key);
  EXPECT_EQ(out.ctrl, c.want->ctrl);
  EXPECT_EQ(out.shift, c.want->shift);
}

// After type and position come key, ctrl and shift. Shift with A therefore expects 'a', false,
// true: the letter stays lower-case and only the flag tells of the shift.
INSTANTIATE_TEST_SUITE_P(
    Events, Mapping,
    ::testing::Values(
        MapCase{"LeftDownInOutputPixels", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
                Expected{InputType::PointerDown, {20, 40}}},
        MapCase{"LeftUp", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200),
                Expected{InputType::PointerUp, {200, 400}}},
        MapCase{"Motion", MouseMotion(5, 6), Expected{InputType::PointerMove, {10, 12}}},
        MapCase{"RightButtonIgnored", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), std::nullopt},
        MapCase{"MouseMadeFromTouchIgnored",
                MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID), std::nullopt},
        MapCase{"MotionMadeFromTouchIgnored", MouseMotion(5, 6, SDL_TOUCH_MOUSEID), std::nullopt},
        MapCase{"TouchMadeFromMouseIgnored", Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), std::nullopt},
        MapCase{"EscapeIsBack", Key(SDL_KEYDOWN, SDLK_ESCAPE), Expected{InputType::KeyDown, {}, eng::kKeyEscape}},
        MapCase{"PhoneBackIsBack", Key(SDL_KEYDOWN, SDLK_AC_BACK), Expected{InputType::KeyDown, {}, eng::kKeyEscape}},
        MapCase{"BackReleased", Key(SDL_KEYUP, SDLK_ESCAPE), Expected{InputType::KeyUp, {}, eng::kKeyEscape}},
        MapCase{"HeldBackRepeatsIgnored", Key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1), std::nullopt},
        MapCase{"ShiftedLetterStaysLowerCase", Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT),
                Expected{InputType::KeyDown, {}, 'a', false, true}},
        MapCase{"CtrlZ", Key(SDL_KEYDOWN, SDLK_z, KMOD_RCTRL), Expected{InputType::KeyDown, {}, 'z', true, false}},
        MapCase{"Digit", Key(SDL_KEYDOWN, SDLK_7), Expected{InputType::KeyDown, {}, '7'}},
        MapCase{"KeypadDigit", Key(SDL_KEYDOWN, SDLK_KP_3), Expected{InputType::KeyDown, {}, '3'}},
        MapCase{"FullScreenKey", Key(SDL_KEYDOWN, SDLK_F11), Expected{InputType::KeyDown, {}, eng::kKeyF11}},
        MapCase{"OtherKeysIgnored", Key(SDL_KEYDOWN, SDLK_F1), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputMapper, OnlyTheFirstFingerDrivesThePointerUntilItLifts) {
  sdl::InputMapper m;
  // No scale is set, since a finger's share is multiplied by the output size: 0.5 of 540 and 0.25
  // of 960 give (270, 240).
  m.SetOutputSize(540, 960);
  eng::InputEvent out;
  auto expect = [&](const SDL_Event& e, InputType type, eng::Vec2 pos) {
    ASSERT_TRUE(m.Map(e, out));
    EXPECT_EQ(out.type, type);
    EXPECT_EQ(out.pos, pos);
  };
  expect(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), InputType::PointerDown, {270, 240});
  EXPECT_FALSE(m.Map(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), out));  // a second finger
  EXPECT_FALSE(m.Map(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), out));
  expect(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), InputType::PointerMove, {270, 480});
  // Another finger lifting must not release the pointer that finger 7 still holds.
  EXPECT_FALSE(m.Map(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), out));
  // A share of 1 gives the full size, (540, 960), one past the last pixel.
  expect(Finger(SDL_FINGERUP, 7, 1, 1), InputType::PointerUp, {540, 960});
  EXPECT_FALSE(m.Map(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), out));  // lifted
  // Finger 8 was ignored before, but with finger 7 gone its new press takes the pointer, at 0.1 of
  // 540 and 0.5 of 960.
  expect(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.5f), InputType::PointerDown, {54, 480});
}

struct Recorder : eng::InputHandler {
  std::vector<eng::InputEvent> events;
  void OnInput(const eng::InputEvent& e) override { events.push_back(e); }
};

TEST(PlatformEvents, QueuedEventsReachTheEngineAndThePlatformKeepsItsOwn) {
  test::TempDir data;
  sdl::Options o;
  o.headless = true;
  // A directory of its own, so that the pictures counted at the end come from this run alone.
  o.dataDir = data.File("user");
  auto platform = sdl::Platform::Create(o);
  ASSERT_TRUE(platform);
  eng::EngineServices s;
  s.render = platform->MakeRenderBackend();
  eng::Engine engine(std::move(s));
  Recorder rec;
  engine.AddInputHandler(&rec);
  // Events that SDL queued while starting up are thrown away, so that only those pushed below are
  // counted.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  SDL_Event events[] = {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
                        Key(SDL_KEYDOWN, SDLK_F12), Key(SDL_KEYUP, SDLK_F12), Key(SDL_KEYDOWN, SDLK_ESCAPE)};
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);

  int quits = 0;
  platform->PumpEvents(engine, [&] { ++quits; });
  // Pumping hands the events to the engine, and the frame lets them reach the handlers and the key
  // state.
  engine.Frame(1.0 / 60);
  // Removed before the first assertion that could return early, because the recorder is destroyed
  // before the engine.
  engine.RemoveInputHandler(&rec);

  ASSERT_EQ(rec.events.size(), 2u);  // F12 stays with the platform
  EXPECT_EQ(rec.events[0].type, InputType::PointerDown);
  EXPECT_EQ(rec.events[0].pos, (eng::Vec2{100, 200}));
  EXPECT_EQ(rec.events[1].key, eng::kKeyEscape);
  EXPECT_TRUE(engine.input.GetKeyDown(eng::kKeyEscape));
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(engine.QuitRequested());  // the app's callback decides
  int shots = 0;
  // F12 pressed and released must leave exactly one PNG directly in the data directory.
  for (auto& f : std::filesystem::directory_iterator(o.dataDir)) shots += f.path().extension() == ".png";
  EXPECT_EQ(shots, 1);
}

}  // namespace
