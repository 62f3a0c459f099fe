// The daily challenge as a player meets it: the calendar from the bar, today's deal played to a
// crown by the solver, the notice over a dealt table, paging, damaged records, a game won
// after midnight and the crown landing on its own day.
#include "tests/game/loop_support.h"
#include "tests/records/win_support.h"

#include "app/AttachToGame.h"
#include "app/Script.h"
#include "daily/DataDaily_kd.h"
#include "daily/UIDailyNotice_kd.h"
#include "daily/UIDaily_kd.h"
#include "daily/UIDate.h"
#include "records/ScoreStats_kd.h"
#include "screens/UIBottom_kd.h"
#include "services/GameSetting_kd.h"
#include "table/CardSlot_kd.h"
#include "ui/Controls.h"

namespace {

// Each test starts a fresh harness on a chosen date, drives the game by script, tap or direct
// call, and then reads the panels and the stored records. Calendar relies on the controller's
// panel being a UIDaily_kd, so it needs a built controller. On fixes the starting date, and a test
// that needs another day moves the app's clock afterwards. Scores pass from a won game into
// DataDaily_kd, and the calendar's cells and crowns must agree with them. ShownDays and Days give
// the actual and the expected month as plain lists.
UIDaily_kd& Calendar(test::GameHarness& h) { return *dynamic_cast<UIDaily_kd*>(h.ctrl().uiDaily30); }

bool RunScript(test::GameHarness& h, const std::string& text, int maxFrames = 600) {
  return loop::RunScript(h, text, maxFrames);
}

// The days the calendar shows, in cell order.
std::vector<int> ShownDays(UIDaily_kd& cal) {
  std::vector<int> out;
  // Cells outside the month stay in dateList but are inactive, so they are skipped; comparing the
  // result with Days(31) catches a stray, missing or misplaced day at once.
  for (UIDate* c : cal.dateList)
    if (c->gameObject->activeSelf()) out.push_back(c->day);
  return out;
}

// The expected list for a month of n days, 1 up to and including n; it is empty for n below 1.
std::vector<int> Days(int n) {
  std::vector<int> out;
  for (int d = 1; d <= n; ++d) out.push_back(d);
  return out;
}

// The hour defaults to mid-morning, well away from midnight, so only the midnight test passes its
// own.
test::GameOptions On(eng::CivilDate d, int hour = 10) {
  test::GameOptions o;
  o.date = d;
  o.hour = hour;
  return o;
}

TEST(DailyChallenge, TodaysDealFromTheCalendarPlayedToTheEndBooksTodaysCrown) {
  test::GameHarness h(On({2027, 1, 31}));
  test::ScriptedHost::Install(h.app().engine());  // the host answers the advertisement request
  AttachToGame(h.app().engine());
  ASSERT_TRUE(RunScript(h, "tap uiRankBtn\nwait 40\n"));
  UIDaily_kd& cal = Calendar(h);
  ASSERT_TRUE(cal.IsShowing());
  EXPECT_EQ(ShownDays(cal), Days(31)) << "January 2027 starts on a Friday: the 31st needs the sixth row";
  // Opening the calendar selects today without a tap. This is an ASSERT because the next check
  // dereferences the cell.
  ASSERT_NE(cal.selectedDate, nullptr);
  EXPECT_EQ(cal.selectedDate->Date(), (eng::CivilDate{2027, 1, 31}));
  EXPECT_EQ(cal.uiDayTitle->text(), "January 31");

  ASSERT_TRUE(RunScript(h, "tap uiPlayButton\nwait 90\nkey d\n"));
  EXPECT_EQ(h.ctrl().gameType, GameControl_kd::GameType::daily);
  EXPECT_EQ(h.ctrl().gameDateTime, (eng::CivilDate{2027, 1, 31}));
  // Stops at the first frame that shows the win panel and gives up after 60 * 600 = 36000 steps,
  // so a deal left unfinished fails instead of hanging.
  ASSERT_TRUE(h.StepUntil([&] { return h.ctrl().uiGameWin->IsShowing(); }, 60 * 600)) << "the solver did not win";
  DataDaily_kd& daily = *DataDaily_kd::Instance();
  EXPECT_TRUE(daily.Solved(2027, 1, 31));
  EXPECT_EQ(daily.allTimeCrown(), 1);
  EXPECT_EQ(h.app().store().GetString("allTimeCrown_kd"), "1");
  EXPECT_FALSE(h.ctrl().uiBottom->uiDailyTipGo->activeSelf()) << "today solved: the bar's daily mark goes";

  // Confirming the win lands the crown on today over a hidden table; closing shows the table.
  ASSERT_EQ(wintest::Win(h).crownStep.kind, UIGameWin_kd::CrownStep::Kind::monthly);
  wintest::Wait(h, 1.2);
  wintest::TapWidget(h, wintest::Win(h).uiConformBtn->gameObject);
  EXPECT_TRUE(cal.IsShowing());
  EXPECT_TRUE(cal.PlayingCrown());
  EXPECT_FALSE(h.ctrl().uiTableGo->activeSelf());
  // The wait is the banner's time plus the crown's plus 0.2 s to spare, so the cell's crown is
  // read only after both have played.
  wintest::Wait(h, UIDaily_kd::BANNER_SECONDS + UIDaily_kd::CROWN_SECONDS + 0.2);
  // Rows start on Sunday. 1 January 2027 is a Friday, cell 5, so day d sits in cell d + 4 and the
  // 31st in cell 35, the first of the sixth row.
  UIDate* today = cal.dateList[35];
  EXPECT_TRUE(today->uiIconPlatinumCrown->activeSelf()) << "the month's only crown is its best";
  EXPECT_EQ(cal.uiAllWinTimes->text(), "1");
  wintest::TapWidget(h, cal.uiCloseButton->gameObject);
  wintest::Wait(h, 0.6);
  EXPECT_FALSE(cal.IsShowing());
  EXPECT_TRUE(h.ctrl().uiTableGo->activeSelf());
}

// Goes from January to December and back. The year must turn with the month, and the return must
// select today again instead of keeping the day tapped in December.
TEST(DailyChallenge, PagingGoesBackOneMonthOnlyAndPlayStartsTheDayThePanelShows) {
  test::GameHarness h(On({2027, 1, 31}));
  h.ctrl().ShowUIDaily();
  wintest::Wait(h, 0.4);
  UIDaily_kd& cal = Calendar(h);
  EXPECT_FALSE(cal.uiPageButtonNext->gameObject->activeSelf()) << "no paging past this month";
  wintest::TapWidget(h, cal.uiPageButtonPrv->gameObject);
  EXPECT_EQ(cal.showingMonth, 12);
  EXPECT_EQ(cal.showingYear, 2026);
  EXPECT_FALSE(cal.uiPageButtonPrv->gameObject->activeSelf()) << "the first month of the calendar";
  EXPECT_EQ(ShownDays(cal), Days(31));
  // A day of December chosen, then back to January: the panel follows the month shown.
  wintest::TapWidget(h, cal.dateList[3]->gameObject);  // 1 December 2026 is a Tuesday
  // Tuesday is cell 2 and holds the 1st, so cell 3 is the 2nd.
  EXPECT_EQ(cal.selectedDate->Date(), (eng::CivilDate{2026, 12, 2}));
  wintest::TapWidget(h, cal.uiPageButtonNext->gameObject);
  ASSERT_NE(cal.selectedDate, nullptr);
  EXPECT_EQ(cal.selectedDate->Date(), (eng::CivilDate{2027, 1, 31}));
  EXPECT_TRUE(cal.selectedDate->uiTodayIcon->activeSelf());
  // Counts the today marks over the whole grid, since a mark left behind by the page shown before
  // would escape a check of the selected cell alone.
  int marked = 0;
  for (UIDate* c : cal.dateList) marked += c->uiTodayIcon->activeSelf();
  EXPECT_EQ(marked, 1);
  // A later day of this month takes no tap.
  h.app().clock().SetLocal({2027, 1, 20}, 10);
  // Calls the handler directly, as the next button is hidden on today's month. The expected
  // selection moves from the 31st to the 20th, the new today, and the tap on cell 30, day 30 - 4 =
  // 26, must leave it there.
  cal.OnNextBtn();
  wintest::TapWidget(h, cal.dateList[30]->gameObject);  // the 26th
  EXPECT_EQ(cal.selectedDate->Date(), (eng::CivilDate{2027, 1, 20}));
}

// The clock changes between closing and reopening, so the second opening has to take its month
// from the clock and not from the page last shown. The score is recorded before the calendar first
// opens and must outlive both openings.
TEST(DailyChallenge, TheClockPutBackADayShowsTodaysMonthAndLosesNothing) {
  test::GameHarness h(On({2027, 2, 1}));
  DataDaily_kd::Instance()->SetTodayScore(2027, 1, 31, 700);
  h.ctrl().ShowUIDaily();
  wintest::Wait(h, 0.4);
  UIDaily_kd& cal = Calendar(h);
  EXPECT_EQ(cal.showingMonth, 2);
  cal.OnClose();
  wintest::Wait(h, 0.6);
  h.app().clock().SetLocal({2027, 1, 31}, 10);
  h.ctrl().ShowUIDaily();
  wintest::Wait(h, 0.4);
  EXPECT_EQ(cal.showingMonth, 1) << "February lies after today now";
  EXPECT_TRUE(cal.dateList[35]->uiIconPlatinumCrown->activeSelf());
  EXPECT_EQ(DataDaily_kd::Instance()->GetScore(2027, 1, 31), 700);
}

TEST(DailyChallenge, AMonthRecordThatDoesNotReadIsShownFreshAndRewritten) {
  test::GameOptions o = On({2027, 1, 31});
  // A JSON array cut off in the middle, under the key of January 2027. The harness gets it at
  // construction, so it is there before the calendar first reads the month.
  o.textSettings = {{"2027_1_kd", "[1,2,"}};
  test::GameHarness h(o);
  h.ctrl().ShowUIDaily();
  wintest::Wait(h, 0.4);
  EXPECT_EQ(ShownDays(Calendar(h)), Days(31));
  EXPECT_EQ(Calendar(h).uiMonthWinTimes->text(), "0");
  // Showing the calendar is enough to rewrite the record. Only the first six characters are
  // compared, so the length of the new array is not checked here.
  EXPECT_EQ(h.app().store().GetString("2027_1_kd").substr(0, 6), "[0,0,0");
}

struct NoticeCase {
  const char* what;
  const char* stored;  // lastDailyNotice_kd
  bool shown;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of
  // the struct.
  friend void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.what; }
};

