// Boots the engine headless for tests: fake clock, in-memory store, recording host and
// audio, the null renderer, and input driven through the same path a player's touches take.
#pragma once

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class EventSystem;
}

namespace test {

struct TestAppOptions {
  int width = 540, height = 960;
  eng::CivilDate date{2026, 12, 23};
  int hour = 12;
  int utcOffsetSeconds = 0;
  std::string assetRoot = FC_ASSET_DIR;
  bool loadArt = true;      // atlas and text table
  std::string scene;        // loaded at once when set
  std::string storeFile;    // a SQLite store file instead of the in-memory store (store() is then unusable)
  // A real renderer for tests that look at pixels or text sizes (the null one otherwise).
  std::function<std::unique_ptr<eng::RenderBackend>()> makeRender;
};

// Without the atlas and text table: for tests that never look at a sprite or a label.
inline TestAppOptions QuietOptions() { return {.loadArt = false}; }

class TestApp {
 public:
  explicit TestApp(TestAppOptions o = {});
  ~TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  // Ends `app` (if any) and starts a new one with o, holding what the old store held: the
  // player closing the game and opening it again.
  static void Reopen(std::unique_ptr<TestApp>& app, TestAppOptions o);

  eng::Engine& engine() { return *engine_; }
  eng::ManualClock& clock() { return *clock_; }
  eng::MemoryStore& store() { return *store_; }
  eng::RecordingHost& host() { return *host_; }
  eng::RecordingAudio& audio() { return *audio_; }
  ui::EventSystem& events() { return *events_; }

  static constexpr double kFrame = 1.0 / 60.0;
  void Step(int frames = 1);
  // Runs frames until at least `seconds` of game time have passed.
  void Advance(double seconds);
  // Steps until pred holds or maxFrames pass; true when it held.
  template <class F>
  bool StepUntil(const F& pred, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }

  // Input, through the engine's queue like the front end's events.
  eng::Vec2 ScreenOf(const eng::GameObject* o) const;  // the object's origin in screen pixels
  void PointerDown(eng::Vec2 px);
  void PointerMove(eng::Vec2 px);
  void PointerUp(eng::Vec2 px);
  void TapAt(eng::Vec2 px);
  void Tap(const eng::GameObject* o) { TapAt(ScreenOf(o)); }
  // Press on `from`, move in `steps` frames to `to`, release there.
  void DragAt(eng::Vec2 from, eng::Vec2 to, int steps = 8);
  void Drag(const eng::GameObject* o, eng::Vec2 to, int steps = 8) { DragAt(ScreenOf(o), to, steps); }
  void Key(int key, bool ctrl = false);
  void PressBack();
  void Pause();
  void Resume();

 private:
  eng::ManualClock* clock_ = nullptr;
  eng::MemoryStore* store_ = nullptr;
  eng::RecordingHost* host_ = nullptr;
  eng::RecordingAudio* audio_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<ui::EventSystem> events_;
};

}  // namespace test
