// Restarting a deal: the table comes back from the deal snapshot, and a damaged snapshot
// gives a fresh deal rather than a table with cards missing.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "game/Stats_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/MoveHistory_kd.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

std::vector<std::string> TableNames(const GameHarness& g) {
  std::vector<std::string> out;
  for (const CardSlot_kd* s : g.ctrl().allCardSlot) out.push_back(g.Names(s));
  return out;
}

TEST(Restart, RebuildsTheDealtTableAndClearsScoreAndHistory) {
  GameHarness g;
  const std::vector<std::string> dealt = TableNames(g);
  // Three tap moves on the first easy deal.
  for (int p : {4, 3, 7}) {
    g.Tap(g.Column(p)->GetTopCard());
    ASSERT_TRUE(g.WaitIdle());
  }
  ASSERT_NE(TableNames(g), dealt) << "the taps moved nothing";
  ASSERT_GT(MoveHistory_kd::Instance()->Count(), 0);
  g.ctrl().RestartGame();
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(TableNames(g), dealt);
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 0);
  EXPECT_EQ(Stats_kd::Instance()->moves, 0);
  EXPECT_FALSE(g.ctrl().autoPlaying);
  for (const CardAnchor_kd* col : g.ctrl().cardAnchorList)
    for (int i = 0; i < col->Count(); ++i) {
      EXPECT_EQ(col->cardStack[i]->GetPosition().y, col->Position().y - 50.f * i);
      EXPECT_TRUE(col->cardStack[i]->flip);
    }
}

TEST(Restart, ADamagedSnapshotDealsANewGameInstead) {
  GameHarness g;
  g.app().store().SetString("CardAnchor_13", R"({"anchorIndex":13,"cards":[{"suit":9,"rank":1,"flip":true}]})");
  eng::LogCapture log;
  g.ctrl().RestartGame();
  ASSERT_TRUE(g.WaitDealt());
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
  int onColumns = 0;
  for (const CardAnchor_kd* col : g.ctrl().cardAnchorList) onColumns += col->Count();
  EXPECT_EQ(onColumns, 52);
}

}  // namespace
