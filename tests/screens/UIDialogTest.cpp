// Dialogs: showing, the closing clip and wait, sounds, close callbacks, and the shipped clips.
#include "screens/UIDialog.h"

#include "ui/Widgets.h"

#include "tests/support/TestApp.h"

#include "engine/Animation.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records what a subclass sees inside OnShow, which is the hook for filling a dialog with content.
class ProbeDialog : public UIDialog {
 public:
  int shows = 0;
  bool visibleAtShow = false;
  void OnShow() override {
    ++shows;
    // Sampled inside the hook, because checking after Show returns could not tell whether the
    // dialog was made visible before or after OnShow ran.
    visibleAtShow = IsShowing();
  }
};

class UIDialogTest : public ::testing::Test {
 protected:
  UIDialogTest() {
    root = app.engine().CreateObject("UIRoot");
    root->AddComponent<ui::UIRoot>();
  }

  // A hidden dialog laid out as the templates are: a shade and a body under a panel.
  ProbeDialog* MakeDialog(bool withClips) {
    // Both variants start hidden and share the same children. The dialog component is added last,
    // when the panel, shade, box and any animator are already in place.
    eng::GameObject* o = app.engine().CreateObject("Dialog", root);
    o->SetActive(false);
    o->AddComponent<ui::UIPanel>()->depth = 2000;
    auto* shade = o->CreateChild("Shade")->AddComponent<ui::UISprite>();
    shade->width = shade->height = 2000;
    // One depth above the outer panel, 2001 against 2000, which gives the body its own layer over
    // the shade.
    o->CreateChild("Box")->AddComponent<ui::UIPanel>()->depth = 2001;
    // Leaving the animator out altogether selects the other closing path, where the dialog hides
    // and calls back without a wait.
    if (withClips) {
      auto* a = o->AddComponent<eng::Animator>();
      a->AddClip(app.engine().resources().LoadClip("AM_BoxOpen"));
      a->AddClip(app.engine().resources().LoadClip("AM_BoxClose"));
    }
    return o->AddComponent<ProbeDialog>();
  }
  // Counts the sounds played so far in this test, so a second showing raises the number to 2. It
  // matches the end of the path and ignores the folders before it.
  int Played(const std::string& sound) {
    int n = 0;
    // For main_menu_slide_in-wav the tail is Sound/main_menu_slide_in-wav.wav. The size test in
    // the loop comes first because subtracting a longer tail from a shorter path would wrap
    // around.
    const std::string tail = "Sound/" + sound + ".wav";
    for (const std::string& f : app.audio().played)
      n += f.size() >= tail.size() && f.compare(f.size() - tail.size(), tail.size(), tail) == 0;
    return n;
  }

  test::TestApp app;
  eng::GameObject* root = nullptr;
};

TEST_F(UIDialogTest, ShowMakesVisibleCallsOnShowAndClosingWaitsForTheClip) {
  ProbeDialog* d = MakeDialog(true);
  int closed = 0;
  d->Show(true, {[&] { ++closed; }});
  EXPECT_TRUE(d->IsShowing());
  EXPECT_EQ(d->shows, 1);
  EXPECT_TRUE(d->visibleAtShow);
  EXPECT_EQ(Played("main_menu_slide_in-wav"), 1);
  app.Advance(0.4);

  d->OnClose();
  EXPECT_EQ(Played("main_menu_slide_out-wav"), 1);
  EXPECT_TRUE(d->ani->IsPlaying("AM_BoxClose"));
  EXPECT_TRUE(d->IsClosing());
  // Brackets the half-second wait: at 0.45 the dialog is still up and has not called back, and at
  // 0.51 both have happened. The extra second afterwards shows that the callback is not repeated.
  app.Advance(0.45);
  EXPECT_TRUE(d->IsShowing());
  EXPECT_EQ(closed, 0);
  app.Advance(0.06);
  EXPECT_FALSE(d->IsShowing());
  EXPECT_EQ(closed, 1);
  app.Advance(1);
  EXPECT_EQ(closed, 1);
}

