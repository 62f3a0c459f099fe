// Hints through the real input path: the H key's suggestion in the searches' order, the ghost
// glide and its timing, the no-hint note, and the idle hint that shines once per idle spell.
#include "tests/game/loop_support.h"

#include "game/HintMoveCtrl_kd.h"
#include "table/CardAnchor_kd.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;
using test::GameOptions;

// Column tops with no move among them (and no Ace), columns 10..16; column 17 left empty.
std::map<int, std::string> Stuck() {
  // 5S is the only black card here and no red 6 is on show, so nothing can be laid on anything;
  // the other six tops are red and would need a black card to go onto.
  return {{10, "5S"}, {11, "9H"}, {12, "KD"}, {13, "2D"}, {14, "7H"}, {15, "JH"}, {16, "3D"}};
}
std::map<int, std::string> With(std::map<int, std::string> t, std::map<int, std::string> more) {
  // An entry of `more` replaces the pile of the same number, and other piles stay. Both maps are
  // taken by value, so a caller's map is not changed.
  for (auto& [k, v] : more) t[k] = v;
  return t;
}

// Counts real cards and ghosts alike: 52 at rest, 53 while a hint for one card glides.
int CardObjects() { return static_cast<int>(eng::Engine::Get().FindObjectsOfType<CardBase_kd>().size()); }

std::string GhostNames(const GameHarness& g) {
  std::string out;
  // Joined in list order with single spaces, the form HintCase::cards is written in; no ghosts
  // give "".
  for (const CardBase_kd* c : g.ctrl().hintCtrl->cardList) out += (out.empty() ? "" : " ") + GameHarness::NameOf(c);
  return out;
}

struct HintCase {
  const char* what;
  // Pile number to its cards, bottom first: 0 to 3 are the foundations, 6 to 9 the free cells, 10
  // to 17 the columns.
  std::map<int, std::string> piles;
  const char* cards;  // the suggested cards, "" for none
  // Not looked at when `cards` is "".
  int target;
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.what; }

class HintOrder : public ::testing::TestWithParam<HintCase> {};

// Cases with several possible moves pin the order. In TheEarlierColumnWins both 8S onto 9H and 7D
// onto 8C would do, and 8S is expected because column 10 comes before column 12.
TEST_P(HintOrder, TheHintKeySuggestsTheFirstMoveInSearchOrder) {
  const HintCase& c = GetParam();
  GameHarness g;
  g.Arrange(c.piles);
  loop::Press(g, 'h');
  if (!*c.cards) {
    EXPECT_FALSE(g.ctrl().uiHint->IsShowing());
    EXPECT_TRUE(g.ctrl().uiNoHint->activeSelf()) << "the no-hint note";
    return;
  }
  ASSERT_TRUE(g.ctrl().uiHint->IsShowing());
  EXPECT_EQ(GhostNames(g), c.cards);
  // sourceSlot is held against the pile the cards would go to, not the one they leave: for 8S out
  // of column 10 onto 9H it is pile 11.
  EXPECT_EQ(g.ctrl().hintCtrl->sourceSlot, g.Pile(c.target));
  // Cuts the first name out of the list; with a single card find gives npos and substr keeps the
  // whole text.
  const CardBase_kd* first = g.Card(std::string(c.cards).substr(0, std::string(c.cards).find(' ')));
  EXPECT_EQ(g.ctrl().uiHint->gameObject->localPosition, first->GetPosition()) << "the frame sits on the card";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HintOrder,
    ::testing::Values(
        HintCase{"AnAceGoesHomeBeforeAnyColumnMove", {{10, "7C"}, {11, "6D"}, {12, "AH"}}, "AH", 0},
        HintCase{"TheEarlierColumnWins", {{10, "8S"}, {11, "9H"}, {12, "7D"}, {13, "8C"}}, "8S", 11},
        HintCase{"ALoneCardToAnEmptyColumn", Stuck(), "5S", 17},
        HintCase{"ATopCardToAFreeCellLast", With(Stuck(), {{6, "AH"}, {17, "QD"}}), "5S", 7},
        HintCase{"AFreeCellCardIsNeverSuggested", With(Stuck(), {{6, "AH"}, {7, "9C"}, {8, "8D"}, {9, "KS"}, {17, "QD"}}),
                 "", 0}),
    [](const auto& info) { return std::string(info.param.what); });

