// Endless deals: a number always deals the same table, a level's deal is proven at its grade,
// the --deal form, and playing one through the game menu, restart and resume keeping its number.
#include "tests/game/loop_support.h"

#include "app/GameCommandLine.h"
#include "game/EndlessDeals.h"
#include "game/EndlessGrader.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIOption_kd.h"
#include "screens/UIPlayDeal_kd.h"
#include "solver/Grading.h"
#include "table/CardAnchor_kd.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using test::GameHarness;
using test::GameOptions;

TEST(EndlessDeals, ANumberDealsTheSameFullTableEveryTimeAndNumbersDiffer) {
  for (uint32_t n : {1u, 2u, 77u, endless::kLastNumber}) {
    const solver::Table t = endless::Shuffle(n);
    std::string why;
    EXPECT_TRUE(solver::IsValidTable(t, &why)) << n << ": " << why;
    EXPECT_EQ(t, endless::Shuffle(n)) << n;
    EXPECT_EQ(t.columns[0].size(), 7u);
    EXPECT_EQ(t.columns[7].size(), 6u);
  }
  EXPECT_NE(endless::Shuffle(1), endless::Shuffle(2));
}

// The grade is checked on the dealt text with the built-in tables' own grading, and every
// number skipped on the way is proven not to be of the level.
TEST(EndlessDeals, EachLevelsDealIsProvenAtItsGradeAndSkippedNumbersAreNot) {
  const solver::Grade grades[] = {solver::Grade::Easy, solver::Grade::Medium, solver::Grade::Hard};
  for (int level = 1; level <= 3; ++level) {
    auto deal = endless::Find(level, 1);
    ASSERT_TRUE(deal) << level;
    EXPECT_EQ(deal->level, level);
    auto table = solver::ParseDealText(deal->text);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, endless::Shuffle(deal->number));
    EXPECT_EQ(solver::GradeDeal(*table), grades[level - 1]) << "level " << level << " deal " << deal->number;
    EXPECT_EQ(endless::Find(level, deal->number)->number, deal->number) << "a fitting number is its own deal";
    if (level < 3) {  // the hard stretch is hundreds of numbers long
      for (uint32_t n = 1; n < deal->number; ++n) EXPECT_NE(endless::LevelOf(n), level) << n;
    }
  }
  EXPECT_FALSE(endless::Find(0, 1));
  EXPECT_FALSE(endless::Find(1, 0));
}

// Players share numbers: a number must deal the same game in every version of the game, so
// the shuffle and each level's first deals are pinned here. A change that moves them (in the
// shuffle or in how the solver grades) changes every number a player has shared.
TEST(EndlessDeals, SharedNumbersDealTheSameGamesInEveryVersion) {
  EXPECT_EQ(solver::ToDealText(endless::Shuffle(1)),
            "1-7 1-11 3-4 0-13 1-13 1-6 3-12|2-1 3-5 1-10 0-6 0-8 3-3 1-4|1-3 0-1 3-9 0-11 3-10 0-7 2-11|"
            "1-1 0-4 3-2 0-10 2-10 0-3 3-6|2-3 2-7 2-12 2-2 0-2 0-5|1-5 3-7 2-4 3-13 2-8 1-12|"
            "2-5 1-8 3-1 2-13 3-8 2-9|0-12 2-6 1-9 0-9 1-2 3-11|");
  EXPECT_EQ(endless::Find(1, 1)->number, 1u);
  EXPECT_EQ(endless::Find(2, 1)->number, 12u);
  EXPECT_EQ(endless::Find(3, 1)->number, 145u);
}

// Deal N of a level asked twice, with the run's memory of grades forgotten in between (as the
// next start of the game has it), is the same deal, and the solver grades it at its level.
TEST(EndlessDeals, DealNOfALevelIsTheSameOnEveryRunAndGradedAtItsLevel) {
  const struct {
    int level;
    uint32_t asked;
    solver::Grade grade;
  } kCases[] = {
      {1, 4242, solver::Grade::Easy},       {1, 900000000, solver::Grade::Easy}, {2, 31337, solver::Grade::Medium},
      {2, 777777, solver::Grade::Medium},   {3, 6000000, solver::Grade::Hard},
  };
  for (const auto& c : kCases) {
    endless::Forget();
    const auto first = endless::Find(c.level, c.asked);
    endless::Forget();
    const auto again = endless::Find(c.level, c.asked);
    ASSERT_TRUE(first && again) << c.level << ":" << c.asked;
    EXPECT_EQ(first->number, again->number) << c.level << ":" << c.asked;
    EXPECT_EQ(first->text, again->text) << c.level << ":" << c.asked;
    EXPECT_GE(first->number, c.asked);
    auto table = solver::ParseDealText(first->text);
    ASSERT_TRUE(table);
    EXPECT_EQ(solver::GradeDeal(*table), c.grade) << c.level << ":" << c.asked << " dealt #" << first->number;
  }
}

