// The game menu: new game and restart through the host's advertisement answer, restart only for
// a dealt game not yet won, the entries that close it, the shade and the back key.
#include "tests/records/win_support.h"

#include "records/TotalStats_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "services/AdSdk.h"
#include "table/CardAnchor_kd.h"
#include "table/CardSlot_kd.h"
#include "ui/Controls.h"
#include "ui/Widgets.h"

namespace {

using Answer = test::ScriptedHost::AdAnswer;

// Fetches the menu afresh from the controller, without a null check, so the tests need not hold a
// pointer across a new deal.
UIGameTipBox_kd& Menu(test::GameHarness& h) { return *h.ctrl().uiGameTipBox; }

// Turns the whole table into one comparable string. The bar after each slot marks its end, so a
// card that moves to the neighbouring slot changes the text even where the order of names stays
// the same.
std::string Table(const test::GameHarness& h) {
  std::string out;
  for (const CardSlot_kd* s : h.ctrl().allCardSlot) out += h.Names(s) + "|";
  return out;
}

// Opens the menu the way a player does, through the bar. A failed assertion in here ends just this
// helper, and the calling test goes on.
void OpenMenu(test::GameHarness& h) {
  UIBottom_kd& bar = *h.ctrl().uiBottom;
  // A card touch slides the bar away, so after a move it has to be brought back first. Tapping the
  // toggle while the bar is in view would hide it instead.
  if (!bar.menuShowing) {
    wintest::TapWidget(h, bar.uiUpDownBtn);
    wintest::Wait(h, 0.4);
  }
  wintest::TapWidget(h, bar.uiGameBtn->gameObject);
  wintest::Wait(h, 0.35);  // the opening clip
  ASSERT_TRUE(Menu(h).IsShowing());
}

// The player's first move of the deal: the card the hint points at.
void MakeAMove(test::GameHarness& h) {
  auto hinted = h.ctrl().FindSiteHint();
  // Falls back to the other kind of hint when there is no site hint. Finding neither is fatal,
  // since the tests that follow need a changed table.
  if (!hinted) hinted = h.ctrl().FindSmartMoveHint();
  ASSERT_TRUE(hinted);
  h.Tap(hinted->cards.front());
  h.WaitIdle();
}

// One way the host can respond to the request for an advertisement, including not responding.
struct AnswerCase {
  const char* name;
  Answer answer;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class MenuNewGame : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MenuNewGame, DealsOnceTheHostHasAnswered) {
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), GetParam().answer);
  MakeAMove(h);
  // Taken after the move, so it shows both that the table is left alone while the host decides and
  // that the later deal is a different one.
  const std::string table = Table(h);
  OpenMenu(h);
  wintest::TapWidget(h, Menu(h).uiNewGameBtn->gameObject);
  wintest::TapWidget(h, Menu(h).uiNewGameBtn->gameObject);  // a second tap while the host decides
  // Two taps, one request: the menu must ignore its button while an answer is pending. The event
  // counts at the end show that the action is not reported twice either.
  EXPECT_EQ(wintest::Calls(*host, "showFullScreen", {"AdsNum_kd", "OnNewGameBtn"}), 1);
  // Without an answer nothing may change for the first two seconds. Waiting the full timeout on
  // top of those two seconds carries the test past the limit, after which the new game must start
  // as if the host had answered.
  if (GetParam().answer == Answer::Never) {
    wintest::Wait(h, 2);
    EXPECT_TRUE(Menu(h).IsShowing()) << "the menu waits for the answer";
    EXPECT_EQ(Table(h), table);
    wintest::Wait(h, AdSdk::kAnswerTimeout);
  }
  ASSERT_TRUE(h.StepUntil([&] { return !Menu(h).IsShowing(); }, 60)) << "the menu closes";
  // The menu can be gone before the cards are down, so the table is compared only once the deal
  // has finished and everything is at rest.
  ASSERT_TRUE(h.WaitDealt());
  h.WaitIdle();
  EXPECT_NE(Table(h), table);
  // The move made earlier belongs to the old game, so the counter must have gone back to zero.
  EXPECT_EQ(Stats_kd::Instance()->moves, 0);
  EXPECT_EQ(wintest::Calls(*host, "logEvent", {"GameBtn_kd", "new", ""}), 1);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"GameBtn_kd", "new", ""}), 1);
}

INSTANTIATE_TEST_SUITE_P(GameMenu, MenuNewGame,
                         ::testing::Values(AnswerCase{"HostShowedAnAd", Answer::Yes},
                                           AnswerCase{"HostShowedNone", Answer::No},
                                           AnswerCase{"HostNeverAnswers", Answer::Never}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameMenu, RestartDealsTheSameTableAgainAfterTheAdvertisement) {
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  // Taken before the first move, because restart has to bring back exactly this deal. The
  // assertion after the move makes sure that there is a difference to undo.
  const std::string dealt = Table(h);
  MakeAMove(h);
  ASSERT_NE(Table(h), dealt);
  OpenMenu(h);
  ASSERT_TRUE(Menu(h).uiRestartBtn->isEnabled());
  wintest::TapWidget(h, Menu(h).uiRestartBtn->gameObject);
  // Restart asks under its own name, OnRestartGameBtn, while a new game uses OnNewGameBtn, so the
  // host can tell the two requests apart.
  EXPECT_EQ(wintest::Calls(*host, "showFullScreen", {"AdsNum_kd", "OnRestartGameBtn"}), 1);
  ASSERT_TRUE(h.StepUntil([&] { return !Menu(h).IsShowing(); }, 60));
  h.WaitIdle();
  EXPECT_EQ(Table(h), dealt);
  // The same cards are not enough: the move count has to begin again as well.
  EXPECT_EQ(Stats_kd::Instance()->moves, 0);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"GameBtn_kd", "restart", ""}), 1);
}

