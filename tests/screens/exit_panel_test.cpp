// Leaving the game as the player meets it: the cross-promotion panel's two pages and its leave
// button, the game-kind chooser's exit panel, and the host's sign-in answer.
#include "tests/game/loop_support.h"
#include "tests/records/win_support.h"

#include "game/GameControl_kd.h"
#include "screens/CurAds_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/cardTyoe.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

// Looks the panel up through the controller at each call and dereferences it unchecked, so
// OpenPanel, which asserts that the pointer is set, comes first in each test.
CurAds_kd& Panel(GameHarness& g) { return *g.ctrl().uiCurAds; }
// Searches the page first and the button inside it, which ties a tap to one page even if the other
// page has a child of the same name. A missing page or button gives null.
eng::GameObject* Button(GameHarness& g, const char* page, const char* name) {
  eng::GameObject* p = Panel(g).gameObject->FindDeep(page);
  return p ? p->FindDeep(name) : nullptr;
}

// Goes in through the bar's button as a player does, then lets 0.2 seconds pass before it checks
// that the panel and its parents are active.
void OpenPanel(GameHarness& g) {
  ASSERT_NE(g.ctrl().uiCurAds, nullptr);
  wintest::TapWidget(g, g.ctrl().uiBottom->AdsBtn->gameObject);
  loop::Wait(g, 0.2);
  ASSERT_TRUE(Panel(g).gameObject->activeInHierarchy());
}

TEST(CrossPromotion, TheBarOpensThePanelOnItsFirstPageAndItsAppsReportAsGame) {
  GameHarness g;
  ASSERT_TRUE(g.ctrl().uiBottom->AdsBtn->gameObject->activeInHierarchy()) << "the scene has a panel";
  OpenPanel(g);
  EXPECT_TRUE(loop::HostGot(g, "logEvent", {"互推", "空档", "game"}));
  EXPECT_TRUE(Panel(g).page1->activeSelf());
  EXPECT_FALSE(Panel(g).page2->activeSelf());
  // One tap on an app has to reach both analytics methods with the same three texts and ask the
  // host for the sibling app a single time.
  wintest::TapWidget(g, Button(g, "Ads_Panel1", "AppSpider"));
  EXPECT_TRUE(loop::HostGot(g, "logEvent", {"互推", "Game", "Spider"}));
  EXPECT_TRUE(loop::HostGot(g, "sendEvent", {"互推", "Game", "Spider"}));
  EXPECT_EQ(g.app().host().Count("openSiblingApp"), 1);
  wintest::TapWidget(g, Button(g, "Ads_Panel1", "CloseBtn"));
  EXPECT_FALSE(Panel(g).gameObject->activeInHierarchy());
}

TEST(CrossPromotion, TheSecondPageAsksToLeaveAndYesLeavesWithTheGameSaved) {
  GameHarness g;
  g.Tap(g.Card("10S"));
  g.WaitIdle();
  // Playing the ten of spades may already have stored the game. With the key removed, the text
  // found at the end must come from a save made after this point.
  g.app().store().DeleteKey("Stats_kd");
  OpenPanel(g);
  wintest::TapWidget(g, Button(g, "Ads_Panel1", "ExitPageBtn"));
  EXPECT_FALSE(Panel(g).page1->activeSelf());
  EXPECT_TRUE(Panel(g).page2->activeSelf());
  // An app tapped on the second page reports "Exit" as its middle text, where the first page
  // reports "Game".
  wintest::TapWidget(g, Button(g, "Ads_Panel2", "AppPyramid"));
  EXPECT_TRUE(loop::HostGot(g, "logEvent", {"互推", "Exit", "Pyramid"}));
  wintest::TapWidget(g, Button(g, "Ads_Panel2", "NoBtn"));
  EXPECT_FALSE(Panel(g).gameObject->activeInHierarchy());
  EXPECT_EQ(g.app().host().Count("quitSelf"), 0);
  // Opened from the bar again, it is back on its first page and reports as "Game".
  OpenPanel(g);
  EXPECT_TRUE(Panel(g).page1->activeSelf());
  // The panel was last closed from its second page, so a 1 here shows that opening it resets the
  // reported kind along with the page.
  EXPECT_EQ(g.ctrl().ads_type, 1);
  wintest::TapWidget(g, Button(g, "Ads_Panel1", "ExitPageBtn"));
  wintest::TapWidget(g, Button(g, "Ads_Panel2", "yesBtn"));
  EXPECT_EQ(g.app().host().Count("quitSelf"), 1);
  EXPECT_NE(g.app().store().GetString("Stats_kd"), "") << "the game in progress is kept";
}

