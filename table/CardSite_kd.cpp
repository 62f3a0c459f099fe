// Foundation acceptance, arrivals with their sparkle, and layout.
#include "table/CardSite_kd.h"

#include "table/TableHost.h"

// Builds one suit upward from the ace, which an empty pile requires. Cards come either by
// DropCard, where the sparkle starts at once, or by SmartMove, where it waits until the flight
// ends although the cards join the stack immediately. Refresh then piles them on one spot.
void CardSite_kd::Init() {
  CardSlot_kd::Init();
  type = "CardSite_" + std::to_string(anchorIndex);
}

bool CardSite_kd::CanDropCard(const CardBase_kd* card) const {
  const CardBase_kd* top = GetTopCard();
  if (!top) return card->rank == 1;
  return card->suit == top->suit && card->rank == top->rank + 1;
}

void CardSite_kd::DropCard(const Cards& cardList) {
  AddCards(cardList);
  needRefresh = true;
  if (!cardList.empty()) cardList.front()->PlayOnSiteAnimation();
}

void CardSite_kd::SmartMove(const Cards& cards, CardSlot_kd*) {
  CardBase_kd* first = cards.empty() ? nullptr : cards.front();
  moveCtrl->SmartMove(cards, Callback<MoveCardCtrl_kd::State>([this, first](MoveCardCtrl_kd::State) {
    needRefresh = true;
    if (first) first->PlayOnSiteAnimation();
  }));
  AddCards(cards);
}

std::vector<eng::Vec3> CardSite_kd::GetEmptyPosition(int num) const {
  return std::vector<eng::Vec3>(static_cast<size_t>(std::max(num, 0)), Position());
}

void CardSite_kd::Refresh() {
  const eng::Vec3 pos = Position();
  for (size_t i = 0; i < cardStack.size(); ++i) {
    CardBase_kd* c = cardStack[i];
    // A card in the player's hand keeps its place, state and depth.
    if (IsBeingDragged(c)) continue;
    c->SetPosition(pos);
    c->state = CardBase_kd::State::ide;
    c->SetDepth(baseDepth + static_cast<int>(i));
    c->HideShadows();
  }
  if (CardBase_kd* top = GetTopCard()) {
    // The loop hid this card's shadows as well; Flip switches them on again, so it must come after
    // the loop.
    top->Flip(true, false);
    top->clickable = true;
    // Only the top card casts a shadow: the cards beneath lie exactly under it.
  }
  if (gameCtrl) gameCtrl->AfterLayout();
}
