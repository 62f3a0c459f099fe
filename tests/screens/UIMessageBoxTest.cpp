// Message boxes through taps: answers, their order against the closing clip, the wait, and stray taps.
#include "screens/UIMessageBox.h"
#include "screens/UIMessageBoxNY.h"

#include "ui/Controls.h"
#include "ui/Widgets.h"

#include "tests/support/TestApp.h"

#include "engine/Animation.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds both box types over one button on the same root, so a tap can be followed to the box, to
// its shade or through to what lies behind.
class UIMessageBoxTest : public ::testing::Test {
 protected:
  UIMessageBoxTest() {
    root = app.engine().CreateObject("UIRoot");
    root->AddComponent<ui::UIRoot>();
    // A button of the table under the boxes, where a stray tap would land.
    behind = app.engine().CreateObject("Behind", root);
    // The sprite gives the button a size and a collider to be hit by. Its position is clear of the
    // boxes' own buttons, so a tap there meets either the shade or this button.
    auto* s = behind->AddComponent<ui::UISprite>();
    s->width = s->height = 400;
    s->collider = true;
    behind->AddComponent<ui::UIButton>()->onClick.push_back([this] { ++behindTaps; });
    behind->localPosition = {0, 400, 0};
    plain = Load<UIMessageBox>("Prefabs/normal/UIMessageBox");
    yesNo = Load<UIMessageBoxNY>("Prefabs/normal/UIMessageBoxNY");
  }

