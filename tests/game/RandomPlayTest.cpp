// Property walk: random taps and drags from a printed seed keep every card on exactly one
// pile after every frame (the harness checks), and undoing every move gives back the dealt
// table card for card and face for face.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "table/CardSlot_kd.h"
#include "table/MoveHistory_kd.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using test::GameHarness;

std::vector<std::string> TableText(const GameHarness& g) {
  std::vector<std::string> out;
  for (const CardSlot_kd* s : g.ctrl().allCardSlot) out.push_back(s->ToJsonString());
  return out;
}

class RandomPlay : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPlay, TapsAndDragsKeepTheTableAndUndoRestoresTheDeal) {
  const unsigned seed = GetParam();
  SCOPED_TRACE("seed " + std::to_string(seed));
  GameHarness g;
  const std::vector<std::string> dealt = TableText(g);
  std::mt19937 rng(seed);
  int moves = 0;
  for (int step = 0; step < 200 && !g.ctrl().isWin; ++step) {
    std::vector<CardBase_kd*> touchable;
    for (CardSlot_kd* s : g.ctrl().allCardSlot)
      for (CardBase_kd* c : s->cardStack)
        if (c->clickable && c->flip && (c == s->GetTopCard() || s->anchorIndex >= 10)) touchable.push_back(c);
    if (touchable.empty()) break;
    CardBase_kd* card = touchable[rng() % touchable.size()];
    const int before = MoveHistory_kd::Instance()->Count();
    if (rng() % 2) {
      g.Tap(card);
    } else {
      CardSlot_kd* target = g.ctrl().allCardSlot[rng() % 18];
      g.Drag(card, target, {0, target->anchorIndex < 10 ? 60.f : -40.f});
    }
    ASSERT_TRUE(g.WaitIdle()) << "step " << step;
    moves += MoveHistory_kd::Instance()->Count() - before;
  }
  EXPECT_GT(moves, 5) << "the walk hardly moved anything";
  if (g.ctrl().isWin) return;  // no undo after a win
  while (MoveHistory_kd::Instance()->Count() > 0) {
    g.ctrl().UndoMove();
    ASSERT_TRUE(g.WaitIdle());
  }
  EXPECT_EQ(TableText(g), dealt);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
