// Hit testing in drawing order, taps versus drags, drag steps in screen pixels, and the
// text table's fallbacks.
#include "tests/support/TestApp.h"

#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Localization.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

// Builds small widget trees under one UI root and checks which sprite a screen point hits and
// which press, tap and drag callbacks an object receives. The fixture holds the application and
// the root, MakeBox adds 100 x 100 sprites with colliders, and Recorder counts the pointer events
// sent to its object. Hit points are chosen in root units and turned into screen pixels by
// RootToScreen. The two text table tests load short CSV texts and check lookup, fallbacks and
// labels that follow the language.
struct Box {
  eng::GameObject* obj;
  ui::UISprite* sprite;
};

class UiFixture : public ::testing::Test {
 protected:
  // The application is built in the initialiser list because the body already needs its engine to
  // create the root.
  UiFixture() : app_({.width = 540, .height = 960, .loadArt = false}) {
    root_ = app_.engine().CreateObject("UIRoot");
    rootComp_ = root_->AddComponent<ui::UIRoot>();
  }
  // A negative panelDepth adds no panel, so the sprite is ordered within the panel of its parent.
  // The box is centred on pos, so it reaches 50 units to each side before any scaling.
  Box MakeBox(const char* name, eng::GameObject* parent, int panelDepth, int depth, eng::Vec2 pos) {
    auto* o = app_.engine().CreateObject(name, parent);
    if (panelDepth >= 0) o->AddComponent<ui::UIPanel>()->depth = panelDepth;
    auto* s = o->AddComponent<ui::UISprite>();
    s->width = 100;
    s->height = 100;
    s->depth = depth;
    s->collider = true;
    o->localPosition = {pos.x, pos.y};
    return {o, s};
  }
  test::TestApp app_;
  eng::GameObject* root_;
  ui::UIRoot* rootComp_;
};

TEST_F(UiFixture, HitTestPicksTheTopmostByPanelDepthThenWidgetDepth) {
  auto low = MakeBox("low", root_, 5, 50, {0, 0});
  auto high = MakeBox("high", root_, 10, 1, {20, 0});
  // This point lies in both boxes: low spans x from -50 to 50 and high from -30 to 70.
  eng::Vec2 centre = rootComp_->RootToScreen({10, 0});
  EXPECT_EQ(ui::HitTest(*rootComp_, centre), high.sprite);  // a deeper panel wins over a deeper widget
  high.obj->GetComponent<ui::UIPanel>()->depth = 1;
  EXPECT_EQ(ui::HitTest(*rootComp_, centre), low.sprite);
  // Within one panel the widget depth decides.
  auto* panel = app_.engine().CreateObject("panel", root_);
  // Depth 20 puts this panel above both earlier boxes, so only a and b compete until it is hidden.
  panel->AddComponent<ui::UIPanel>()->depth = 20;
  auto a = MakeBox("a", panel, -1, 3, {0, 0});
  auto b = MakeBox("b", panel, -1, 2, {0, 0});
  EXPECT_EQ(ui::HitTest(*rootComp_, centre), a.sprite);
  b.sprite->depth = 4;
  EXPECT_EQ(ui::HitTest(*rootComp_, centre), b.sprite);
  panel->SetActive(false);  // hidden screens catch nothing
  EXPECT_EQ(ui::HitTest(*rootComp_, centre), low.sprite);
  EXPECT_EQ(ui::HitTest(*rootComp_, rootComp_->RootToScreen({300, 300})), nullptr);
}

TEST_F(UiFixture, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
  auto box = MakeBox("box", root_, 1, 0, {100, 0});
  box.obj->localScale = {2, 0.5f};  // 200 wide, 50 tall
  // Scaled, the box spans x from 0 to 200 and y from -25 to 25: 190 is inside, and a height of 40
  // is outside although the unscaled box would contain it.
  EXPECT_EQ(ui::HitTest(*rootComp_, rootComp_->RootToScreen({190, 0})), box.sprite);
  EXPECT_EQ(ui::HitTest(*rootComp_, rootComp_->RootToScreen({100, 40})), nullptr);
  box.obj->localRotation = 90;  // now 50 wide, 200 tall
  // After the quarter turn the spans are x from 75 to 125 and y from -100 to 100, so the two
  // answers swap.
  EXPECT_EQ(ui::HitTest(*rootComp_, rootComp_->RootToScreen({100, 90})), box.sprite);
  EXPECT_EQ(ui::HitTest(*rootComp_, rootComp_->RootToScreen({190, 0})), nullptr);
}

// Attaches to an object as a component and receives its pointer events as a handler. The counters
// are not reset between gestures, so a test that makes several must expect running totals.
struct Recorder : eng::Component, ui::PointerHandler {
  int taps = 0, starts = 0, ends = 0, presses = 0, releases = 0;
  eng::Vec2 moved;
  int steps = 0;
  void OnPress(bool d) override { (d ? presses : releases)++; }
  void OnTap() override { ++taps; }
  void OnDragStart() override { ++starts; }
  void OnDrag(eng::Vec2 d) override {
    moved = moved + d;
    ++steps;
  }
  void OnDragEnd() override { ++ends; }
};