// Carries the parameter and no state of its own. The instantiated cases run as Start/DailyNotice,
// a separate suite from the plain DailyNotice test further down.
class DailyNotice : public ::testing::TestWithParam<NoticeCase> {};

// The stored date must end up as today in all four cases, also where no notice is shown; that
// keeps a second start on the same day quiet.
TEST_P(DailyNotice, ShowsOnceADayOverADealtTable) {
  test::GameOptions o = On({2027, 1, 31});
  o.textSettings = {{"lastDailyNotice_kd", GetParam().stored}};
  test::GameHarness h(o);
  EXPECT_EQ(h.ctrl().uiDailyNotice->IsShowing(), GetParam().shown);
  EXPECT_EQ(GameSetting_kd::Instance()->lastDailyNotice, "01/31/2027");
  EXPECT_FALSE(h.ctrl().gameInit) << "a deal lies under the notice";
  // Sums the eight piles 10 to 17: 52 cards show that the deal is complete, however they are
  // spread.
  int dealt = 0;
  for (int p = 10; p < 18; ++p) dealt += h.Pile(p)->Count();
  EXPECT_EQ(dealt, 52);
}

// Only a readable earlier date brings the notice up; the first start and the unreadable date both
// stay quiet.
INSTANTIATE_TEST_SUITE_P(
    Start, DailyNotice,
    ::testing::Values(NoticeCase{"first start", "", false}, NoticeCase{"a day later", "01/30/2027", true},
                      NoticeCase{"the same day", "01/31/2027", false},
                      NoticeCase{"a stored date that does not read", "13/45/20x7", false}));

