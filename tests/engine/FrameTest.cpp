// The frame order, routine waits and their stopping, tweens and clip events.
#include "tests/support/TempDir.h"
#include "tests/support/TestApp.h"

#include "engine/Animation.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the engine's frame loop and what runs on it by stepping a test app a counted number of
// frames and reading what was left behind. Recorder, Input and two of the routines append to the
// shared g_log, so its contents are the call order; it is global and has to be cleared before each
// stretch that is compared. The other tests use counters or lists of their own. Expected times
// follow from 60 steps a second, and tests that load clips, templates or scenes first write small
// JSON files to a temporary folder.
std::vector<std::string> g_log;

// Logs one word per engine callback. Nothing is filtered, so an extra or repeated call fails the
// comparison as surely as a missing one.
class Recorder : public eng::Component {
 public:
  void Awake() override { g_log.push_back("Awake"); }
  void OnEnable() override { g_log.push_back("OnEnable"); }
  void Start() override { g_log.push_back("Start"); }
  void FixedUpdate() override { g_log.push_back("Fixed"); }
  void Update() override { g_log.push_back("Update"); }
  void LateUpdate() override { g_log.push_back("Late"); }
  void OnDisable() override { g_log.push_back("OnDisable"); }
};

class Input : public eng::InputHandler {
 public:
  void OnInput(const eng::InputEvent&) override { g_log.push_back("Input"); }
};

// Never returns: it logs once for each frame it is resumed in, so both frames of the test show one
// RoutineFrame.
eng::Routine FrameWaiter() {
  for (;;) {
    co_await eng::WaitFrame{};
    g_log.push_back("RoutineFrame");
  }
}

// Waits for one fixed step and ends, which is why RoutineFixed is missing from the second frame
// although two steps run there.
eng::Routine FixedWaiter() {
  co_await eng::WaitFixedStep{};
  g_log.push_back("RoutineFixed");
}

TEST(Frame, CallsComeInTheDocumentedOrder) {
  test::TestApp app({.loadArt = false});
  Input input;
  app.engine().AddInputHandler(&input);
  g_log.clear();
  auto* obj = app.engine().CreateObject("o");
  auto* rec = obj->AddComponent<Recorder>();
  // Awake and OnEnable have run by the time AddComponent returns; Start waits for the first frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Awake", "OnEnable"}));
  rec->StartRoutine(FrameWaiter());
  rec->StartRoutine(FixedWaiter());
  g_log.clear();
  app.PointerDown({1, 1});
  app.engine().Frame(0.02);  // exactly one fixed step is due
  EXPECT_EQ(g_log, (std::vector<std::string>{"Input", "Start", "Fixed", "RoutineFixed", "Update", "RoutineFrame", "Late"}));
  g_log.clear();
  // With steps of 0.02 s, 0.045 s holds two of them and leaves 0.005 s over. Both run back to back
  // before the single Update.
  app.engine().Frame(0.045);  // two fixed steps are due
  EXPECT_EQ(g_log, (std::vector<std::string>{"Fixed", "Fixed", "Update", "RoutineFrame", "Late"}));
  // input was declared after app and is destroyed first, so the engine must let go of its address
  // here.
  app.engine().RemoveInputHandler(&input);
}

// Routines are started on a component, so the tests need one that does nothing itself.
class Host : public eng::Component {};

// Writes through its pointers only after the wait, so a routine stopped while waiting leaves both
// untouched. The targets must live as long as the routine may still resume.
eng::Routine Seconds(double s, int* hits, double* at) {
  co_await eng::WaitForSeconds{s};
  ++*hits;
  *at = eng::Time().time;
}

eng::Routine Child(std::vector<std::string>* out) {
  out->push_back("child start");
  co_await eng::WaitFrame{};
  out->push_back("child end");
}

eng::Routine Parent(std::vector<std::string>* out) {
  out->push_back("parent start");
  co_await Child(out);
  out->push_back("parent after child");
}

TEST(Routines, WaitForSecondsOfGameTime) {
  test::TestApp app({.loadArt = false});
  auto* host = app.engine().CreateObject("o")->AddComponent<Host>();
  int hits = 0;
  double at = 0;
  double start = app.engine().time.time;
  host->StartRoutine(Seconds(0.5, &hits, &at));
  app.Step(29);  // 0.483 s
  EXPECT_EQ(hits, 0);
  app.Step(1);
  EXPECT_EQ(hits, 1);
  // A routine resumes on a frame, so the time it sees may be off by up to one frame of 1/60 s.
  EXPECT_NEAR(at - start, 0.5, 1.0 / 60 + 1e-6);
}