  template <class T>
  T* Load(const std::string& path) {
    eng::GameObject* o = app.engine().resources().Instantiate(path, root);
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // recorded and null is returned. The first test asserts that both pointers are set.
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Shows the box and lets its opening clip finish.
  void Ask(UIMessageBox* box, const std::string& text, Callback<bool> cb) {
    box->Show(true, text, std::move(cb));
    app.Advance(0.3);
  }
  // Looks up a direct child of Box by name, such as Box/Confirm, within the given box. Both
  // templates use the same names, so the tests can treat them alike.
  eng::GameObject* Button(UIMessageBox* box, const char* name) { return box->gameObject->Find(std::string("Box/") + name); }
  std::string LabelOf(UIMessageBox* box, const char* path) {
    return box->gameObject->Find(path)->GetComponent<ui::UILabel>()->text();
  }

  test::TestApp app;
  eng::GameObject* root = nullptr;
  eng::GameObject* behind = nullptr;
  int behindTaps = 0;
  // Both pointers are borrowed from the instantiated templates, and the same instance serves a
  // whole test, including repeated questions.
  UIMessageBox* plain = nullptr;
  UIMessageBoxNY* yesNo = nullptr;
};

TEST_F(UIMessageBoxTest, TemplatesStartHiddenWithTheirWidgetsAndTexts) {
  ASSERT_TRUE(plain && yesNo);
  EXPECT_FALSE(plain->IsVisible());
  EXPECT_FALSE(yesNo->IsVisible());
  EXPECT_FALSE(yesNo->isShowing);
  // The texts are set by showing, while the button labels come from the template: Confirm and
  // Cancel on one box, Yes and No on the other.
  Ask(plain, "Saved.", {});
  Ask(yesNo, "Are you sure you want reset statistics?", {});
  EXPECT_EQ(LabelOf(plain, "Box/Text"), "Saved.");
  EXPECT_EQ(LabelOf(yesNo, "Box/Text"), "Are you sure you want reset statistics?");
  EXPECT_EQ(LabelOf(plain, "Box/Confirm/Label"), "Confirm");
  EXPECT_EQ(LabelOf(plain, "Box/Cancel/Label"), "Cancel");
  EXPECT_EQ(LabelOf(yesNo, "Box/Confirm/Label"), "Yes");
  EXPECT_EQ(LabelOf(yesNo, "Box/Cancel/Label"), "No");
  EXPECT_EQ(yesNo->aniOpenName, "AM_MsgBox_Open");
  EXPECT_EQ(yesNo->aniCloseName, "AM_MsgBox_Close");
}

// Both answers run on the same instance, so the second pass also proves that a box that has closed
// can ask again.
TEST_F(UIMessageBoxTest, TapsAnswerBeforeTheClosingClipAndTheBoxHidesAQuarterSecondLater) {
  for (bool yes : {true, false}) {
    std::vector<bool> answers;
    // Starts as true so that the later check fails if the callback did not run. It turns false
    // just when the answer arrives before the closing clip has started.
    bool closingClipAtAnswer = true;
    Ask(yesNo, "Are you sure?", {[&](bool a) {
          answers.push_back(a);
          closingClipAtAnswer = yesNo->animation->IsPlaying("AM_MsgBox_Close");
        }});
    EXPECT_TRUE(yesNo->isShowing);
    app.Tap(Button(yesNo, yes ? "Confirm" : "Cancel"));
    ASSERT_EQ(answers, std::vector<bool>{yes});
    EXPECT_FALSE(closingClipAtAnswer);
    EXPECT_TRUE(yesNo->animation->IsPlaying("AM_MsgBox_Close"));
    EXPECT_TRUE(yesNo->isShowing);
    // At 0.2 seconds the box is still within its 0.25 second wait, and at 0.26 it is past it.
    // isShowing stays true through the wait and drops together with visibility.
    app.Advance(0.2);
    EXPECT_TRUE(yesNo->IsVisible());
    app.Advance(0.06);
    EXPECT_FALSE(yesNo->IsVisible());
    EXPECT_FALSE(yesNo->isShowing);
  }
}

// The box remains visible while it closes, so the later taps still land on its buttons. The first
// answer must lock out both a repeat and a contradicting Cancel.
TEST_F(UIMessageBoxTest, QuickDoubleTapAnswersOnce) {
  int answers = 0;
  Ask(plain, "Start a new game?", {[&](bool) { ++answers; }});
  app.Tap(Button(plain, "Confirm"));
  app.Tap(Button(plain, "Confirm"));
  app.Tap(Button(plain, "Cancel"));
  app.Advance(0.3);
  EXPECT_EQ(answers, 1);
}

// The same tap is made twice at the same spot. With the box up it neither reaches the button
// behind nor counts as an answer; with the box hidden it gets through.
TEST_F(UIMessageBoxTest, TheShadeKeepsTapsFromTheTableBehind) {
  int answers = 0;
  Ask(plain, "Hello", {[&](bool) { ++answers; }});
  app.Tap(behind);
  EXPECT_EQ(behindTaps, 0);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(plain->IsVisible());
  app.Tap(Button(plain, "Cancel"));
  app.Advance(0.3);
  app.Tap(behind);
  EXPECT_EQ(behindTaps, 1);
}

TEST_F(UIMessageBoxTest, ButtonsAnswerOnlyThroughTheBox) {
  int stray = 0, answers = 0;
  yesNo->Show(true, "?", {[&](bool) { ++answers; }});
  // Even a listener added between Show and the first frame must be dropped, so code that wants the
  // answer has to use the callback passed to Show.
  yesNo->uiConfirm->onClick.push_back([&] { ++stray; });  // bound before the box's first frame
  app.Advance(0.3);
  app.Tap(Button(yesNo, "Confirm"));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(stray, 0);
}

TEST_F(UIMessageBoxTest, EmptyCallbackStillCloses) {
  Ask(plain, "Thanks for your rating.", {});
  app.Tap(Button(plain, "Confirm"));
  app.Advance(0.3);
  EXPECT_FALSE(plain->IsVisible());
}

// Closing from code is not an answer, so neither the pending callback nor the one passed with
// false may run. A wrong call of the latter would show as 100.
TEST_F(UIMessageBoxTest, ShowFalseClosesWithoutAnswering) {
  int answers = 0;
  Ask(yesNo, "?", {[&](bool) { ++answers; }});
  yesNo->Show(false, "", {[&](bool) { answers += 100; }});
  EXPECT_TRUE(yesNo->animation->IsPlaying("AM_MsgBox_Close"));
  app.Advance(0.3);
  EXPECT_FALSE(yesNo->IsVisible());
  EXPECT_EQ(answers, 0);
  yesNo->Show(false, "", {});  // hidden already: nothing to close
  app.Step();
  EXPECT_FALSE(yesNo->IsVisible());
}

// The question is asked while the first answer is still being delivered, before any closing
// starts. The box must then skip the close that would normally follow, and half a second is twice
// the wait in which it would have hidden.
TEST_F(UIMessageBoxTest, AFollowUpQuestionAskedFromTheAnswerStaysOnScreen) {
  std::string log;
  Ask(yesNo, "First?", {[&](bool a) {
        log += a ? "Y" : "N";
        yesNo->Show(true, "Second?", {[&](bool b) { log += b ? "y" : "n"; }});
      }});
  app.Tap(Button(yesNo, "Confirm"));
  app.Advance(0.5);
  EXPECT_TRUE(yesNo->IsVisible());
  EXPECT_TRUE(yesNo->isShowing);
  EXPECT_EQ(LabelOf(yesNo, "Box/Text"), "Second?");
  app.Tap(Button(yesNo, "Cancel"));
  app.Advance(0.3);
  // Upper case marks the first answer and lower case the second, so Yn proves that each tap
  // reached its own question once.
  EXPECT_EQ(log, "Yn");
  EXPECT_FALSE(yesNo->IsVisible());
}

// Here the closing is already running when the new question comes, and it has to be called off.
// After 0.4 seconds the old 0.25 second wait would have hidden the box. This differs from
// UIDialog, where such a close still completes.
TEST_F(UIMessageBoxTest, ANewQuestionDuringClosingIsShownAndAnswerable) {
  std::string log;
  Ask(plain, "One", {[&](bool) { log += "1"; }});
  app.Tap(Button(plain, "Confirm"));
  plain->Show(true, "Two", {[&](bool) { log += "2"; }});
  app.Advance(0.4);
  EXPECT_TRUE(plain->IsVisible());
  app.Tap(Button(plain, "Confirm"));
  EXPECT_EQ(log, "12");
}

}  // namespace