TEST(DailyNotice, BackAndLaterCloseItOverTheTableAndPlayOpensTheCalendar) {
  // Each way out gets a harness of its own, because the notice comes up at a start whose stored
  // date is older than today.
  for (const char* way : {"back", "later", "play"}) {
    SCOPED_TRACE(way);
    test::GameOptions o = On({2027, 1, 31});
    o.textSettings = {{"lastDailyNotice_kd", "01/30/2027"}};
    test::GameHarness h(o);
    UIDailyNotice_kd& notice = *h.ctrl().uiDailyNotice;
    ASSERT_TRUE(notice.IsShowing());
    wintest::Wait(h, 0.4);
    // way is a plain char pointer, so it is wrapped in std::string to compare text and not
    // addresses.
    if (std::string(way) == "back") h.app().PressBack();
    if (std::string(way) == "later") wintest::TapWidget(h, notice.uiLaterBtn->gameObject);
    if (std::string(way) == "play") wintest::TapWidget(h, notice.uiPlayBtn->gameObject);
    wintest::Wait(h, 0.5);
    EXPECT_FALSE(notice.IsShowing());
    // The back press must be used up by the notice and not reach the host as a request to quit.
    EXPECT_EQ(h.app().host().Count("quitSelf"), 0);
    EXPECT_EQ(Calendar(h).IsShowing(), std::string(way) == "play");
    EXPECT_TRUE(h.CheckTable().empty());
  }
}

