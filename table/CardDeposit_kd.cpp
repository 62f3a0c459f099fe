// Free cell naming, layout and turning of its card.
#include "table/CardDeposit_kd.h"

#include "table/TableHost.h"
#include "table/CardAnchor_kd.h"

void CardDeposit_kd::Init() {
  CardSlot_kd::Init();
  type = "CardDeposit_kd_" + std::to_string(anchorIndex);
}

void CardDeposit_kd::FlipTopCard(bool flip) {
  if (CardBase_kd* top = GetTopCard(); top && top->flip != flip) {
    top->Flip(flip, true);
    top->clickable = flip;
  }
}

void CardDeposit_kd::Refresh() {
  CardAnchor_kd::LayOutColumn(*this);
  // A free cell's card can always be played; one rebuilt from a record (restart, resume)
  // must not keep the "not movable" mark it had in a column before.
  for (CardBase_kd* c : cardStack) c->clickable = c->flip;
  if (gameCtrl) gameCtrl->AfterLayout();
}