// Waits in real time (the worker's time) until the grader has nothing left to do.
bool WaitIdle(const EndlessGrader& grader) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!grader.Idle()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(EndlessGrader, GradesTheFollowedLevelsAheadAndTheAskedNumbersAndStopsWhenDestroyed) {
  endless::Forget();
  {
    EndlessGrader grader;
    grader.Follow({300, 400, 0}, 2);
    ASSERT_TRUE(WaitIdle(grader));
    // Each followed level: the next new game's deal and the one after it, as Find answers them.
    for (int level : {1, 2}) {
      const uint32_t from = level == 1 ? 300 : 400;
      endless::Deal next, after;
      ASSERT_EQ(endless::FindKnown(level, from, &next), endless::Known::ready) << level;
      ASSERT_EQ(endless::FindKnown(level, next.number + 1, &after), endless::Known::ready) << level;
      EXPECT_EQ(next.number, endless::Find(level, from)->number);
      EXPECT_EQ(after.text, endless::Find(level, next.number + 1)->text);
    }
    EXPECT_EQ(endless::FindKnown(3, 500), endless::Known::grading) << "hard is not followed";
    grader.Ask(3, 500);
    ASSERT_TRUE(WaitIdle(grader));
    endless::Deal hard;
    ASSERT_EQ(endless::FindKnown(3, 500, &hard), endless::Known::ready);
    EXPECT_EQ(hard.number, endless::Find(3, 500)->number);
    // A long search under way when the grader goes: it stops between two numbers.
    grader.Ask(3, 7000000);
  }
  EXPECT_EQ(endless::FindKnown(1, 0), endless::Known::none);
}

TEST(EndlessDeals, TheDealOptionTakesALevelAndANumber) {
  std::string text, why;
  uint32_t number = 0;
  ASSERT_TRUE(ParseDealOption("endless:medium:1", &text, &why, &number)) << why;
  EXPECT_EQ(number, endless::Find(2, 1)->number);
  EXPECT_EQ(text, endless::Find(2, 1)->text);
  ASSERT_TRUE(ParseDealOption("easy:1", &text, &why, &number));
  EXPECT_EQ(number, 0u) << "a built-in deal has no endless number";
  for (const char* bad : {"endless:", "endless:easy", "endless:easy:", "endless:easy:0", "endless:easy:x",
                          "endless:tricky:3", "endless:easy:1000000000", "endless:hard:-2"}) {
    why.clear();
    EXPECT_FALSE(ParseDealOption(bad, &text, &why, &number)) << bad;
    EXPECT_NE(why.find("endless:LEVEL:N"), std::string::npos) << bad;
  }
}

GameOptions EndlessSource() {
  GameOptions o;
  o.deal = "";
  o.intSettings = {{"dealSource_kd", 1}, {"cardDiff_kd", 1}};
  return o;
}

// The columns on the table as the solver's deal text.
std::string DealtText(const GameHarness& g) {
  solver::Table t;
  for (size_t i = 0; i < g.ctrl().cardAnchorList.size(); ++i)
    for (const CardBase_kd* c : g.ctrl().cardAnchorList[i]->cardStack)
      t.columns[i].push_back(solver::Card{static_cast<uint8_t>(c->suit), static_cast<uint8_t>(c->rank)});
  return solver::ToDealText(t);
}

std::string DealLabel(GameHarness& g) {
  g.Step(2);
  const UITop_kd* top = g.ctrl().uiTop;
  return top->uiDeal && top->uiDeal->gameObject->activeSelf() ? top->uiDeal->text() : "";
}

// "Play deal #..." of the game menu, tapped as a player does: the number pad.
UIPlayDeal_kd* OpenPad(GameHarness& g) {
  loop::TapObject(g, g.ctrl().uiBottom->gameObject->FindDeep("uiGameBtn"));
  loop::Wait(g, 0.6);
  loop::TapObject(g, g.ctrl().uiGameTipBox->uiPlayDealBtn->gameObject);
  loop::Wait(g, 0.6);
  return g.ctrl().uiPlayDeal;
}