TEST(CrossPromotion, BackClosesThePanelBeforeItLeavesTheGame) {
  GameHarness g;
  OpenPanel(g);
  // The one back press is used up by closing the panel, which is why no quit may reach the host.
  g.app().PressBack();
  g.Step();
  EXPECT_FALSE(Panel(g).gameObject->activeInHierarchy());
  EXPECT_EQ(g.app().host().Count("quitSelf"), 0);
}

// The chooser as a template would give it: four scene buttons and the exit panel.
cardTyoe* MakeChooser(GameHarness& g) {
  eng::GameObject* o = g.app().engine().CreateObject("Chooser");
  // The child names come from the chooser's own list, so a button renamed there is renamed here
  // too.
  for (const auto& sb : cardTyoe::SceneButtons()) o->CreateChild(sb.button)->AddComponent<ui::UIButton>();
  eng::GameObject* panel = o->CreateChild("exit_panel");
  panel->CreateChild("exit_yes")->AddComponent<ui::UIButton>();
  panel->CreateChild("exit_no")->AddComponent<ui::UIButton>();
  panel->SetActive(false);
  // The component is added last, when the buttons and the hidden panel it works with are already
  // in place.
  return o->AddComponent<cardTyoe>();
}

void Click(ui::UIButton* b) {
  ASSERT_NE(b, nullptr);
  // Runs a copy of the handler list, so a handler that adds or removes handlers can't invalidate
  // the loop.
  for (auto& f : std::vector<std::function<void()>>(b->onClick)) f();
}

TEST(GameKindChooser, BackTogglesItsExitPanelAndYesQuitsWithTheGameSaved) {
  GameHarness g;
  g.Tap(g.Card("10S"));
  g.WaitIdle();
  cardTyoe* c = MakeChooser(g);
  g.Step();
  // Three presses take the panel from hidden to open, hidden and open again, which leaves "no" an
  // open panel to close.
  g.app().Key(27);
  g.Step();
  ASSERT_TRUE(c->exit_panel->activeSelf());
  g.app().Key(27);
  g.Step();
  ASSERT_FALSE(c->exit_panel->activeSelf());
  g.app().Key(27);
  g.Step();
  Click(c->exit_no);
  EXPECT_FALSE(c->exit_panel->activeSelf());
  // (The game scene's own back key also answered above; what counts is the chooser's Yes.)
  g.app().store().DeleteKey("Stats_kd");
  // Taken right before Yes, so exactly one further quit is put down to that button and earlier
  // ones don't matter.
  const int quits = g.app().host().Count("quitSelf");
  Click(c->exit_yes);
  EXPECT_EQ(g.app().host().Count("quitSelf"), quits + 1);
  EXPECT_NE(g.app().store().GetString("Stats_kd"), "") << "quitting from the chooser keeps the game";
}

TEST(SignIn, TheHostsAnswerRunsTheStoredCallbackOnce) {
  GameHarness g;
  std::vector<std::string> answers;
  g.ctrl().onSignInCallback = Callback<std::string>([&](std::string r) { answers.push_back(r); });
  const std::string controller = g.ctrl().gameObject->name;
  g.app().engine().SendMessage(controller, "OnGameServicesSignInCallback", "ok");
  // The first answer has emptied the callback, so this second one finds nothing to run and "again"
  // stays out of the list.
  g.app().engine().SendMessage(controller, "OnGameServicesSignInCallback", "again");
  EXPECT_EQ(answers, std::vector<std::string>{"ok"});
  EXPECT_TRUE(g.ctrl().onSignInCallback.Empty());
}

}  // namespace