TEST(Routines, AWaitedRoutineRunsAtOnceAndResumesItsCaller) {
  test::TestApp app({.loadArt = false});
  auto* host = app.engine().CreateObject("o")->AddComponent<Host>();
  std::vector<std::string> out;
  host->StartRoutine(Parent(&out));
  // Checked before any frame is stepped: both routines have run inside StartRoutine up to the
  // first wait.
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
  app.Step();
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
  test::TestApp app({.loadArt = false});
  auto* parent = app.engine().CreateObject("parent");
  auto* child = parent->CreateChild("child");
  auto* host = child->AddComponent<Host>();
  int hits = 0;
  double at = 0;
  host->StartRoutine(Seconds(0.1, &hits, &at));
  parent->SetActive(false);  // deactivating an ancestor stops it too
  // Activating the parent again must not revive the routine: 0.3 s is three times its wait, and
  // hits stays 0.
  parent->SetActive(true);
  app.Advance(0.3);
  EXPECT_EQ(hits, 0);

  auto id = host->StartRoutine(Seconds(0.1, &hits, &at));
  // Shows that the routine was really running; otherwise the zero hits below would prove nothing
  // about Destroy.
  EXPECT_TRUE(host->IsRoutineRunning(id));
  app.engine().Destroy(child);
  app.Advance(0.3);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(parent->children().size(), 0u);
}

TEST(Routines, ObjectsCreatedOrDestroyedDuringUpdateDoNotUpsetTheFrame) {
  test::TestApp app({.loadArt = false});
  struct Spawner : eng::Component {
    int updates = 0;
    void Update() override {
      ++updates;
      // This changes the set of objects while the engine is in the middle of updating it.
      auto* o = eng::Engine::Get().CreateObject("spawned");
      o->AddComponent<Spawner>();
      eng::Engine::Get().Destroy(gameObject);
    }
  };
  app.engine().CreateObject("first")->AddComponent<Spawner>();
  for (int i = 0; i < 5; ++i) app.Step();
  // Each frame the newest spawner replaces itself: exactly one survives.
  EXPECT_EQ(app.engine().Roots().size(), 1u);
}

TEST(Tweens, PositionTweenTakesItsDurationAndFinishesOnce) {
  test::TestApp app({.loadArt = false});
  auto* o = app.engine().CreateObject("card");
  auto* tw = o->AddComponent<eng::TweenPosition>();
  // Switched off while its fields are set, so that no frame can play it half configured;
  // PlayForward turns it on again.
  tw->SetEnabled(false);
  int finished = 0;
  tw->onFinished.push_back([&] { ++finished; });
  tw->from = {0, 0};
  tw->to = {100, -50};
  tw->duration = 0.2f;
  tw->ResetToBeginning();
  tw->PlayForward();
  app.Step(6);  // 0.1 s
  // Six frames are half of the 0.2 s, so the card is halfway: 50 of 100 and -25 of -50.
  EXPECT_NEAR(o->localPosition.x, 50, 1.0);
  EXPECT_NEAR(o->localPosition.y, -25, 1.0);
  app.Step(6);
  EXPECT_EQ(o->localPosition, eng::Vec3(100, -50, 0));
  EXPECT_EQ(finished, 1);
  app.Step(10);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tw->enabled);
  tw->PlayReverse();
  // The way back also takes 12 frames, and the thirteenth is to spare. onFinished runs for the
  // reverse too, hence 2.
  app.Step(13);
  EXPECT_EQ(o->localPosition, eng::Vec3(0, 0, 0));
  EXPECT_EQ(finished, 2);
}