TEST(EndlessDeals, TheEndlessSourceDealsNumberedEasyDealsInTurn) {
  GameHarness g(EndlessSource());
  const uint32_t first = g.ctrl().dealNumber;
  EXPECT_EQ(first, endless::Find(1, 1)->number);
  EXPECT_EQ(DealtText(g), endless::Find(1, 1)->text);
  EXPECT_EQ(DealLabel(g), "Deal #" + std::to_string(first));
  // New game from the game menu: the level's next number.
  loop::TapObject(g, g.ctrl().uiBottom->gameObject->FindDeep("uiGameBtn"));
  loop::Wait(g, 0.6);
  loop::TapObject(g, g.ctrl().uiGameTipBox->uiNewGameBtn->gameObject);
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().dealNumber != first; }));  // after the advertisement
  ASSERT_TRUE(g.WaitDealt());
  ASSERT_TRUE(g.WaitIdle());
  const auto next = endless::Find(1, first + 1);
  EXPECT_EQ(g.ctrl().dealNumber, next->number);
  EXPECT_EQ(DealtText(g), next->text);
  EXPECT_EQ(g.app().store().GetInt("endlessNextEasy_kd", 0), static_cast<int>(next->number) + 1);
}

TEST(EndlessDeals, ADealTypedOnThePadIsPlayedAndKeepsItsNumberThroughRestartAndResume) {
  GameOptions o;  // built-in source: the pad still plays endless deals
  GameHarness g(o);
  EXPECT_EQ(g.ctrl().dealNumber, 0u);
  EXPECT_EQ(DealLabel(g), "") << "no number for a built-in deal";
  UIPlayDeal_kd* pad = OpenPad(g);
  ASSERT_TRUE(pad && pad->IsShowing());
  for (const char* key : {"uiKey0", "uiKey4", "uiKey2"}) loop::TapObject(g, pad->gameObject->FindDeep(key));
  EXPECT_EQ(pad->Typed(), "42") << "no leading zero";
  loop::TapObject(g, pad->uiPlayBtn->gameObject);
  ASSERT_TRUE(g.WaitDealt());
  ASSERT_TRUE(g.WaitIdle());
  const auto deal = endless::Find(1, 42);
  EXPECT_EQ(g.ctrl().dealNumber, deal->number);
  EXPECT_EQ(DealtText(g), deal->text);
  EXPECT_EQ(DealLabel(g), "Deal #" + std::to_string(deal->number));

  g.ctrl().RestartGame();
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.ctrl().dealNumber, deal->number);
  EXPECT_EQ(DealtText(g), deal->text);

  g.Tap(g.Column(0)->GetTopCard());
  ASSERT_TRUE(g.WaitIdle());
  g.app().Pause();
  std::map<std::string, std::string> keys;
  std::vector<std::string> names{"Stats_kd", "SaveHistory_GameType", "SaveHistory_DateTime", "SaveHistory_DealNumber"};
  for (const CardSlot_kd* s : g.ctrl().allCardSlot) names.push_back("SaveHistory_" + s->type);
  for (const std::string& k : names) keys[k] = g.app().store().GetString(k);
  EXPECT_EQ(keys["SaveHistory_DealNumber"], std::to_string(deal->number));
  GameOptions again;
  again.deal = "";
  again.textSettings = keys;
  GameHarness resumed(again);
  EXPECT_EQ(resumed.ctrl().dealNumber, deal->number);
  EXPECT_EQ(DealLabel(resumed), "Deal #" + std::to_string(deal->number));
}

TEST(EndlessDeals, TheOptionsToggleSwitchesTheSourceOfTheNextNewGame) {
  GameHarness g;
  loop::TapObject(g, g.ctrl().uiBottom->gameObject->FindDeep("uiOptionBtn"));
  loop::Wait(g, 0.6);
  auto* options = dynamic_cast<UIOption_kd*>(g.ctrl().uiOption);
  ASSERT_TRUE(options && options->uiDealSource);
  loop::TapObject(g, options->uiDealSource->gameObject);
  EXPECT_EQ(g.app().store().GetInt("dealSource_kd", -1), 1);
  EXPECT_EQ(g.ctrl().dealNumber, 0u) << "the game on the table stays";
  g.ctrl().StartNewGame(false, 0);
  ASSERT_TRUE(g.WaitDealt());
  EXPECT_EQ(g.ctrl().dealNumber, endless::Find(1, 1)->number);
  loop::TapObject(g, options->uiDealSource->gameObject);
  EXPECT_EQ(g.app().store().GetInt("dealSource_kd", -1), 0);
}