// The group search reads the table only (with a free space on the table the single-card
// passes always answer first, so it is asked directly here).
TEST(HintSearch, AGroupGoesOntoCardsAndAnEmptyTargetIsPassedOver) {
  GameHarness g;
  // 7H alone does not fit on 9D, so only the pair can go, led by its lowest card, 8S.
  g.Arrange({{10, "8S 7H"}, {11, "9D"}});
  auto hint = g.ctrl().FindSmartMoveHint();
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->target, g.Pile(11));
  ASSERT_EQ(hint->cards.size(), 2u);
  EXPECT_EQ(GameHarness::NameOf(hint->cards[0]), "8S");

  g.Arrange({{10, "8S 7H"}, {11, "5C"}});  // only empty columns and free cells would take them
  EXPECT_FALSE(g.ctrl().FindSmartMoveHint().has_value());
}

TEST(HintGlide, GhostsGlideToTheTargetWhileTheTableIsHeldThenVanish) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}});
  // Read before the key is pressed, as the place the ghost has to start from.
  const eng::Vec3 ace = g.Card("AH")->GetPosition();
  loop::Press(g, 'h');
  ASSERT_TRUE(g.ctrl().uiHint->IsShowing());
  EXPECT_EQ(CardObjects(), 53) << "one ghost";
  EXPECT_TRUE(g.ctrl().autoPlaying);
  // A tap on this ace would otherwise send it home, so its staying in column 10 shows that the
  // table is held.
  g.Tap(g.Card("AH"));  // refused while the ghost glides
  EXPECT_EQ(g.Card("AH")->slot, g.Pile(10));

  const CardBase_kd* ghost = g.ctrl().hintCtrl->cardList.at(0);
  // The waits add up against a hold of 0.5 s, a glide of 0.43 s and a second hold. 0.35 s falls in
  // the first hold, 1.0 s just after the landing at 0.93 s, and 1.5 s after the whole hint.
  loop::Wait(g, 0.35);
  EXPECT_EQ(ghost->gameObject->localPosition, ace) << "the frame holds for half a second first";
  loop::Wait(g, 0.65);
  EXPECT_EQ(ghost->gameObject->localPosition, g.Pile(0)->Position()) << "a glide takes about 0.43 s";
  EXPECT_TRUE(g.ctrl().uiHint->IsShowing()) << "and holds again";
  loop::Wait(g, 0.5);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing());
  EXPECT_FALSE(g.ctrl().autoPlaying);
  g.Step();
  EXPECT_EQ(CardObjects(), 52);
  EXPECT_EQ(g.Card("AH")->slot, g.Pile(10)) << "a hint moves no real card";
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 0);
}

TEST(HintNote, ShowsForOneSecondAndASecondPressMeanwhileDoesNothing) {
  GameHarness g;
  // All four free cells and column 17 are filled, so no space is left for a single card, and the
  // ace in cell 6 does not count because free cells are not searched.
  g.Arrange(With(Stuck(), {{6, "AH"}, {7, "9C"}, {8, "8D"}, {9, "KS"}, {17, "QD"}}));
  loop::Press(g, 'h');
  ASSERT_TRUE(g.ctrl().uiNoHint->activeSelf());
  loop::Wait(g, 0.5);
  loop::Press(g, 'h');
  // 0.85 s after the first press the note is still up, and at 1.05 s it must be gone. Had the
  // second press restarted it, it would stay until 1.5 s.
  loop::Wait(g, 0.35);
  EXPECT_TRUE(g.ctrl().uiNoHint->activeSelf());
  loop::Wait(g, 0.2);
  EXPECT_FALSE(g.ctrl().uiNoHint->activeSelf()) << "one second after the first press, not the second";
}

TEST(HintGlide, NoHintWhileTheDealIsLaidOut) {
  GameOptions o;
  // Lets the harness return with the deal still running; otherwise the key would be pressed on a
  // finished table.
  o.waitForDeal = false;
  GameHarness g(o);
  g.Step(10);
  ASSERT_TRUE(g.ctrl().IsDealing());
  loop::Press(g, 'h');
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing());
  EXPECT_EQ(CardObjects(), 52);
  ASSERT_TRUE(g.WaitDealt());
}

