// A player's session as analytics sees it: start, new game, restart, a win and back, each
// step's events in order through the real taps and keys; and the play-time and failed-game
// reports that must not be sent.
#include "tests/game/loop_support.h"
#include "tests/records/win_support.h"

#include "game/GameControl_kd.h"
#include "records/TotalStats_kd.h"
#include "screens/BackKeyRouter.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "table/CardSlot_kd.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;
using Event = std::pair<std::string, std::vector<std::string>>;

// The analytics calls so far, from `from` on.
std::vector<Event> Analytics(GameHarness& g, size_t from = 0) {
  std::vector<Event> out;
  const auto& calls = g.app().host().calls;
  for (size_t i = from; i < calls.size(); ++i)
    if (calls[i].first == "logEvent" || calls[i].first == "sendEvent") out.push_back(calls[i]);
  return out;
}

std::string Show(const Event& e) {
  std::string s = e.first + "(";
  for (size_t i = 0; i < e.second.size(); ++i) s += (i ? ", " : "") + e.second[i];
  return s + ")";
}

// Each expected event appears, in this order (others may come between).
void ExpectInOrder(const std::vector<Event>& got, const std::vector<Event>& want, const char* step) {
  size_t at = 0;
  for (const Event& w : want) {
    while (at < got.size() && got[at] != w) ++at;
    if (at == got.size()) {
      std::string all;
      for (const Event& e : got) all += "\n  " + Show(e);
      ADD_FAILURE() << step << ": " << Show(w) << " missing or out of order; sent:" << all;
      return;
    }
    ++at;
  }
}

int CountCategory(const std::vector<Event>& got, const std::string& category) {
  int n = 0;
  for (const Event& e : got) n += !e.second.empty() && e.second[0] == category;
  return n;
}
int CountAction(const std::vector<Event>& got, const std::string& action) {
  int n = 0;
  for (const Event& e : got) n += e.second.size() > 1 && e.second[1] == action;
  return n;
}

void AnswerAd(GameHarness& g) {
  g.Step();
  g.app().engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
  g.Step();
}

void MenuEntry(GameHarness& g, ui::UIButton* UIGameTipBox_kd::*entry) {
  loop::TapObject(g, g.ctrl().uiBottom->uiGameBtn->gameObject);
  loop::Wait(g, 0.5);
  ASSERT_TRUE(g.ctrl().uiGameTipBox->IsShowing());
  loop::TapObject(g, (g.ctrl().uiGameTipBox->*entry)->gameObject);
  AnswerAd(g);
  ASSERT_TRUE(g.WaitDealt());
  g.WaitIdle();
  loop::Wait(g, 0.5);
}