TEST_F(UiFixture, ASmallMoveIsATapAndALargerOneADragWithScreenPixelSteps) {
  auto box = MakeBox("box", root_, 1, 0, {0, 0});
  auto* rec = box.obj->AddComponent<Recorder>();
  eng::Vec2 c = rootComp_->RootToScreen({0, 0});

  app_.PointerDown(c);
  // The offsets 4 and 3 make a move 5 pixels long.
  app_.PointerMove({c.x + 4, c.y + 3});  // below the threshold
  app_.PointerUp({c.x + 4, c.y + 3});
  app_.Step();
  EXPECT_EQ(rec->taps, 1);
  EXPECT_EQ(rec->starts, 0);
  EXPECT_EQ(rec->presses, 1);
  EXPECT_EQ(rec->releases, 1);

  app_.DragAt(c, {c.x + 30, c.y - 60}, 6);
  // Still the one tap from the first gesture; the drag must not add another.
  EXPECT_EQ(rec->taps, 1);
  EXPECT_EQ(rec->starts, 1);
  EXPECT_EQ(rec->ends, 1);
  // The steps add up to the whole way, in screen pixels with y up.
  EXPECT_FLOAT_EQ(rec->moved.x, 30);
  // Pointer positions have y pointing down, so going to c.y - 60 is reported as +60.
  EXPECT_FLOAT_EQ(rec->moved.y, 60);
  EXPECT_GE(rec->steps, 5);
}

TEST_F(UiFixture, ReleasingOverAnotherObjectIsNoTap) {
  // The boxes span x from -250 to -150 and from 150 to 250, so press and release fall on different
  // objects.
  auto a = MakeBox("a", root_, 1, 0, {-200, 0});
  auto b = MakeBox("b", root_, 1, 0, {200, 0});
  auto* ra = a.obj->AddComponent<Recorder>();
  auto* rb = b.obj->AddComponent<Recorder>();
  ra->enabled = true;
  // Drags go to the pressed object; the one under the release gets nothing.
  app_.DragAt(app_.ScreenOf(a.obj), app_.ScreenOf(b.obj));
  EXPECT_EQ(ra->taps + rb->taps, 0);
  EXPECT_EQ(ra->ends, 1);
  EXPECT_EQ(rb->presses, 0);
}

TEST_F(UiFixture, ButtonsClickOnTapUnlessDisabled) {
  auto box = MakeBox("btn", root_, 1, 0, {0, 0});
  auto* button = box.obj->AddComponent<ui::UIButton>();
  int clicks = 0;
  button->onClick.push_back([&] { ++clicks; });
  app_.Tap(box.obj);
  EXPECT_EQ(clicks, 1);
  button->SetEnabled(false);
  app_.Tap(box.obj);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(box.sprite->color.r, 1.f);  // greyed
}

TEST(TextTable, ValuesFallBackToTheFirstLanguageThenToTheKey) {
  ui::Localization l;
  // The header row names the languages, the first being the default. The quoted row covers doubled
  // quotes, which become one, and commas inside quotes, which do not split the cell; its last cell
  // is empty.
  ASSERT_TRUE(l.LoadCsv("KEY,English,简体中文\n"
                        "language,English,简体中文\n"
                        "hello,Hello,你好\n"
                        "\"quote\",\"Say \"\"hi\"\", then, go\",\n"
                        "only_en,Only English,\n"));
  EXPECT_EQ(l.Languages(), (std::vector<std::string>{"English", "简体中文"}));
  EXPECT_EQ(l.Language(), "English");
  EXPECT_EQ(l.Get("quote"), "Say \"hi\", then, go");
  EXPECT_TRUE(l.SetLanguage("简体中文"));
  EXPECT_EQ(l.Get("hello"), "你好");
  // The Chinese cell is empty, which counts as no translation, so the English text is used.
  EXPECT_EQ(l.Get("only_en"), "Only English");
  EXPECT_EQ(l.Get("no_such_key"), "no_such_key");
  EXPECT_EQ(l.NativeName("简体中文"), "简体中文");
  EXPECT_FALSE(l.SetLanguage("Klingon"));
  // A refused language leaves the current one in place.
  EXPECT_EQ(l.Language(), "简体中文");
}

TEST(TextTable, LabelsWithAKeyFollowTheLanguage) {
  test::TestApp app({.loadArt = false});
  auto& l = ui::Localization::Main();
  ASSERT_TRUE(l.LoadCsv("KEY,English,Deutsch\nlanguage,English,Deutsch\nnew_game,New game,Neues Spiel\n"));
  l.SetLanguage("English");
  auto* label = app.engine().CreateObject("label")->AddComponent<ui::UILabel>();
  label->SetKey("new_game");
  EXPECT_EQ(label->text(), "New game");
  l.SetLanguage("Deutsch");
  // The key is not set again and no frame is stepped, so the label must show the new language at
  // once.
  EXPECT_EQ(label->text(), "Neues Spiel");
  // Main() is shared by the whole process, so the language is put back for tests that run later.
  l.SetLanguage("English");
}

}  // namespace
