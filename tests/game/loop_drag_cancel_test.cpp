// A card held under the finger when the table is taken away (pause, undo, a pop-up, a deal, a
// restart, a win) flies home and is let go; after a tap move the uncovered card answers at once.
#include "tests/game/loop_support.h"

#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIMessageBox.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::GameHarness;

void AnswerAdvert(GameHarness& g) {
  g.app().engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,yes");
  g.Step();
}

// Presses on the card and moves it 40 units down (over no pile); the finger stays down.
eng::Vec2 Hold(GameHarness& g, const CardBase_kd* card) {
  const eng::Vec2 at = g.TouchPoint(card);
  g.app().PointerDown(at);
  g.Step();
  const eng::Vec2 to = g.ScreenOf({card->GetPosition().x, card->GetPosition().y - 10, 0});
  for (int i = 1; i <= 4; ++i) {
    g.app().PointerMove({at.x, at.y + (to.y - at.y) * static_cast<float>(i)});
    g.Step();
  }
  return {at.x, at.y + (to.y - at.y) * 4};
}

// The finger goes on moving over the table and lets go.
void Release(GameHarness& g, eng::Vec2 at) {
  for (int i = 1; i <= 3; ++i) {
    g.app().PointerMove({at.x + 30.f * static_cast<float>(i), at.y});
    g.Step();
  }
  g.app().PointerUp({at.x + 90, at.y});
  g.Step();
}

bool AnyPileHolding(const GameHarness& g) {
  for (const CardSlot_kd* s : g.ctrl().allCardSlot)
    if (s->moveCtrl->state == MoveCardCtrl_kd::State::normal_move) return true;
  return false;
}

// Cards that a fresh layout of every pile would move: cards left off their place.
std::string Stranded(GameHarness& g) {
  std::vector<eng::Vec3> before;
  for (const CardBase_kd* c : g.ctrl().deck) before.push_back(c->GetPosition());
  for (CardSlot_kd* s : g.ctrl().allCardSlot) s->SetRefresh();
  g.Step();
  std::string out;
  for (size_t i = 0; i < before.size(); ++i)
    if (eng::Vec3::Distance(before[i], g.ctrl().deck[i]->GetPosition()) > 0.01f)
      out += GameHarness::NameOf(g.ctrl().deck[i]) + " ";
  return out;
}

struct Interruption {
  const char* name;
  std::function<void(GameHarness&)> before;  // with no card held yet
  std::function<void(GameHarness&)> during;  // while 8C is held
  int home;                                  // the pile 8C rests on at the end; -1: a new deal
  std::function<void(GameHarness&)> after = {};  // before the card is tapped again
};

void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }

class HeldCard : public ::testing::TestWithParam<Interruption> {};

