// The bottom bar: sliding away for the host's banner and back, its buttons and their reports,
// the attention mark, the flashing highlight after a win, the cross-promotion button.
#include "tests/records/win_support.h"

#include "game/UIHint_kd.h"
#include "records/TotalStats_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "table/CardAnchor_kd.h"
#include "ui/Controls.h"

#include "engine/Animation.h"

namespace {

using Answer = test::ScriptedHost::AdAnswer;

// Reads the controller's pointer on each call and dereferences it without a check, so it needs a
// harness whose bar has been set up.
UIBottom_kd& Bar(test::GameHarness& h) { return *h.ctrl().uiBottom; }

// The bar's own offset from its resting place (0 in view, below the screen's edge when away).
float SlideY(test::GameHarness& h) { return Bar(h).uiTween->gameObject->localPosition.y; }

// Keeps the names of the host calls that contain Banner, in call order and without arguments, so a
// test can compare the whole sequence or just its last step.
std::vector<std::string> BannerCalls(const eng::RecordingHost& host) {
  std::vector<std::string> out;
  for (const auto& [m, a] : host.calls)
    if (m.find("Banner") != std::string::npos) out.push_back(m);
  return out;
}

TEST(BottomBar, ACardTouchSlidesItAwayForTheBannerOnceAndTheSlideButtonOrBackgroundTogglesIt) {
  test::GameHarness h;
  // Installed before the first tap so that the banner calls and reports below are all recorded.
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  ASSERT_TRUE(Bar(h).menuShowing);
  EXPECT_FLOAT_EQ(SlideY(h), 0);

  h.Tap(h.Column(0)->GetTopCard());
  EXPECT_FALSE(Bar(h).menuShowing);
  EXPECT_EQ(BannerCalls(*host), (std::vector<std::string>{"showBanner", "visibilityBanner"}));
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game", "ShowTab", "hide"}), 0) << "a card's touch reports nothing";
  wintest::Wait(h, 0.4);
  // The bar's state flips at the tap, but its offset changes over time. The position is therefore
  // read after 0.4 seconds, while menuShowing is checked at once.
  EXPECT_LT(SlideY(h), -120) << "the bar is out of view";
  h.WaitIdle();
  h.DragBy(h.Column(1)->GetTopCard(), {0, 30});  // a drag start asks too: nothing more happens
  h.Tap(h.Column(2)->GetTopCard());
  // The drag and the tap both ask for the bar to go away while it is already gone, so the two
  // calls from the first touch must remain the only ones.
  EXPECT_EQ(BannerCalls(*host).size(), 2u);

  wintest::TapWidget(h, Bar(h).uiUpDownBtn);
  EXPECT_TRUE(Bar(h).menuShowing);
  EXPECT_EQ(BannerCalls(*host).back(), "hideBanner");
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game", "ShowTab", "show"}), 1);
  wintest::Wait(h, 0.4);
  EXPECT_FLOAT_EQ(SlideY(h), 0);

  // The bar's background, beside the buttons, toggles it as well.
  const eng::Vec3 bar = Bar(h).uiBackGroundGo->WorldPosition();
  // The offset of 300 is in the root's units and is converted because TapAt takes screen
  // coordinates. It moves the tap off the buttons and onto the bare background.
  const eng::Vec2 beside = ui::UIRoot::Active()->RootToScreen({bar.x + 300, bar.y});
  h.app().TapAt(beside);
  EXPECT_FALSE(Bar(h).menuShowing);
  // The bar has now gone away twice but reported hide once, because the touch on a card is silent
  // and just the player's own toggle is reported.
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game", "ShowTab", "hide"}), 1);
  EXPECT_EQ(BannerCalls(*host), (std::vector<std::string>{"showBanner", "visibilityBanner", "hideBanner",
                                                            "showBanner", "visibilityBanner"}));
}

// One kind of game and the mission text that its reports must carry.
struct MissionCase {
  const char* name;
  bool daily;
  // The daily text is the word daily followed by month, day and year without padding, so the date
  // {2024, 3, 1} gives daily3/1/2024.
  std::string mission;
  // Lets GoogleTest print the case by name in failure messages instead of dumping the bytes of the
  // struct.
  friend void PrintTo(const MissionCase& c, std::ostream* os) { *os << c.name; }
};

class BarHintAndUndo : public ::testing::TestWithParam<MissionCase> {};

TEST_P(BarHintAndUndo, ActAndReportTheGamesMission) {
  const MissionCase& c = GetParam();
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  // Switches an already dealt game to daily by setting its type and date. The reports read these
  // fields, so no separate daily deal is needed.
  if (c.daily) {
    h.ctrl().gameType = GameControl_kd::GameType::daily;
    h.ctrl().gameDateTime = {2024, 3, 1};
  }
  wintest::TapWidget(h, Bar(h).uiHintBtn->gameObject);
  EXPECT_TRUE(h.ctrl().uiHint->IsShowing()) << "the first deal has moves to hint";
  // One press makes three reports: the same button event through logEvent and sendEvent, and a
  // further sendEvent that carries the mission. Undo below follows the same pattern.
  EXPECT_EQ(wintest::Calls(*host, "logEvent", {"Game_kd", "Button", "ShowHint"}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game_kd", "Button", "ShowHint"}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game", "Hint", c.mission}), 1);
  // The table counts as auto-playing while the hint glides, so the card tap further down has to
  // wait for it to end.
  ASSERT_TRUE(h.StepUntil([&] { return !h.ctrl().autoPlaying; }, 300)) << "the hint's glide keeps the table";
  h.WaitIdle();

