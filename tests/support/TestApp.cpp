// The headless test application.
#include "tests/support/TestApp.h"

#include "app/AttachToGame.h"
#include "game/RegisterGame.h"
#include "ui/Atlas.h"
#include "ui/Events.h"
#include "ui/Localization.h"
#include "ui/Widgets.h"

#include "engine/Input.h"

namespace test {

// Builds an engine from fake services and drives it frame by frame. The services move into the
// engine, so the raw pointers kept here are valid only while engine_ lives. Pointer calls merely
// queue input, which needs a Step to be handled; TapAt, DragAt and Key step by themselves.
TestApp::TestApp(TestAppOptions o) {
  eng::EngineServices s;
  auto clock = std::make_unique<eng::ManualClock>(0, o.utcOffsetSeconds, true);
  clock->SetLocal(o.date, o.hour);
  clock_ = clock.get();
  std::unique_ptr<eng::KeyValueStore> store;
  if (o.storeFile.empty()) {
    auto mem = std::make_unique<eng::MemoryStore>();
    store_ = mem.get();
    store = std::move(mem);
  } else {
    store = eng::SqliteStore::Open(o.storeFile);
  }
  auto host = std::make_unique<eng::RecordingHost>();
  host_ = host.get();
  auto audio = std::make_unique<eng::RecordingAudio>();
  audio_ = audio.get();
  s.clock = std::move(clock);
  s.prefs = std::move(store);
  s.host = std::move(host);
  s.audio = std::move(audio);
  if (o.makeRender) s.render = o.makeRender();
  s.assetRoot = o.assetRoot;
  s.screenWidth = o.width;
  s.screenHeight = o.height;
  engine_ = std::make_unique<eng::Engine>(std::move(s));
  ui::RegisterUiComponents();
  RegisterGameComponents();
  RegisterAppComponents();
  // The desktop keys and the demo player join the game scene as in the program.
  AttachToGame(*engine_);
  if (o.loadArt) {
    ui::Atlas::Main().Load();
    ui::Localization::Main().Load();
  }
  events_ = std::make_unique<ui::EventSystem>();
  if (!o.scene.empty()) engine_->LoadSceneNow(o.scene);
}

// The event system goes before the engine, the reverse of their construction.
TestApp::~TestApp() {
  events_.reset();
  engine_.reset();
}

// The contents are copied out because the old store dies with its app, which ends before the new
// one starts. Both apps need the in-memory store: with a storeFile, store_ stays null.
void TestApp::Reopen(std::unique_ptr<TestApp>& app, TestAppOptions o) {
  eng::MemoryStore kept;
  if (app) kept = app->store();
  app.reset();
  app = std::make_unique<TestApp>(std::move(o));
  app->store() = kept;
}

void TestApp::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
}

void TestApp::Advance(double seconds) {
  // The small tolerance absorbs rounding in the summed frame times: 0.3 s should end after 18
  // frames, not run a 19th because the sum fell just short.
  double end = engine_->time.time + seconds - 1e-9;
  while (engine_->time.time < end) Step();
}

eng::Vec2 TestApp::ScreenOf(const eng::GameObject* o) const {
  ui::UIRoot* root = ui::UIRoot::Active();
  eng::Vec3 w = o->WorldPosition();
  // Without an active root, world x and y pass through as pixels.
  return root ? root->RootToScreen({w.x, w.y}) : eng::Vec2{w.x, w.y};
}

void TestApp::PointerDown(eng::Vec2 px) { engine_->QueueInput({eng::InputType::PointerDown, px}); }
void TestApp::PointerMove(eng::Vec2 px) { engine_->QueueInput({eng::InputType::PointerMove, px}); }
void TestApp::PointerUp(eng::Vec2 px) { engine_->QueueInput({eng::InputType::PointerUp, px}); }

// Press and release get a frame each, so the engine handles them separately.
void TestApp::TapAt(eng::Vec2 px) {
  PointerDown(px);
  Step();
  PointerUp(px);
  Step();
}

void TestApp::DragAt(eng::Vec2 from, eng::Vec2 to, int steps) {
  PointerDown(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // Runs from 1/steps to 1: with 8 steps the first move covers an eighth of the way and the last
    // lands exactly on `to` before the release.
    float t = static_cast<float>(i) / steps;
    PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Step();
  }
  PointerUp(to);
  Step();
}

void TestApp::Key(int key, bool ctrl) {
  eng::InputEvent e{eng::InputType::KeyDown, {}};
  e.key = key;
  e.ctrl = ctrl;
  engine_->QueueInput(e);
  Step();
}

void TestApp::PressBack() { Key(eng::kKeyEscape); }
void TestApp::Pause() { engine_->Pause(true); }
void TestApp::Resume() { engine_->Pause(false); }

}  // namespace test