// A number no run has graded yet: the pad closes at once, the top bar says the deal is being
// graded, and the table on it stays in play until the new deal comes.
TEST(EndlessDeals, APlayedNumberNotGradedYetWaitsForTheWorkerWhileTheTableStaysInPlay) {
  endless::Forget();
  GameOptions o;
  o.intSettings = {{"cardDiff_kd", 3}};
  GameHarness g(o);
  UIPlayDeal_kd* pad = OpenPad(g);
  ASSERT_TRUE(pad && pad->IsShowing());
  for (const char* key : {"uiKey5", "uiKey0", "uiKey0", "uiKey0", "uiKey0", "uiKey0", "uiKey0"})
    loop::TapObject(g, pad->gameObject->FindDeep(key));
  loop::TapObject(g, pad->uiPlayBtn->gameObject);  // hard deal 5000000 lies hundreds of numbers on
  ASSERT_TRUE(g.ctrl().EndlessGrading());
  EXPECT_EQ(DealLabel(g), "Grading deal\u2026");
  EXPECT_EQ(g.ctrl().dealNumber, 0u);
  // The built-in deal is still the player's: a tap on a card moves it.
  loop::Wait(g, 0.6);  // the pad has closed
  CardBase_kd* top = g.Column(0)->GetTopCard();
  g.Tap(top);
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_NE(top->slot, g.Column(0)) << "the table answered while the deal was graded";
  EXPECT_TRUE(g.ctrl().EndlessGrading());
  ASSERT_TRUE(g.WaitDealt());
  ASSERT_TRUE(g.WaitIdle());
  const auto deal = endless::Find(3, 5000000);
  EXPECT_EQ(g.ctrl().dealNumber, deal->number);
  EXPECT_EQ(DealtText(g), deal->text);
  EXPECT_EQ(DealLabel(g), "Deal #" + std::to_string(deal->number));
}

// The deal an earlier run graded ahead is kept with the settings: the next start deals it at
// once, and the worker grades the one after it for the game after.
TEST(EndlessDeals, ANewStartDealsTheKeptNumberAtOnceAndTheWorkerGradesTheNextAhead) {
  const uint32_t ready = endless::Find(3, 4000000)->number;
  endless::Forget();  // the new run knows only what the settings kept
  GameOptions o;
  o.deal = "";
  o.waitForDeal = false;
  o.intSettings = {{"dealSource_kd", 1},
                   {"cardDiff_kd", 3},
                   {"endlessNextHard_kd", 4000000},
                   {"endlessReadyHard_kd", static_cast<int>(ready)}};
  GameHarness g(o);
  g.Step();
  EXPECT_FALSE(g.ctrl().EndlessGrading()) << "the kept number is not graded again";
  ASSERT_TRUE(g.WaitDealt());
  EXPECT_EQ(g.ctrl().dealNumber, ready);
  EXPECT_EQ(g.app().store().GetInt("endlessNextHard_kd", 0), static_cast<int>(ready) + 1);
  ASSERT_TRUE(WaitIdle(g.ctrl().Grader()));
  g.Step(2);
  const auto after = endless::Find(3, ready + 1);
  EXPECT_EQ(g.app().store().GetInt("endlessReadyHard_kd", 0), static_cast<int>(after->number));
}

TEST(EndlessDeals, TheEndlessSwitchIsKeptOverARestartOfTheApp) {
  GameHarness g;
  loop::TapObject(g, g.ctrl().uiBottom->gameObject->FindDeep("uiOptionBtn"));
  loop::Wait(g, 0.6);
  auto* options = dynamic_cast<UIOption_kd*>(g.ctrl().uiOption);
  ASSERT_TRUE(options && options->uiDealSource);
  EXPECT_FALSE(options->uiDealSource->value()) << "built-in deals by default";
  loop::TapObject(g, options->uiDealSource->gameObject);
  ASSERT_TRUE(options->uiDealSource->value());
  g.app().PressBack();
  loop::Wait(g, 0.6);
  // The system ends the app; the next start deals from the endless source.
  ASSERT_TRUE(g.Reopen());
  EXPECT_EQ(g.ctrl().dealNumber, endless::Find(1, 1)->number);
  EXPECT_EQ(DealLabel(g), "Deal #" + std::to_string(g.ctrl().dealNumber));
  loop::TapObject(g, g.ctrl().uiBottom->gameObject->FindDeep("uiOptionBtn"));
  loop::Wait(g, 0.6);
  options = dynamic_cast<UIOption_kd*>(g.ctrl().uiOption);
  ASSERT_TRUE(options && options->uiDealSource);
  EXPECT_TRUE(options->uiDealSource->value()) << "the switch shows the kept choice";
}

}  // namespace