TEST(AnalyticsSession, EveryStepReportsItsEventsInOrder) {
  GameHarness g;
  // Start: the opening, the game mode and the new game, with nothing to report as failed.
  const auto start = Analytics(g);
  ExpectInOrder(start,
                {{"logEvent", {"GameOpen_kd", "场景", "进入kongdang界面"}},
                 {"sendEvent", {"GameOpen_kd", "1", ""}},
                 {"logEvent", {"gameMode_kd", "diff1", "1"}},
                 {"sendEvent", {"gameMode_kd", "diff1", "1"}},
                 {"sendEvent", {"Game", "NewGame", "normal"}},
                 {"logEvent", {"空档模式", "不显示每日挑战，请求弹广告", ""}}},
                "start");
  EXPECT_EQ(CountAction(start, "FailGame"), 0) << "a fresh start has no abandoned game";
  EXPECT_EQ(CountCategory(start, "time_kd"), 0) << "no game began before this one in this run";
  EXPECT_EQ(g.app().host().Count("sendScreenView"), 1);

  // New game from the menu, 90 s later: the play time, the mode, the dealt game given up.
  g.app().clock().Advance(90);
  size_t mark = g.app().host().calls.size();
  MenuEntry(g, &UIGameTipBox_kd::uiNewGameBtn);
  const auto fresh = Analytics(g, mark);
  // The menu's own frames run on the clock too: a second or so more than the 90 s.
  std::string played;
  for (const Event& e : fresh)
    if (e.second[0] == "time_kd") played = e.second[2];
  ASSERT_FALSE(played.empty()) << "no play time at the new game";
  EXPECT_GE(std::stoi(played), 90);
  EXPECT_LE(std::stoi(played), 93);
  ExpectInOrder(fresh,
                {{"logEvent", {"GameBtn_kd", "new", ""}},
                 {"logEvent", {"time_kd", "diff1", played}},
                 {"sendEvent", {"time_kd", "diff1", played}},
                 {"sendEvent", {"gameMode_kd", "diff1", "1"}},
                 {"sendEvent", {"Game", "FailGame", "normal"}},
                 {"sendEvent", {"Game", "NewGame", "normal"}}},
                "new game");

  // Restart after a move: the game given up, then the replay.
  g.Tap(g.Card("10S"));
  g.WaitIdle();
  mark = g.app().host().calls.size();
  MenuEntry(g, &UIGameTipBox_kd::uiRestartBtn);
  const auto restart = Analytics(g, mark);
  ExpectInOrder(restart,
                {{"logEvent", {"GameBtn_kd", "restart", ""}},
                 {"sendEvent", {"Game", "FailGame", "normal"}},
                 {"sendEvent", {"Game", "ReplayGame", "normal"}}},
                "restart");
  EXPECT_EQ(CountAction(restart, "NewGame"), 0);

  // A win: the won game and its clock text.
  mark = g.app().host().calls.size();
  wintest::WinWith(g, 5000, wintest::kManyMoves, 75);
  const auto win = Analytics(g, mark);
  const std::string clock = loop::ReadTopBar(g).time;  // "01:15", or a second more
  ExpectInOrder(win, {{"sendEvent", {"Game", "WinGame", "normal"}}, {"logEvent", {"time_kd", "diff1", clock}}},
                "win");

  // Back closes the win screen; back again, with nothing in front, leaves.
  loop::Wait(g, 2);  // the win screen's entrance
  g.app().PressBack();
  loop::Wait(g, 1);
  ASSERT_FALSE(g.ctrl().uiGameWin->IsShowing());
  EXPECT_EQ(g.app().host().Count("quitSelf"), 0);
  g.app().clock().Advance(30);
  // A win may bring the weekly screen's crown after it; back closes that too.
  auto inFront = [&] {
    for (const auto& row : g.ctrl().GetComponent<BackKeyRouter>()->Rows())
      if (row.showing()) return true;
    return false;
  };
  for (int i = 0; i < 3 && inFront(); ++i) {
    g.app().PressBack();
    loop::Wait(g, 1);
  }
  ASSERT_FALSE(inFront());
  EXPECT_EQ(g.app().host().Count("quitSelf"), 0);
  mark = g.app().host().calls.size();
  g.app().PressBack();
  const auto leave = Analytics(g, mark);
  ASSERT_EQ(g.app().host().Count("quitSelf"), 1);
  ASSERT_EQ(CountCategory(leave, "time_kd"), 2);
  EXPECT_EQ(leave[0].second[1], "diff1");
  EXPECT_GE(std::stoi(leave[0].second[2]), 30);
  EXPECT_EQ(CountAction(leave, "FailGame"), 0);
}

TEST(AnalyticsSession, LeavingAResumedGameSendsNoPlayTime) {
  std::map<std::string, std::string> saved;
  {
    GameHarness first;
    first.Tap(first.Card("10S"));
    first.WaitIdle();
    first.app().Pause();
    std::vector<std::string> keys{"Stats_kd", "SaveHistory_GameType", "SaveHistory_DateTime"};
    for (const CardSlot_kd* pile : first.ctrl().allCardSlot) keys.push_back("SaveHistory_" + pile->type);
    for (const std::string& k : keys) saved[k] = first.app().store().GetString(k);
  }
  test::GameOptions o;
  o.deal.clear();
  o.textSettings = saved;
  GameHarness g(o);
  g.StepUntil([&] { return !g.ctrl().gameInit; }, 120);
  const size_t mark = g.app().host().calls.size();
  g.app().PressBack();
  EXPECT_EQ(g.app().host().Count("quitSelf"), 1);
  EXPECT_EQ(CountCategory(Analytics(g, mark), "time_kd"), 0) << "no game began in this run";
  EXPECT_EQ(CountAction(Analytics(g), "NewGame"), 0) << "the saved game was resumed";
}