// Showing a visible dialog again is a full showing, with its hook and sound, but the callbacks do
// not pile up: one close yields just b.
TEST_F(UIDialogTest, ShowingAgainCallsOnShowAgainAndReplacesTheCallback) {
  ProbeDialog* d = MakeDialog(true);
  std::string calls;
  d->Show(true, {[&] { calls += "a"; }});
  d->Show(true, {[&] { calls += "b"; }});
  EXPECT_EQ(d->shows, 2);
  EXPECT_EQ(Played("main_menu_slide_in-wav"), 2);
  d->OnClose();
  app.Advance(0.6);
  EXPECT_EQ(calls, "b");
  // The callback stays until the next Show with true replaces it.
  d->Show(true);
  // The Show before this passed no callback, which replaces b with an empty one. Closing must cope
  // with that and leave the text unchanged.
  d->OnClose();
  app.Advance(0.6);
  EXPECT_EQ(calls, "b");
}

// No time is advanced between closing and the checks, so hiding and calling back must both happen
// inside OnClose. The slide-out sound is still played.
TEST_F(UIDialogTest, WithoutAnimationPlayerCloseHidesAndCallsBackAtOnce) {
  ProbeDialog* d = MakeDialog(false);
  int closed = 0;
  d->Show(true, {[&] { ++closed; }});
  d->OnClose();
  EXPECT_FALSE(d->IsShowing());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Played("main_menu_slide_out-wav"), 1);
}

// Repeated closes find the dialog hidden and must neither call back nor play the sound again. The
// 100 marks the ignored callback: a wrong run would give 101, while a doubled close would give 2.
TEST_F(UIDialogTest, ClosingAHiddenDialogDoesNothing) {
  ProbeDialog* d = MakeDialog(false);
  int closed = 0;
  d->Show(true, {[&] { ++closed; }});
  d->OnClose();
  d->OnClose();
  d->Show(false, {[&] { closed += 100; }});  // false: the same as OnClose, callback ignored
  app.Advance(0.6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Played("main_menu_slide_out-wav"), 1);
}

// A result of 1 shows that closing through Show keeps the callback given when the dialog was
// opened; the one passed with false would have given 100.
TEST_F(UIDialogTest, ShowFalseClosesLikeOnClose) {
  ProbeDialog* d = MakeDialog(true);
  int closed = 0;
  d->Show(true, {[&] { ++closed; }});
  d->Show(false, {[&] { closed += 100; }});
  app.Advance(0.6);
  EXPECT_FALSE(d->IsShowing());
  EXPECT_EQ(closed, 1);
}

TEST_F(UIDialogTest, ShowDuringClosingStillEndsHiddenWithTheNewestCallback) {
  ProbeDialog* d = MakeDialog(true);
  std::string calls;
  d->Show(true, {[&] { calls += "a"; }});
  d->OnClose();
  app.Advance(0.2);
  d->Show(true, {[&] { calls += "b"; }});
  EXPECT_EQ(d->shows, 2);
  app.Advance(0.35);
  EXPECT_FALSE(d->IsShowing());
  EXPECT_EQ(calls, "b");
}

// The repeated closes come halfway through the wait. A second wait started at 0.25 would end at
// 0.75, before the test stops at 0.85, so a duplicate callback would be caught.
TEST_F(UIDialogTest, ASecondCloseWhileClosingCallsBackOnce) {
  ProbeDialog* d = MakeDialog(true);
  int closed = 0;
  d->Show(true, {[&] { ++closed; }});
  d->OnClose();
  app.Advance(0.25);
  d->OnClose();
  d->OnEscapeKeyDown();
  app.Advance(0.6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Played("main_menu_slide_out-wav"), 1);
}

// The callback must come after the hiding and after the closing state is cleared. Otherwise the
// dialog it reopens would be hidden again or still count as closing. The second round proves that
// the reopened dialog closes normally with its new callback.
TEST_F(UIDialogTest, ACloseCallbackMayOpenTheDialogAgain) {
  ProbeDialog* d = MakeDialog(true);
  int reopened = 0;
  d->Show(true, {[&] { d->Show(true, {[&] { ++reopened; }}); }});
  d->OnClose();
  app.Advance(0.6);
  EXPECT_TRUE(d->IsShowing());
  EXPECT_FALSE(d->IsClosing());
  d->OnClose();
  app.Advance(0.6);
  EXPECT_EQ(reopened, 1);
  EXPECT_FALSE(d->IsShowing());
}

