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

// A card is made with the look in use only; the looks tests look at all eight, built as a style
// switch builds them.
void BuildAllLooks(GameHarness& g) {
  for (CardBase_kd* c : g.ctrl().deck)
    for (int s = 0; s < CardBase_kd::kStyleCount; ++s) ASSERT_TRUE(c->BuildStyle(s)) << c->ToString() << " style " << s;
}

TEST(CardLooks, TheQueenOfHeartsIsNamedAsTheAtlasExpects) {
  GameHarness g;
  BuildAllLooks(g);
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
  BuildAllLooks(g);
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

// The faces beyond the contract: pips, courts in every style and suit-hued ranks in four colour
// stand in for the contract's sprites, which keep their names but hide while replaced.
TEST(CardLooks, PicturesAndSuitRanksStandInForTheContractSprites) {
  GameHarness g;
  BuildAllLooks(g);
  struct Case {
    const char* card;
    int style;
    const char* picture;  // "" when the contract's centre picture shows
    const char* suitRank;  // "" when the contract's rank shows
  };
  const Case cases[] = {
      {"7S", 0, "Card-Pips-Spades-07", ""},
      {"10D", 3, "Card-Pips-Diamonds-10-s4", ""},
      {"2C", 4, "Card-Pips-Clubs-02-s5", ""},
      {"AS", 0, "", ""},
      {"QH", 0, "", ""},
      {"7S", 6, "", ""},
      {"9H", 7, "", ""},
      {"QH", 2, "Card-Texture-QueenHearts-s3", ""},
      {"KS", 6, "Card-Texture-KingSpades-s7", ""},
      {"JC", 7, "Card-Texture-JackClubs-s8", ""},
      {"10D", 2, "Card-Pips-Diamonds-10-s3", "Card-Blue-Num-10-s3"},
      {"AC", 2, "", "Card-Green-Num-01-s3"},
      {"5H", 2, "Card-Pips-Hearts-05-s3", ""},
  };
  for (const Case& c : cases) {
    const CardBase_kd* card = g.Card(c.card);
    const std::string what = std::string(c.card) + " style " + std::to_string(c.style);
    const ui::UISprite* picture = card->cardPictureStyle[c.style];
    const ui::UISprite* suitRank = card->cardSuitNumberStyle[c.style];
    ASSERT_TRUE(picture) << what;
    const bool hasPicture = *c.picture != 0;
    EXPECT_EQ(picture->gameObject->activeSelf(), hasPicture) << what;
    EXPECT_EQ(card->cardColorBigStyle[c.style]->gameObject->activeSelf(), !hasPicture) << what;
    if (hasPicture) {
      EXPECT_EQ(picture->spriteName(), c.picture) << what;
    }
    const bool hasSuitRank = *c.suitRank != 0;
    EXPECT_EQ(suitRank && suitRank->gameObject->activeSelf(), hasSuitRank) << what;
    EXPECT_EQ(card->cardNumberStyle[c.style]->gameObject->activeSelf(), !hasSuitRank) << what;
    if (hasSuitRank) {
      EXPECT_EQ(suitRank->spriteName(), c.suitRank) << what;
    }
  }
  // Every stand-in any card shows exists in the atlas.
  const ui::Atlas& atlas = ui::Atlas::Main();
  for (const CardBase_kd* c : g.ctrl().deck)
    for (int s = 0; s < CardBase_kd::kStyleCount; ++s)
      for (const ui::UISprite* sp : {c->cardPictureStyle[s], c->cardSuitNumberStyle[s]})
        if (sp && sp->gameObject->activeSelf()) {
          EXPECT_TRUE(atlas.HasSprite(sp->spriteName())) << c->ToString() << " style " << s << ": " << sp->spriteName();
        }
}

// A covered card in a column shows its top 46 units (the column steps 50 lower): in every style
// that strip holds the whole index and suit mark and nothing else of the face; the large-index and
// jumbo styles really have a larger index than the classic one.
TEST(CardLooks, TheStripACoveredCardShowsHoldsOnlyTheIndexAndSuit) {
  GameHarness g;
  BuildAllLooks(g);
  const CardBase_kd* c = g.Card("10D");
  const float stripBottom = 96 / 2.f - 46;
  auto bottom = [](const ui::UISprite* s) { return s->gameObject->localPosition.y - s->height / 2; };
  auto top = [](const ui::UISprite* s) { return s->gameObject->localPosition.y + s->height / 2; };
  auto inside = [](const ui::UISprite* s) {
    const eng::Vec3 p = s->gameObject->localPosition;
    return p.x - s->width / 2 >= -34 && p.x + s->width / 2 <= 34 && p.y + s->height / 2 <= 48;
  };
  for (int s = 0; s < CardBase_kd::kStyleCount; ++s) {
    for (const ui::UISprite* index : {c->cardNumberStyle[s], c->cardColorStyle[s], c->cardSuitNumberStyle[s]}) {
      if (!index) continue;
      EXPECT_GE(bottom(index), stripBottom) << "style " << s << ": the index reaches below the strip";
      EXPECT_TRUE(inside(index)) << "style " << s << ": the index leaves the card";
    }
    for (const ui::UISprite* picture : {c->cardColorBigStyle[s], c->cardPictureStyle[s]}) {
      ASSERT_TRUE(picture) << s;
      EXPECT_LE(top(picture), stripBottom) << "style " << s << ": the picture shows under the index";
      EXPECT_GE(bottom(picture), -48) << "style " << s;
    }
  }
  auto area = [&](int s) { return c->cardNumberStyle[s]->width * c->cardNumberStyle[s]->height; };
  EXPECT_GT(area(1), 1.4f * area(0)) << "large index";
  EXPECT_GT(area(7), area(1)) << "jumbo is the largest index";
}

// A card holds the look in use only; a look built later shows the same card, turned the same
// way and with the same back, as one built with the card.
TEST(CardLooks, OtherLooksAreBuiltWhenFirstShownAndShowTheSameCard) {
  GameHarness g;
  CardBase_kd* c = g.Card("QS");
  for (int s = 1; s < CardBase_kd::kStyleCount; ++s) EXPECT_EQ(c->styleGo[s], nullptr) << "style " << s;
  ASSERT_NE(c->styleGo[0], nullptr);
  c->SetCardBack("Card-Back-BG-03");
  c->Flip(false, false);
  c->SetStyle(5);
  ASSERT_NE(c->styleGo[5], nullptr);
  EXPECT_TRUE(c->styleGo[5]->activeSelf());
  EXPECT_FALSE(c->styleGo[0]->activeSelf());
  EXPECT_EQ(c->cardColorBigStyle[5]->spriteName(), "Card-Texture-QueenSpades-s6");
  EXPECT_EQ(c->cardNumberStyle[5]->spriteName(), "Card-Black-Num-12-s6");
  EXPECT_EQ(c->cardBackStyle[5]->spriteName(), "Card-Back-BG-03");
  EXPECT_TRUE(c->cardBackStyle[5]->gameObject->activeSelf()) << "face down in the new look too";
  EXPECT_EQ(c->styleGo[5]->name, "Style5");
  EXPECT_EQ(c->gameObject->Find("Style5"), c->styleGo[5]);
  c->Flip(true, false);
  EXPECT_FALSE(c->cardBackStyle[5]->gameObject->activeSelf());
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
