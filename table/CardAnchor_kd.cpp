// Tableau column acceptance, layout and turning of its top card.
#include "table/CardAnchor_kd.h"

#include "table/TableHost.h"

// Decides which cards a tableau column accepts, spreads its cards downwards and turns its top
// card. The drop tests differ only over an empty column: one accepts any card there, one refuses,
// and one accepts nothing else. Turning and refreshing both end by notifying gameCtrl, if there is
// one.
void CardAnchor_kd::Init() {
  CardSlot_kd::Init();
  type = "CardAnchor_" + std::to_string(anchorIndex);
}

bool CardAnchor_kd::Continues(const CardBase_kd* top, const CardBase_kd* card) {
  // Builds down in alternating colours: a red 7 goes on a black 8.
  return top->rank == card->rank + 1 && !top->IsSameColor(card);
}

bool CardAnchor_kd::CanDropCard(const CardBase_kd* card) const {
  const CardBase_kd* top = GetTopCard();
  return !top || Continues(top, card);
}

bool CardAnchor_kd::CanDropCard1(const CardBase_kd* card) const {
  const CardBase_kd* top = GetTopCard();
  return top && Continues(top, card);
}

bool CardAnchor_kd::CanDropCard2(const CardBase_kd*) const { return cardStack.empty(); }

void CardAnchor_kd::FlipTopCard(bool flip) {
  if (CardBase_kd* top = GetTopCard(); top && top->flip != flip) {
    top->Flip(flip, true);
    top->clickable = flip;
  }
  if (gameCtrl) gameCtrl->AfterLayout();
}

void CardAnchor_kd::LayOutColumn(CardSlot_kd& pile) {
  eng::Vec3 p = pile.Position();
  for (size_t i = 0; i < pile.cardStack.size(); ++i) {
    CardBase_kd* c = pile.cardStack[i];
    // A dragged card is not moved, but its space below is still counted, so the cards after it
    // keep their places.
    if (!pile.IsBeingDragged(c)) {
      c->SetPosition(p);
      c->SetDepth(pile.baseDepth + static_cast<int>(i));
    }
    p.y -= c->flip ? flipCardSpace : unflipCardSpace;
  }
}

void CardAnchor_kd::Refresh() {
  LayOutColumn(*this);
  if (gameCtrl) gameCtrl->AfterLayout();
}

bool CardAnchor_kd::HaveUnflipCard() const {
  for (const CardBase_kd* c : cardStack)
    if (!c->flip) return true;
  return false;
}

CardSlot_kd::Cards CardAnchor_kd::GetFlippedCards() const {
  Cards out;
  for (CardBase_kd* c : cardStack)
    if (c->clickable) out.push_back(c);
  return out;
}