// The closing clip animates these same children, so its last pose could remain on them. Clearing
// the opening clip's name ensures that the restored scale and alpha come from the dialog and not
// from an opening animation.
TEST_F(UIDialogTest, AClosedDialogShowsUpWholeTheNextTime) {
  ProbeDialog* d = MakeDialog(true);
  eng::GameObject* box = d->gameObject->Find("Box");
  d->Show(true);
  app.Advance(0.4);
  d->OnClose();
  app.Advance(0.6);
  d->openAniName.clear();  // even a template without an opening clip
  d->Show(true);
  app.Step();
  EXPECT_FLOAT_EQ(box->localScale.x, 1.f);
  EXPECT_FLOAT_EQ(box->GetComponent<ui::UIPanel>()->alpha, 1.f);
  EXPECT_FLOAT_EQ(d->gameObject->Find("Shade")->GetComponent<ui::UISprite>()->alpha, 1.f);
}

// With the parent inactive the dialog cannot be left waiting for its clip. It has an animator, yet
// hiding and calling back must be done before OnClose returns.
TEST_F(UIDialogTest, ADialogUnderAHiddenParentClosesAtOnce) {
  ProbeDialog* d = MakeDialog(true);
  int closed = 0;
  d->Show(true, {[&] { ++closed; }});
  root->SetActive(false);  // the whole screen hidden while the dialog is up
  d->OnClose();
  EXPECT_FALSE(d->IsShowing());
  EXPECT_EQ(closed, 1);
}

// The checks at 0.31 seconds fall after the configured 0.3 but before the usual 0.5, so they pass
// only if the wait was really read from the data. The clip has to be on the animator for the
// configured name to play.
TEST_F(UIDialogTest, ClipNameAndWaitComeFromTemplateData) {
  ProbeDialog* d = MakeDialog(true);
  d->GetComponent<eng::Animator>()->AddClip(app.engine().resources().LoadClip("AM_UI_TipBox_Close3"));
  d->Configure(eng::Json::parse(R"({"closeAniName":"AM_UI_TipBox_Close3","closeWait":0.3})"));
  int closed = 0;
  d->Show(true, {[&] { ++closed; }});
  d->OnClose();
  EXPECT_TRUE(d->ani->IsPlaying("AM_UI_TipBox_Close3"));
  app.Advance(0.31);
  EXPECT_EQ(closed, 1);
}

// Every closing clip the dialogs name exists and ends within its dialog's wait, so no dialog
// is cut off in the middle of its motion; opening clips exist beside them.
TEST_F(UIDialogTest, ShippedClipsExistAndFitTheirWaits) {
  // For closing clips the wait is the time after which the dialog is hidden. The opening clips
  // have no such limit, so they get a loose bound of one second.
  struct Case {
    const char* clip;
    float wait;
  } cases[] = {
      {"AM_BoxClose", 0.5f},         {"AM_TipBox_CL", 0.5f},    {"AM_UI_TipBox_Close2", 0.5f},
      {"AM_UI_TipBox_Close3", 0.3f}, {"AM_MsgBox_Close", 0.25f}, {"AM_BoxOpen", 1},
      {"AM_TipBox_OP", 1},           {"AM_UI_TipBox_Open2", 1},  {"AM_UI_TipBox_Open3", 1},
      {"AM_MsgBox_Open", 1},
  };
  for (const Case& c : cases) {
    auto clip = app.engine().resources().LoadClip(c.clip);
    // Stops the test on a missing clip, because the checks below dereference it.
    ASSERT_NE(clip, nullptr) << c.clip;
    EXPECT_GT(clip->length, 0) << c.clip;
    EXPECT_LE(clip->length, c.wait) << c.clip;
    // Tracks address children by name, so a clip aimed at anything but the two parts the templates
    // share would move nothing in them.
    for (const auto& t : clip->tracks) EXPECT_TRUE(t.path == "Shade" || t.path == "Box") << c.clip << " " << t.path;
  }
}

}  // namespace
