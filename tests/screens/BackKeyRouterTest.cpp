// The back key through the real key path: the screen in front takes it in table order, or the game is left.
#include "screens/BackKeyRouter.h"
#include "screens/UIDialog.h"
#include "screens/UIMessageBoxNY.h"

#include "ui/Widgets.h"

#include "tests/support/TestApp.h"

#include "engine/Animation.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The options dialog closes an open chooser before itself.
class OptionsProbe : public UIDialog {
 public:
  // Both pointers start as null and are filled in by the fixture. The key handler tests them
  // before use, so a probe with no choosers attached simply closes itself.
  UIDialog* backdrop = nullptr;
  UIDialog* cardFront = nullptr;
  // Takes one step back per press: a showing backdrop gets the key first, then a showing card
  // front, and the dialog closes itself if neither is up. The else chain keeps one press from
  // closing two layers.
  void OnEscapeKeyDown() override {
    if (backdrop && backdrop->IsShowing()) backdrop->OnEscapeKeyDown();
    else if (cardFront && cardFront->IsShowing()) cardFront->OnEscapeKeyDown();
    else OnClose();
  }
};

class BackKeyRouterTest : public ::testing::Test {
 protected:
  // Builds the screens hidden and registers four of them with the router. The statistics and the
  // message box deliberately get no row, so the tests can show that a visible screen without one
  // does not hold the key.
  BackKeyRouterTest() {
    eng::GameObject* root = app.engine().CreateObject("UIRoot");
    root->AddComponent<ui::UIRoot>();
    calendar = Make<UIDialog>(root, "UIDaily_kd");
    options = Make<OptionsProbe>(root, "UIOption_kd");
    backdrop = Make<UIDialog>(root, "UIBackdrop_kd");
    cardFront = Make<UIDialog>(root, "UICardFront_kd");
    statistics = Make<UIDialog>(root, "UIStatistics_kd");
    options->backdrop = backdrop;
    options->cardFront = cardFront;
    gameWin = app.engine().CreateObject("UIGameWin_kd", root);
    gameWin->SetActive(false);
    gameMenu = app.engine().CreateObject("UIGameTipBox_kd", root);
    gameMenu->SetActive(false);
    messageBox = app.engine().resources().Instantiate("Prefabs/normal/UIMessageBoxNY", root)->GetComponent<UIMessageBoxNY>();

    // Rows join in any order; the table's order decides.
    router = app.engine().CreateObject("GameControl_kd")->AddComponent<BackKeyRouter>();
    // This row hides its own object, so the press after it finds the row inactive and moves on. It
    // is added first although its order puts it last.
    router->AddRow(
        BackKeyRouter::ORDER_GAME_MENU, "menu", [this] { return gameMenu->activeSelf(); },
        [this] { gameMenu->SetActive(false); });
    // The action here just counts and leaves the win object active. The row therefore goes on
    // taking presses until a test hides the object itself.
    router->AddRow(
        BackKeyRouter::ORDER_GAME_WIN, "win", [this] { return gameWin->activeSelf(); }, [this] { ++winBacks; });
    router->AddDialog(BackKeyRouter::ORDER_OPTION, "options", options);
    router->AddDialog(BackKeyRouter::ORDER_DAILY, "calendar", calendar);
    // Runs when no row takes a polled press. Counting it stands in for leaving the game, so a test
    // can press again afterwards.
    router->otherwise = [this] { ++exits; };
  }

  // A hidden dialog with the shipped closing clip.
  template <class T>
  T* Make(eng::GameObject* root, const char* name) {
    eng::GameObject* o = app.engine().CreateObject(name, root);
    // The object is switched off before the dialog component joins it, so each dialog begins a
    // test as not showing.
    o->SetActive(false);
    o->CreateChild("Shade")->AddComponent<ui::UISprite>();
    o->CreateChild("Box")->AddComponent<ui::UIPanel>();
    // With a clip to play, closing takes time instead of ending at once. The test that presses
    // twice during closing depends on that interval.
    o->AddComponent<eng::Animator>()->AddClip(app.engine().resources().LoadClip("AM_BoxClose"));
    return o->AddComponent<T>();
  }
  // Use this when a test wants the settled result of a press. Tests about the closing interval
  // call PressBack directly, because the 0.6 seconds here outlast the half-second closing wait.
  void Back() {
    app.PressBack();
    app.Advance(0.6);  // any closing has ended
  }

  // Declared first, so it exists before the constructor body creates objects through it and is
  // destroyed after the other members. The raw pointers below are borrowed from its engine and are
  // not deleted by the fixture.
  test::TestApp app;
  UIDialog *calendar, *backdrop, *cardFront, *statistics;
  OptionsProbe* options;
  eng::GameObject *gameWin, *gameMenu;
  UIMessageBoxNY* messageBox;
  BackKeyRouter* router;
  int winBacks = 0, exits = 0;
};

TEST_F(BackKeyRouterTest, RowsAreConsultedInTableOrder) {
  std::vector<std::string> names;
  // Rows went in as menu, win, options, calendar and must come out as calendar, options, win,
  // menu, so insertion order cannot pass this check.
  for (const auto& r : router->Rows()) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"calendar", "options", "win", "menu"}));
}