TEST(GameMenu, RestartIsDisabledOnceTheGameIsWon) {
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  // Keeps the 5000 scored below from being a record, so the win screen can be dismissed straight
  // away.
  TotalStats_kd::Instance()->SetGameStats(1, true, 9999, 10, 10);  // no record: no lock
  wintest::WinWith(h, 5000);
  wintest::TapWidget(h, h.ctrl().uiGameWin->uiConformBtn->gameObject);
  wintest::CloseWeeklyCrown(h);
  OpenMenu(h);
  EXPECT_FALSE(Menu(h).uiRestartBtn->isEnabled());
  // The disabled state has to be visible too, so the button's picture is checked along with its
  // flag.
  EXPECT_EQ(Menu(h).uiRestartBtn->GetComponent<ui::UISprite>()->spriteName(), "UI-Btn-Gray");
  wintest::TapWidget(h, Menu(h).uiRestartBtn->gameObject);
  // A few frames give a wrongly accepted tap time to show itself, either as a request to the host
  // or as a closing menu.
  h.Step(3);
  EXPECT_EQ(wintest::Calls(*host, "showFullScreen"), 0);
  EXPECT_TRUE(Menu(h).IsShowing());
  // A new game from the menu enables it again.
  wintest::TapWidget(h, Menu(h).uiNewGameBtn->gameObject);
  ASSERT_TRUE(h.StepUntil([&] { return !Menu(h).IsShowing(); }, 60));
  ASSERT_TRUE(h.WaitDealt());
  OpenMenu(h);
  // The ban belongs to the finished game and not to the button, so it must be lifted by the next
  // deal.
  EXPECT_TRUE(Menu(h).uiRestartBtn->isEnabled());
}

// Entries that close the menu, and what each reports.
struct EntryCase {
  const char* name;
  // A pointer to a member, because the case table is built before any harness or menu exists. The
  // test applies it to the live menu with the .* operator.
  ui::UIButton* UIGameTipBox_kd::*button;  // nullptr: the shade
  const char* action;                      // "GameBtn_kd" event; empty: none
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class MenuEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MenuEntry, ClosesTheMenuWithItsClipAndReports) {
  const EntryCase& c = GetParam();
  test::GameHarness h;
  test::ScriptedHost* host = test::ScriptedHost::Install(h.app().engine(), Answer::No);
  OpenMenu(h);
  // Counted before the tap, so that the check below measures this close alone, whatever was played
  // earlier.
  const int slideOut = h.SoundCount("main_menu_slide_out-wav");
  if (c.button) {
    wintest::TapWidget(h, (Menu(h).*c.button)->gameObject);
  } else {
    // The shade, above the menu's box.
    const eng::Vec3 box = Menu(h).uiNewGameBtn->gameObject->WorldPosition();
    // Aims 300 root units above the new game button, which lies outside the box and on the shade,
    // and converts the point to the screen coordinates that TapAt takes.
    h.app().TapAt(ui::UIRoot::Active()->RootToScreen({box.x, box.y + 300}));
  }
  EXPECT_TRUE(Menu(h).IsShowing()) << "still showing while it closes";
  EXPECT_EQ(h.SoundCount("main_menu_slide_out-wav"), slideOut + 1);
  wintest::Wait(h, 0.5);
  EXPECT_FALSE(Menu(h).IsShowing());
  // These entries close the menu without asking for an advertisement, unlike new game and restart.
  EXPECT_EQ(wintest::Calls(*host, "showFullScreen"), 0);
  // An empty action begins with the terminating zero and gives 0, any other text gives 1. For
  // Cancel, the score and the shade the checks below therefore demand that no event with an empty
  // action was sent.
  const int events = *c.action ? 1 : 0;
  EXPECT_EQ(wintest::Calls(*host, "logEvent", {"GameBtn_kd", c.action, ""}), events);
  EXPECT_EQ(wintest::Calls(*host, "sendEvent", {"GameBtn_kd", c.action, ""}), events);
}

// The action texts are compared exactly as sent, so Statics has to keep this spelling. The cases
// with an empty text close the menu without a GameBtn_kd event.
INSTANTIATE_TEST_SUITE_P(GameMenu, MenuEntry,
                         ::testing::Values(EntryCase{"Statistics", &UIGameTipBox_kd::uiStatsBtn, "Statics"},
                                           EntryCase{"Score", &UIGameTipBox_kd::uiScoreBtn, ""},
                                           EntryCase{"SevenDays", &UIGameTipBox_kd::uiDaily7Btn, "7day"},
                                           EntryCase{"Cancel", &UIGameTipBox_kd::uiCancelBtn, ""},
                                           EntryCase{"Shade", nullptr, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two further ways to close the menu: the back key, and the controller call behind the bar's
// button, which acts as a toggle.
TEST(GameMenu, TheBackKeyAndTheGameButtonToggleClose) {
  test::GameHarness h;
  OpenMenu(h);
  EXPECT_GE(h.SoundCount("main_menu_slide_in-wav"), 1);
  h.app().PressBack();
  wintest::Wait(h, 0.5);
  EXPECT_FALSE(Menu(h).IsShowing());
  // The bar's game action shows a hidden menu and hides a showing one.
  h.ctrl().ShowGameTipBox();
  // Showing takes effect within the call and is checked at once. Hiding through the second call
  // needs the wait, since the menu stays up while its closing clip plays.
  EXPECT_TRUE(Menu(h).IsShowing());
  h.ctrl().ShowGameTipBox();
  wintest::Wait(h, 0.5);
  EXPECT_FALSE(Menu(h).IsShowing());
}

}  // namespace