  // A move (the hinted card), then undo from the bar, brought back into view first: the move
  // slid it away.
  auto hinted = h.ctrl().FindSiteHint();
  // The second kind of hint is asked for when the first finds nothing, and the assertion after it
  // stops the test if there is no move at all.
  if (!hinted) hinted = h.ctrl().FindSmartMoveHint();
  ASSERT_TRUE(hinted);
  CardBase_kd* card = hinted->cards.front();
  // Remembered before the tap, because the move changes the card's slot and undo is judged by the
  // return to this one.
  CardSlot_kd* from = card->slot;
  h.Tap(card);
  h.WaitIdle();
  // Fatal on purpose: if the card had stayed put, the comparison after undo would succeed without
  // undo having done anything.
  ASSERT_NE(card->slot, from) << "the hinted card should have moved";
  wintest::TapWidget(h, Bar(h).uiUpDownBtn);
  // The undo button has to finish sliding into view before it can be tapped at its resting place.
  wintest::Wait(h, 0.4);
  wintest::TapWidget(h, Bar(h).uiUndoBtn->gameObject);
  h.WaitIdle();
  EXPECT_EQ(card->slot, from);
  EXPECT_EQ(wintest::Calls(*host, "logEvent", {"Game_kd", "Button", "ShowUndo"}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game_kd", "Button", "ShowUndo"}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game", "Undo", c.mission}), 1);
}

INSTANTIATE_TEST_SUITE_P(Bar, BarHintAndUndo,
                         ::testing::Values(MissionCase{"NormalGame", false, "normal"},
                                           MissionCase{"DailyGameOfTheFirstOfMarch", true, "daily3/1/2024"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BottomBar, TheOptionsButtonClearsItsAttentionMarkAndReports) {
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  // Raises the mark directly, so the test needs no rating first, and the assertion below confirms
  // that there is something to clear.
  Bar(h).ShowOptionTips(true);  // as after a rating
  ASSERT_TRUE(Bar(h).uiOptionTipGo->activeInHierarchy());
  wintest::TapWidget(h, Bar(h).uiOptionBtn->gameObject);
  EXPECT_FALSE(Bar(h).uiOptionTipGo->activeInHierarchy());
  EXPECT_EQ(wintest::Calls(*host, "logEvent", {"Game_kd", "Button", "ShowOptions"}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game_kd", "Button", "ShowOptions"}), 1);
}

TEST(BottomBar, AfterAWinTheGameButtonFlashesInViewUntilTheMenuOpens) {
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  // Stored before the win so that the 5000 of this game stays below the 9999 already held and sets
  // no record, which would lock the screen.
  TotalStats_kd::Instance()->SetGameStats(1, true, 9999, 10, 10);  // no record: no lock
  wintest::WinWith(h, 5000);  // the winning tap slid the bar away
  EXPECT_TRUE(Bar(h).IsFlashing());
  EXPECT_TRUE(Bar(h).menuShowing) << "the flashing button is brought into view";
  EXPECT_EQ(BannerCalls(*host).back(), "hideBanner");
  // The win screen and the weekly crown lie in front of the bar and must be closed before its
  // button can be reached. The flashing has to survive both.
  wintest::TapWidget(h, h.ctrl().uiGameWin->uiConformBtn->gameObject);
  wintest::Wait(h, 0.4);
  wintest::CloseWeeklyCrown(h);
  EXPECT_TRUE(Bar(h).IsFlashing());
  // Opening the menu ends the flashing. The tap is reported like any other press of the game
  // button, once through each of the two channels.
  wintest::TapWidget(h, Bar(h).uiGameBtn->gameObject);
  EXPECT_FALSE(Bar(h).IsFlashing());
  EXPECT_TRUE(h.ctrl().uiGameTipBox->IsShowing());
  EXPECT_EQ(wintest::Calls(*host, "logEvent", {"Game_kd", "Button", "play"}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"Game_kd", "Button", "play"}), 1);
}

TEST(BottomBar, FindsTheCrossPromotionPanelAndShowsItsButton) {
  test::GameHarness h;
  // Fatal because the last check dereferences the button, whereas a missing panel is merely
  // recorded.
  ASSERT_NE(Bar(h).AdsBtn, nullptr);
  EXPECT_NE(Bar(h).Ads_Panel, nullptr);
  EXPECT_NE(Bar(h).Ads_Panel1, nullptr);
  EXPECT_NE(Bar(h).Ads_Panel2, nullptr);
  EXPECT_TRUE(Bar(h).AdsBtn->gameObject->activeInHierarchy());
}

}  // namespace