// Which screens are up when the key is pressed, and what takes it.
struct RouteCase {
  // Becomes the suffix of the generated test name, so it has to be unique within the suite and
  // made of letters, digits or underscores.
  const char* name;
  std::vector<const char*> showing;
  const char* takenBy;  // "" for leaving the game
};

class BackKeyRouteTest : public BackKeyRouterTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(BackKeyRouteTest, FrontScreenWithARowTakesTheKey) {
  const RouteCase& c = GetParam();
  // Copying into a std::string makes the comparisons below compare text. Comparing the char
  // pointers with literals would compare addresses.
  for (const std::string s : c.showing) {
    if (s == "calendar") calendar->Show(true);
    if (s == "options") options->Show(true);
    if (s == "statistics") statistics->Show(true);
    if (s == "win") gameWin->SetActive(true);
    if (s == "menu") gameMenu->SetActive(true);
    if (s == "messageBox") messageBox->Show(true, "Are you sure you want reset statistics?", {});
  }
  app.Step();
  // Asks the router directly instead of pressing the key, because the returned row name is what
  // the case checks. An empty name means that no row took it.
  EXPECT_EQ(router->OnEscapeKeyDown(), c.takenBy);
}

// The showing lists put the expected loser first in cases with two rows, so the order of showing
// cannot explain the result. With menu and statistics up, the menu answers because the statistics
// have no row.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyRouteTest,
    ::testing::Values(RouteCase{"Nothing", {}, ""}, RouteCase{"Statistics", {"statistics"}, ""},
                      RouteCase{"MessageBox", {"messageBox"}, ""},
                      RouteCase{"CalendarOverOptions", {"options", "calendar"}, "calendar"},
                      RouteCase{"OptionsOverMenu", {"menu", "options"}, "options"},
                      RouteCase{"WinScreenAndMenu", {"menu", "win"}, "win"},
                      RouteCase{"MenuUnderStatistics", {"menu", "statistics"}, "menu"},
                      RouteCase{"MenuOnly", {"menu"}, "menu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKeyRouterTest, WithNothingInFrontTheBackKeyLeavesTheGame) {
  Back();
  EXPECT_EQ(exits, 1);
  statistics->Show(true);
  Back();
  EXPECT_EQ(exits, 2);
  EXPECT_TRUE(statistics->IsShowing());  // the statistics do not take the key
}

// Three presses peel off three layers: the card front, then the options, then the game. The
// backdrop stays hidden, so the probe's first branch is skipped, and exits stays 0 until the third
// press.
TEST_F(BackKeyRouterTest, OptionsCloseTheirChooserFirstThenThemselves) {
  options->Show(true);
  cardFront->Show(true);
  Back();
  EXPECT_FALSE(cardFront->IsShowing());
  EXPECT_TRUE(options->IsShowing());
  Back();
  EXPECT_FALSE(options->IsShowing());
  EXPECT_EQ(exits, 0);
  Back();
  EXPECT_EQ(exits, 1);
}

// The win row precedes the menu row, so the first press counts a win and leaves the menu alone.
// Once the win object is hidden by hand, the next press reaches the menu and hides it.
TEST_F(BackKeyRouterTest, GameMenuIsHiddenAndTheWinScreenHandlesItsOwnKey) {
  gameMenu->SetActive(true);
  gameWin->SetActive(true);
  Back();
  EXPECT_EQ(winBacks, 1);
  EXPECT_TRUE(gameMenu->activeSelf());
  gameWin->SetActive(false);
  Back();
  EXPECT_FALSE(gameMenu->activeSelf());
  EXPECT_EQ(exits, 0);
}

// One press is spent on one row. The calendar closes and runs its callback, while the options,
// next in the table, stay up for a later press.
TEST_F(BackKeyRouterTest, CalendarClosesThenTheKeyGoesOnDownTheTable) {
  int closed = 0;
  calendar->Show(true, {[&] { ++closed; }});
  options->Show(true);
  Back();
  EXPECT_FALSE(calendar->IsShowing());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(options->IsShowing());
}

// The second press must be absorbed by the closing calendar: a second close would make closed 2,
// and falling through the table would make exits 1.
TEST_F(BackKeyRouterTest, APressWhileADialogClosesDoesNotCloseItTwice) {
  int closed = 0;
  calendar->Show(true, {[&] { ++closed; }});
  app.PressBack();
  app.PressBack();  // the calendar is still on screen, closing
  app.Advance(0.6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(exits, 0);
}

// The options were showing when destroyed, so a row that still counted them as present would take
// the key. The step after Destroy lets the engine finish the removal before the press.
TEST_F(BackKeyRouterTest, ADestroyedDialogNoLongerTakesTheKey) {
  options->Show(true);
  app.engine().Destroy(options->gameObject);
  app.Step();
  Back();
  EXPECT_EQ(exits, 1);
}

// With polling off, even the fallback must stay silent, although nothing is in front and a polled
// press would have counted an exit.
TEST_F(BackKeyRouterTest, ARouterThatDoesNotPollLeavesTheKeyToItsOwner) {
  router->pollBackKey = false;
  Back();
  EXPECT_EQ(exits, 0);
}

}  // namespace
