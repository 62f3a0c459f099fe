// Endless deals: a number always deals the same table, a level's deal is proven at its grade,
// the --deal form, and playing one through the game menu, restart and resume keeping its number.
#include "tests/game/loop_support.h"

#include "app/GameCommandLine.h"
#include "game/EndlessDeals.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIOption_kd.h"
#include "screens/UIPlayDeal_kd.h"
#include "solver/Grading.h"
#include "table/CardAnchor_kd.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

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
  loop::TapObject(g, g.ctrl().uiBottom->gameObject->FindDeep("uiGameBtn"));
  loop::Wait(g, 0.6);
  loop::TapObject(g, g.ctrl().uiGameTipBox->uiPlayDealBtn->gameObject);
  loop::Wait(g, 0.6);
  UIPlayDeal_kd* pad = g.ctrl().uiPlayDeal;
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

}  // namespace