TEST(Clips, EventsCallMethodsByNameAndTracksMoveChildren) {
  test::TempDir dir;
  dir.Write("Clips/Shake.json",
            R"({"length":0.3,"tracks":[{"path":"Face","prop":"x","keys":[[0,0],[0.1,10],[0.3,0]]}],
                "events":[{"time":0.3,"method":"OnShakeStop"}]})");
  test::TestApp app({.assetRoot = dir.path(), .loadArt = false});
  auto* card = app.engine().CreateObject("card");
  auto* face = card->CreateChild("Face");
  struct Listener : eng::Component {
    int stops = 0;
    // The clip finds this method by its name, so the string has to match the one in the JSON
    // exactly.
    void Awake() override { BindMethod("OnShakeStop", [this](const std::string&) { ++stops; }); }
  };
  auto* listener = card->AddComponent<Listener>();
  auto* anim = card->AddComponent<eng::Animator>();
  anim->AddClip(app.engine().resources().LoadClip("Shake"));
  ASSERT_TRUE(anim->Play("Shake"));
  app.Step(6);
  EXPECT_NEAR(face->localPosition.x, 10, 0.5);
  // 6 + 11 = 17 frames are 0.283 s, just short of the event at 0.3 s; two more make 0.317 s, which
  // passes it and ends the clip.
  app.Step(11);
  EXPECT_EQ(listener->stops, 0);
  app.Step(2);
  EXPECT_EQ(listener->stops, 1);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(face->localPosition.x, 0);
}

class Bound : public eng::Component {
 public:
  void Configure(const eng::Json& d) override { label = eng::FieldOr<std::string>(d, "label", ""); }
  // Works only if the template's children are already in place when Awake runs.
  void Awake() override { button = gameObject->Find("Panel/Button"); }
  std::string label;
  eng::GameObject* button = nullptr;
};

TEST(Templates, InstantiateByPathConfiguresComponentsBeforeAwake) {
  test::TempDir dir;
  dir.Write("Prefabs/Box.json", R"({"name":"Box","pos":[5,6],"components":[{"type":"Bound","label":"hi"}],
     "children":[{"name":"Panel","active":false,"children":[{"name":"Button","scale":2}]}]})");
  dir.Write("Prefabs/Outer.json", R"({"name":"Outer","children":[{"template":"Prefabs/Box","name":"Inner","pos":[1,2]}]})");
  test::TestApp app({.assetRoot = dir.path(), .loadArt = false});
  // The template names its component by this string, so the type has to be registered before the
  // first Instantiate.
  eng::ComponentRegistry::Register<Bound>("Bound");
  auto* box = app.engine().resources().Instantiate("Prefabs/Box");
  ASSERT_NE(box, nullptr);
  auto* b = box->GetComponent<Bound>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->label, "hi");
  ASSERT_NE(b->button, nullptr);  // found by name in Awake, inactive branch included
  EXPECT_EQ(b->button->localScale, eng::Vec2(2, 2));
  // Button is not switched off itself; its inactive parent Panel makes it so.
  EXPECT_FALSE(b->button->activeInHierarchy());
  EXPECT_EQ(box->localPosition, eng::Vec3(5, 6, 0));

  auto* outer = app.engine().resources().Instantiate("Prefabs/Outer");
  ASSERT_NE(outer, nullptr);
  auto* inner = outer->Find("Inner");
  ASSERT_NE(inner, nullptr);  // a nested template takes the name and position given where it is used
  EXPECT_EQ(inner->localPosition, eng::Vec3(1, 2, 0));
  EXPECT_NE(inner->GetComponent<Bound>(), nullptr);
  EXPECT_EQ(app.engine().resources().Instantiate("Prefabs/Missing"), nullptr);
}

TEST(Scenes, LoadingReplacesObjectsButKeepsSurvivors) {
  test::TempDir dir;
  dir.Write("Scenes/A.json", R"({"objects":[{"name":"a1"},{"name":"a2"}]})");
  dir.Write("Scenes/B.json", R"({"objects":[{"name":"b1"}]})");
  test::TestApp app({.assetRoot = dir.path(), .loadArt = false});
  app.engine().SetBuildScenes({"A", "B"});
  app.engine().LoadScene(0);
  app.Step();
  auto* keeper = app.engine().CreateObject("keeper");
  app.engine().DontDestroyOnLoad(keeper);
  EXPECT_NE(app.engine().FindObject("a2"), nullptr);
  auto op = app.engine().LoadSceneAsync("B");
  // The load is only requested so far; the scenes change over in the next frame.
  EXPECT_FALSE(op->isDone);
  app.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(app.engine().FindObject("a1"), nullptr);
  EXPECT_NE(app.engine().FindObject("b1"), nullptr);
  EXPECT_NE(app.engine().FindObject("keeper"), nullptr);
  EXPECT_EQ(app.engine().ActiveSceneName(), "B");
}

}  // namespace