TEST(AnalyticsSession, NoPlayTimeAcrossMidnight) {
  test::GameOptions o;
  GameHarness g(o);
  // The game began at noon; the player leaves the next morning at 11:00.
  g.app().clock().Advance(23 * 3600);
  const size_t mark = g.app().host().calls.size();
  g.app().PressBack();
  EXPECT_EQ(CountCategory(Analytics(g, mark), "time_kd"), 0);
}

TEST(AnalyticsSession, AWinNamesTheWonGamesKindNotAnEarlierDailyGame) {
  GameHarness g;
  GameControl_kd::startType = 2;  // a daily game ran earlier in this run
  const size_t mark = g.app().host().calls.size();
  wintest::WinWith(g, 5000, wintest::kManyMoves, 75);
  GameControl_kd::startType = 0;
  ExpectInOrder(Analytics(g, mark), {{"sendEvent", {"time_kd", "diff1", "01:15"}}}, "win");
}

TEST(AnalyticsSession, ARestartOfAnUnreadableSnapshotCountsNoLostGame) {
  GameHarness g;
  g.Tap(g.Card("10S"));
  g.WaitIdle();
  g.app().store().SetString("CardAnchor_13", R"({"anchorIndex":13,"cards":[{"suit":9,"rank":1,"flip":true}]})");
  const int played = TotalStats_kd::Instance()->GetDiff1Stats().gamePlayed;
  const size_t mark = g.app().host().calls.size();
  g.ctrl().RestartGame();
  ASSERT_TRUE(g.WaitDealt());
  g.WaitIdle();
  EXPECT_EQ(TotalStats_kd::Instance()->GetDiff1Stats().gamePlayed, played);
  EXPECT_EQ(CountAction(Analytics(g, mark), "FailGame"), 1) << "the game given up is reported once";
}

TEST(AnalyticsSession, ADailyGameReportsItsModeThePlayTimeAndTheGameGivenUp) {
  test::GameOptions o;
  o.date = {2026, 12, 20};
  GameHarness g(o);
  g.app().clock().Advance(60);
  const size_t mark = g.app().host().calls.size();
  // The bar's daily button opens the calendar on today; its play button asks for an
  // advertisement, and once it is answered the calendar closes and today's game is dealt.
  ASSERT_TRUE(loop::RunScript(g, "tap uiRankBtn\nwait 40\ntap uiPlayButton\n"));
  AnswerAd(g);
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().gameType == GameControl_kd::GameType::daily; }, 120));
  ASSERT_TRUE(g.WaitDealt());
  g.WaitIdle();
  const auto daily = Analytics(g, mark);
  std::string played;
  for (const Event& e : daily)
    if (e.second[0] == "time_kd") played = e.second[2];
  ASSERT_FALSE(played.empty());
  ExpectInOrder(daily,
                {{"logEvent", {"gameMode_kd", "dayDaily", "1"}},
                 {"logEvent", {"time_kd", "dayDaily", played}},
                 {"sendEvent", {"Game", "FailGame", "normal"}},
                 {"sendEvent", {"Game", "NewGame", "daily12/20/2026"}}},
                "daily game");
  // Leaving now reports the play time under the daily mode.
  const size_t before = g.app().host().calls.size();
  g.app().PressBack();
  int leaveTimes = 0;
  for (const Event& e : Analytics(g, before)) leaveTimes += e.second[0] == "time_kd" && e.second[1] == "dayDaily";
  EXPECT_EQ(leaveTimes, 2) << "both senders, under the daily mode";
  GameControl_kd::startType = 0;
}

}  // namespace