// 8C was tapped onto 9D (column 10) and is held when the table is taken away.
TEST_P(HeldCard, FliesHomeAndIsLetGo) {
  GameHarness g;
  g.Arrange({{10, "KS 9D"}, {11, "QH 8C"}});
  g.Tap(g.Card("8C"));
  g.WaitIdle();
  ASSERT_EQ(g.Card("8C")->slot, g.Pile(10));
  if (GetParam().before) GetParam().before(g);
  const eng::Vec2 at = Hold(g, g.Card("8C"));
  ASSERT_EQ(g.Card("8C")->state, CardBase_kd::State::drag);
  const int moves = MoveHistory_kd::Instance()->Count();
  GetParam().during(g);
  EXPECT_FALSE(AnyPileHolding(g)) << "no pile is left in drag mode";
  EXPECT_NE(g.Card("8C")->state, CardBase_kd::State::drag);
  Release(g, at);
  if (GetParam().home < 0) {
    ASSERT_TRUE(g.WaitDealt());
  }
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(Stranded(g), "");
  EXPECT_FALSE(AnyPileHolding(g));
  if (GetParam().home >= 0) {
    EXPECT_EQ(g.Card("8C")->slot, g.Pile(GetParam().home));
    EXPECT_LE(MoveHistory_kd::Instance()->Count(), moves) << "letting go afterwards makes no move";
    if (GetParam().after) GetParam().after(g);
    // The card is the player's again.
    g.Tap(g.Card("8C"));
    g.WaitIdle();
    EXPECT_EQ(MoveHistory_kd::Instance()->Count(), GetParam().home == 10 ? moves + 1 : moves);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loop, HeldCard,
    ::testing::Values(
        Interruption{"Pause", {}, [](GameHarness& g) {
                       g.app().Pause();
                       g.Step();
                       g.app().Resume();
                       g.Step();
                     }, 10},
        // A second finger on the bar's undo button: the held card itself goes back to column 11.
        Interruption{"Undo", {}, [](GameHarness& g) {
                       g.ctrl().uiBottom->OnUndoBtn();
                       g.Step();
                     }, 11},
        // The box is answered before the card is tapped again.
        Interruption{"MessageBox", {}, [](GameHarness& g) {
                       g.ctrl().ShowMessageBox("Progress cannot be saved");
                       g.Step();
                     }, 10, [](GameHarness& g) {
                       g.ctrl().uiMessageBox->Show(false, "");
                       loop::Wait(g, 1);
                     }},
        // Ctrl+N asked before the card was picked up; the advertisement's answer comes during the drag.
        Interruption{"LateAnswerNewGame", [](GameHarness& g) { loop::Press(g, 'n', true); }, AnswerAdvert, -1},
        Interruption{"LateAnswerRestart", [](GameHarness& g) {
                       g.ctrl().uiGameTipBox->OnRestartBtn();
                       g.Step();
                     }, AnswerAdvert, -1}),
    [](const ::testing::TestParamInfo<Interruption>& i) { return std::string(i.param.name); });

// The last card's tap wins the game half a second later; a card picked up off a foundation
// meanwhile flies back before the win screen covers the table.
TEST(HeldCardAtTheWin, FliesBackToItsFoundation) {
  GameHarness g;
  loop::ArrangeOneCardFromTheWin(g);
  g.Tap(g.Card("KC"));
  const eng::Vec2 at = Hold(g, g.Card("KH"));
  ASSERT_EQ(g.Card("KH")->state, CardBase_kd::State::drag);
  ASSERT_TRUE(g.StepUntil([&] { return g.ctrl().isWin; }, 60));
  EXPECT_FALSE(AnyPileHolding(g));
  Release(g, at);
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(g.Card("KH")->slot, g.Pile(1));
  EXPECT_EQ(Stranded(g), "");
}

// A quick player taps the card a tap move uncovered while the first card is still flying; the
// flying card itself takes no tap until it lands.
TEST(TapMove, TheUncoveredCardAnswersAtOnceAndTheFlyingCardWaits) {
  GameHarness g;
  g.Arrange({{10, "AH 9D"}, {11, "10C"}});
  ASSERT_FALSE(g.Card("AH")->clickable) << "under a card it does not run with";
  g.Tap(g.Card("9D"));
  ASSERT_TRUE(g.Card("9D")->IsFlying());
  g.Tap(g.Card("AH"));
  EXPECT_EQ(g.Card("AH")->slot, g.Pile(0)) << "the ace went up while the nine was flying";
  ASSERT_TRUE(g.Card("9D")->IsFlying());
  g.Tap(g.Card("9D"));
  EXPECT_EQ(g.Card("9D")->slot, g.Pile(11)) << "a tap on the flying card does nothing";
  EXPECT_EQ(g.SoundCount("card_error-wav"), 0);
  ASSERT_TRUE(g.WaitIdle());
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 2);
  EXPECT_EQ(Stranded(g), "");
  // Landed, it is the player's again: 9D goes up to a free cell or an empty column.
  g.Tap(g.Card("9D"));
  g.WaitIdle();
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 3);
}

}  // namespace