TEST(HintGlide, ANewDealTakesOverFromAGlide) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}});
  loop::Press(g, 'h');
  ASSERT_EQ(CardObjects(), 53);
  loop::Press(g, 'n', true);
  // Ctrl+N only asks for the advertisement; the deal starts once this answer has come in.
  g.app().engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
  g.Step();
  ASSERT_TRUE(g.ctrl().IsDealing());
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing());
  // The glide's end must not hand the table back in the middle of the deal.
  bool heldThroughout = true;
  // Looks at the flag in each frame of the deal, since a release in the middle could be hidden by
  // a later hold. The frame after the deal ends is left out, as the table may be free by then.
  while (g.ctrl().IsDealing()) {
    heldThroughout = heldThroughout && g.ctrl().autoPlaying;
    g.Step();
  }
  EXPECT_TRUE(heldThroughout);
  EXPECT_EQ(CardObjects(), 52) << "the ghost is gone";
}

// --- the idle hint -------------------------------------------------------------------------

// A tap somewhere on the table where no card lies.
void TouchTable(GameHarness& g) {
  // Press and release come at the same point in separate frames, so this is a tap and not a drag.
  const eng::Vec2 at = g.ScreenOf({0, -300, 0});
  g.app().PointerDown(at);
  g.Step();
  g.app().PointerUp(at);
  g.Step();
}

// playAni is asked for too, because IsShowing is also true for the hint of the H key.
bool Shining(const GameHarness& g) { return g.ctrl().uiHint->IsShowing() && g.ctrl().uiHint->playAni; }

TEST(IdleHint, ShinesOncePerIdleSpellAndAgainAfterTheNextTouch) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  g.Tap(g.Card("9D"));  // a move: the clock runs
  g.WaitIdle();
  loop::Wait(g, 4.5);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing()) << "not within 5 s";
  // 7.5 s idle in all. The shine has begun by now, so its 7 s are over by 14.5 s at the latest,
  // before the next look at 15.5 s.
  loop::Wait(g, 3.0);
  ASSERT_TRUE(Shining(g));
  EXPECT_EQ(g.ctrl().uiHint->gameObject->localPosition, g.Card("AH")->GetPosition());
  EXPECT_EQ(CardObjects(), 52) << "an automatic hint only shines, no ghosts";
  EXPECT_FALSE(g.ctrl().autoPlaying);

  loop::Wait(g, 8.0);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing()) << "it shines for 7 s";
  bool again = false;
  // Looks after every one of the 1200 steps, so a shine that came and went would still be noticed.
  for (int i = 0; i < 20 * 60; ++i) {
    g.Step();
    again = again || g.ctrl().uiHint->IsShowing();
  }
  EXPECT_FALSE(again) << "once per idle spell";

  TouchTable(g);
  loop::Wait(g, 7.5);
  EXPECT_TRUE(Shining(g)) << "a touch starts a new spell";
  TouchTable(g);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing()) << "a touch puts the frame away";
}

TEST(IdleHint, NotBeforeTheFirstMoveNorAfterAPauseUntilTheNextMove) {
  GameHarness g;
  g.Arrange({{10, "KS AH"}, {11, "9D"}, {12, "QC"}});
  loop::Wait(g, 10);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing()) << "the clock has not started";
  g.Tap(g.Card("9D"));
  g.WaitIdle();
  // Resuming does not start the clock again; only the tap on QC below does, and the idle hint
  // depends on a running clock.
  g.app().Pause();
  g.app().Resume();
  loop::Wait(g, 10);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing()) << "the clock stands since the pause";
  g.Tap(g.Card("QC"));
  g.WaitIdle();
  loop::Wait(g, 7.5);
  EXPECT_TRUE(Shining(g));
}

TEST(IdleHint, TheHintSettingOffStopsItButTheKeyStillWorks) {
  GameOptions o;
  // Has to be in the options before the harness is built, so that the game starts with the hint
  // switched off.
  o.intSettings["hint_kd"] = 0;
  GameHarness g(o);
  g.Arrange({{10, "KS AH"}, {11, "9D"}});
  g.Tap(g.Card("9D"));
  g.WaitIdle();
  loop::Wait(g, 10);
  EXPECT_FALSE(g.ctrl().uiHint->IsShowing());
  loop::Press(g, 'h');
  EXPECT_TRUE(g.ctrl().uiHint->IsShowing());
  EXPECT_EQ(GhostNames(g), "AH");
}

}  // namespace
