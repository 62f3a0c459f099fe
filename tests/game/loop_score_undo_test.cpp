// Scoring on record and undo through the real input path: taps, drops and Ctrl+Z, the score
// floor, the drop-versus-tap flip difference, the clock's rules and the undo walk.
#include "tests/game/loop_support.h"

#include "game/Utils.h"
#include "table/CardAnchor_kd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

using test::GameHarness;

struct ScoreCase {
  const char* what;
  std::map<int, std::string> piles;
  const char* faceDown;           // a card laid face down before the move ("" for none)
  std::vector<const char*> taps;  // taps before the scored move
  const char* card;               // the card moved
  int dropOn;                     // -1: tapped; else dragged onto this pile
  int movedTo;                    // where the card ends up
  int score, moves;               // after the move
  int scoreAfterUndo;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.what; }

class Scoring : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scoring, MoveScoresAndUndoTakesBackOnlyWhatWasEarned) {
  const ScoreCase& c = GetParam();
  GameHarness g;
  g.Arrange(c.piles);
  if (*c.faceDown) {
    g.Card(c.faceDown)->Flip(false, false);
    g.Card(c.faceDown)->slot->SetRefresh();
    g.WaitIdle();
  }
  for (const char* t : c.taps) {
    g.Tap(g.Card(t));
    g.WaitIdle();
  }
  const int movesBefore = loop::Stats().moves;
  const std::string before = loop::TableText(g);

  CardBase_kd* card = g.Card(c.card);
  if (c.dropOn < 0) g.Tap(card);
  else g.Drag(card, g.Pile(c.dropOn));
  g.WaitIdle();
  EXPECT_EQ(card->slot, g.Pile(c.movedTo));
  EXPECT_EQ(loop::Stats().score, c.score);
  EXPECT_EQ(loop::Stats().moves, movesBefore + 1);
  EXPECT_EQ(loop::Stats().moves, c.moves);
  EXPECT_EQ(loop::ReadTopBar(g).score, std::to_string(c.score));
  if (*c.faceDown) {
    EXPECT_TRUE(g.Card(c.faceDown)->flip) << "the uncovered card turns face up";
  }

