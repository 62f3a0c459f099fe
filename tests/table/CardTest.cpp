// A card's looks and touch: the sprite names of all eight styles (the contract with the
// atlas), turning without the clip, and drags converted from screen pixels.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "ui/Atlas.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

TEST(CardLooks, TheQueenOfHeartsIsNamedAsTheAtlasExpects) {
  GameHarness g;
  const CardBase_kd* q = g.Card("QH");
  EXPECT_EQ(q->cardColorBigStyle[0]->spriteName(), "Card-Texture-QueenHearts");
  EXPECT_EQ(q->cardColorBigStyle[1]->spriteName(), "Card-Texture-QueenHearts-s2");
  EXPECT_EQ(q->cardColorBigStyle[2]->spriteName(), "Card-Color-Hearts-s3");
  EXPECT_EQ(q->cardColorBigStyle[5]->spriteName(), "Card-Texture-QueenHearts-s6");
  EXPECT_EQ(q->cardColorBigStyle[7]->spriteName(), "Card-Color-Hearts-s8");
  EXPECT_EQ(q->cardColorStyle[2]->spriteName(), "Card-Color-Hearts-s3");
  EXPECT_EQ(q->cardNumberStyle[0]->spriteName(), "Card-Red-Num-12");
  EXPECT_EQ(q->cardNumberStyle[7]->spriteName(), "Card-Red-Num-12-s8");
  EXPECT_EQ(g.Card("AC")->cardNumberStyle[0]->spriteName(), "Card-Black-Num-01");
  EXPECT_EQ(g.Card("10D")->cardNumberStyle[3]->spriteName(), "Card-Red-Num-10-s4");
  EXPECT_EQ(g.Card("10D")->cardColorBigStyle[3]->spriteName(), "Card-Color-Diamonds-s4");
}

// Every name that any card gives any of its sprites exists in the generated atlas.
TEST(CardLooks, EverySpriteNameOfEveryStyleIsInTheAtlas) {
  GameHarness g;
  const ui::Atlas& atlas = ui::Atlas::Main();
  ASSERT_GT(atlas.Count(), 0u) << "no atlas: build fc_art";
  for (const CardBase_kd* c : g.ctrl().deck)
    for (int s = 0; s < CardBase_kd::kStyleCount; ++s)
      for (const ui::UISprite* sp : {c->cardColorStyle[s], c->cardColorBigStyle[s], c->cardNumberStyle[s], c->cardBackStyle[s]})
        EXPECT_TRUE(atlas.HasSprite(sp->spriteName())) << c->ToString() << " style " << s << ": " << sp->spriteName();
  EXPECT_EQ(g.Card("5S")->width, 68);
  EXPECT_EQ(g.Card("5S")->height, 96);
  EXPECT_EQ(g.Card("5S")->ToString(), "Card suit = Spades, rank = 5, flip = True");
}

TEST(CardLooks, TurningWithoutTheClipKeepsTheState) {
  GameHarness g;
  CardBase_kd* c = g.Card("7H");
  c->Flip(false, true);  // face down never plays the clip
  EXPECT_FALSE(c->flip);
  EXPECT_EQ(c->state, CardBase_kd::State::ide);
  EXPECT_TRUE(c->cardBack()->gameObject->activeSelf());
  EXPECT_FALSE(c->frontShadow()->activeSelf());
  c->Flip(true, false);
  EXPECT_EQ(c->state, CardBase_kd::State::ide);
  EXPECT_FALSE(c->cardBack()->gameObject->activeSelf());
  EXPECT_FALSE(c->ani()->IsPlaying());
  c->Flip(false, false);
  c->Flip(true, true);
  EXPECT_EQ(c->state, CardBase_kd::State::flip);
  EXPECT_TRUE(c->ani()->IsPlaying("AM_Card_Show"));
  g.app().Advance(0.3);
  EXPECT_EQ(c->state, CardBase_kd::State::ide) << "the show clip's end event returns the card to idle";
}

// A flight at speed 2 takes half the time, and the card keeps the shorter time afterwards.
TEST(CardLooks, ASpeedFactorShortensTheFlightForGood) {
  GameHarness g;
  CardBase_kd* c = g.Card("7H");
  c->SetDuration(0.2f);
  c->MoveTo(c->GetPosition() + eng::Vec3{0, 100, 0}, 2.f);
  EXPECT_FLOAT_EQ(c->Duration(), 0.1f);
  c->MoveTo(c->GetPosition(), 1.f);
  EXPECT_FLOAT_EQ(c->Duration(), 0.1f);
}

// On a screen twice as tall as the design height a drag of 100 pixels moves the cards 50 units.
TEST(CardTouch, DragsAreConvertedFromScreenPixels) {
  test::GameOptions o;
  o.width = 1280;
  o.height = 2560;
  GameHarness g(o);
  g.Arrange({{10, "KD 5H"}});
  CardBase_kd* c = g.Card("5H");
  EXPECT_FLOAT_EQ(c->scaleDiff, 0.5f);
  const eng::Vec3 at = c->GetPosition();
  const eng::Vec2 p = g.TouchPoint(c);
  g.app().PointerDown(p);
  g.Step();
  g.app().PointerMove({p.x + 100, p.y});
  g.Step();
  EXPECT_NEAR(c->GetPosition().x, at.x + 50, 1e-3);
  g.app().PointerUp({p.x + 100, p.y});
  g.Step();
}

}  // namespace