// The game keeps the date passed to StartDailyGame, so the daily score goes to 31 January although
// the clock reads 1 February at the win. Today's high score is looked up separately and must find
// the same 3000.
TEST(DailyChallenge, AGameBegunBeforeMidnightAndWonAfterItCrownsItsOwnDay) {
  test::GameHarness h(On({2027, 1, 31}, 23));
  h.ctrl().StartDailyGame({2027, 1, 31});
  ASSERT_TRUE(h.WaitDealt());
  // The deal has to be finished and at rest before the clock jumps, so that the game surely began
  // on the 31st.
  h.WaitIdle();
  h.app().clock().SetLocal({2027, 2, 1}, 0, 5);
  wintest::WinWith(h, 3000);
  EXPECT_EQ(DataDaily_kd::Instance()->GetScore(2027, 1, 31), 3000);
  EXPECT_EQ(DataDaily_kd::Instance()->GetScore(2027, 2, 1), 0);
  ScoreData_kd* todays = ScoreStats_kd::Instance()->GetTodayHighScore();
  ASSERT_NE(todays, nullptr) << "the seven-day window follows the calendar past midnight";
  EXPECT_EQ(todays->score, 3000);
  // The crown lands on the 31st of January, a month the calendar was not showing.
  wintest::Wait(h, 1.2);
  wintest::TapWidget(h, wintest::Win(h).uiConformBtn->gameObject);
  wintest::Wait(h, UIDaily_kd::BANNER_SECONDS + UIDaily_kd::CROWN_SECONDS + 0.2);
  UIDaily_kd& cal = Calendar(h);
  EXPECT_EQ(cal.showingMonth, 1);
  EXPECT_TRUE(cal.dateList[35]->uiIconPlatinumCrown->activeSelf());
  EXPECT_TRUE(cal.uiPageButtonNext->gameObject->activeSelf()) << "February, today's month, is one page on";
}

TEST(DailyChallenge, ADayWonAgainKeepsItsBetterScoreAndItsOneCrown) {
  test::GameHarness h(On({2027, 1, 31}));
  // The better score comes first: if the second win simply overwrote it, the record would read
  // 2000. The repeat must also leave the crown count at 1 and give the win panel no crown step.
  for (int score : {3000, 2000}) {
    h.ctrl().StartDailyGame({2027, 1, 30});
    ASSERT_TRUE(h.WaitDealt());
    h.WaitIdle();
    wintest::WinWith(h, score);
  }
  EXPECT_EQ(DataDaily_kd::Instance()->GetScore(2027, 1, 30), 3000);
  EXPECT_EQ(DataDaily_kd::Instance()->allTimeCrown(), 1);
  EXPECT_EQ(wintest::Win(h).crownStep.kind, UIGameWin_kd::CrownStep::Kind::none);
}

}  // namespace