  const int undos = g.SoundCount("undo");
  loop::Undo(g);
  EXPECT_EQ(g.SoundCount("undo"), undos + 1);
  EXPECT_EQ(loop::TableText(g), before) << "the cards and faces are as before the move";
  EXPECT_EQ(loop::Stats().score, c.scoreAfterUndo);
  EXPECT_EQ(loop::Stats().moves, c.moves + 1) << "an undo counts as a move";
  EXPECT_EQ(loop::ReadTopBar(g).moves, std::to_string(c.moves + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scoring,
    ::testing::Values(
        ScoreCase{"TapHome", {{10, "KS AH"}}, "", {}, "AH", -1, 0, 10, 1, 0},
        ScoreCase{"DropHome", {{10, "KS AH"}}, "", {}, "AH", 0, 0, 10, 1, 0},
        ScoreCase{"OutOfAFoundationFloorsAtZero", {{0, "AS 2S"}, {10, "3H"}}, "", {}, "2S", -1, 10, 0, 1, 0},
        ScoreCase{"OutOfAFoundationIsNotGivenBack", {{0, "AS"}, {10, "2S"}, {11, "3H"}}, "", {"2S"}, "2S", -1, 11,
                  0, 2, 0},
        ScoreCase{"FoundationToFoundationScoresNothing", {{0, "AH"}}, "", {}, "AH", -1, 1, 0, 1, 0},
        ScoreCase{"TapUncoveringAFaceDownCard", {{10, "9C 5H"}, {11, "6S"}}, "9C", {}, "5H", -1, 11, 5, 1, 0},
        ScoreCase{"DropUncoveringAFaceDownCardScoresNoFlip", {{10, "9C 5H"}, {11, "6S"}}, "9C", {}, "5H", 11, 11, 0,
                  1, 0},
        ScoreCase{"TapHomeUncoveringAFaceDownCard", {{10, "9C AH"}}, "9C", {}, "AH", -1, 0, 15, 1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Undo, EmptyHistoryNeitherSoundsNorCounts) {
  GameHarness g;
  loop::Undo(g);
  EXPECT_EQ(g.SoundCount("undo"), 0);
  EXPECT_EQ(loop::Stats().moves, 0);
  EXPECT_TRUE(loop::Stats().pause) << "the clock does not start";
}

TEST(Undo, RefusedWhileAHintGlides) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  g.Tap(g.Card("9D"));  // to an empty column: one move to take back
  g.WaitIdle();
  loop::Press(g, 'h');
  ASSERT_TRUE(g.ctrl().autoPlaying) << "the glide holds the table";
  loop::Undo(g);
  EXPECT_EQ(g.SoundCount("undo"), 0);
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 1);
}

TEST(Undo, InMidFlightTheCardsTurnBackAndNothingIsLeftFlying) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  const std::string before = loop::TableText(g);
  g.Tap(g.Card("AH"));  // its flight home takes 0.2 s
  loop::Undo(g);
  ASSERT_TRUE(g.WaitIdle()) << "every pile at rest";
  EXPECT_EQ(loop::TableText(g), before);
  EXPECT_EQ(g.Card("AH")->GetPosition(), g.Card("AH")->myPosition);
  EXPECT_EQ(g.SoundCount("cardbacksite-wav"), 0);
  // Home again, by a drop this time: one landing, one sound.
  g.Drag(g.Card("AH"), g.Pile(0));
  loop::Wait(g, 1);
  EXPECT_EQ(g.Card("AH")->slot, g.Pile(0));
  EXPECT_EQ(g.SoundCount("cardbacksite-wav"), 1);
}

// Ten random moves made by tapping, then ten Ctrl+Z: the table is back card for card and
// face for face. The seed is printed so a failure can be replayed.
TEST(Undo, TenMovesAndTenUndosRestoreTheTable) {
  for (uint32_t seed : {7u, 21u, 1234u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameHarness g;
    std::mt19937 rng(seed);
    const std::string start = loop::TableText(g);
    int made = 0;
    for (int tries = 0; made < 10 && tries < 400; ++tries) {
      std::vector<CardBase_kd*> touchable;
      for (CardSlot_kd* s : g.ctrl().allCardSlot)
        for (CardBase_kd* c : s->cardStack)
          if (c->flip && c->clickable) touchable.push_back(c);
      if (touchable.empty()) break;
      const int before = MoveHistory_kd::Instance()->Count();
      g.Tap(touchable[rng() % touchable.size()]);
      g.WaitIdle();
      made += MoveHistory_kd::Instance()->Count() - before;
    }
    ASSERT_EQ(made, 10);
    for (int i = 0; i < 10; ++i) loop::Undo(g);
    EXPECT_EQ(loop::TableText(g), start);
    EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 0);
    EXPECT_EQ(loop::Stats().moves, 20);
    EXPECT_EQ(g.SoundCount("undo"), 10);
  }
}

// The clock: stands until the first move, stops in the background and stays stopped when
// the application comes back, restarts with the next move, and shows hours past an hour.
// The clock counts whole seconds from the second it started in; starting it half-way through
// a second keeps the few frames each step takes from tipping a count over.
void MidSecond(GameHarness& g) {
  eng::ManualClock& clock = g.app().clock();
  clock.Set(std::floor(clock.Now()) + 0.5);
}

TEST(Clock, StartsWithTheFirstMoveStopsOnPauseAndRestartsWithTheNextMove) {
  GameHarness g;
  g.Arrange({{10, "KS QH"}, {11, "KD"}, {12, "QC"}});
  g.app().clock().Advance(30);
  EXPECT_EQ(loop::ReadTopBar(g).time, "00:00") << "no move, no clock";

  MidSecond(g);
  g.Tap(g.Card("QH"));  // to an empty column
  g.WaitIdle();
  EXPECT_FALSE(loop::Stats().pause);
  g.app().clock().Advance(59);
  EXPECT_EQ(loop::ReadTopBar(g).time, "00:59");

  g.app().Pause();
  g.app().clock().Advance(500);
  g.app().Resume();
  g.app().clock().Advance(500);
  EXPECT_EQ(loop::ReadTopBar(g).time, "00:59") << "the clock stands from the pause on";
  g.app().Pause();  // a second pause adds nothing
  EXPECT_EQ(loop::Stats().timeElapse, 59);
  g.app().Resume();

  MidSecond(g);
  g.Tap(g.Card("QC"));  // onto the King of Diamonds
  g.WaitIdle();
  g.app().clock().Advance(541);
  EXPECT_EQ(loop::ReadTopBar(g).time, "10:00");
  g.app().clock().Advance(3725 - 600);
  EXPECT_EQ(loop::ReadTopBar(g).time, "01:02:05");
  EXPECT_EQ(loop::ReadTopBar(g).moves, "2");
}

}  // namespace
