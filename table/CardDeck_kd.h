// The stock: deals fly from its place; in a random deal it hands cards to the waste, one or
// three per tap, and takes the waste back when it is empty.
#pragma once

#include "table/CardSlot_kd.h"

#include "ui/Events.h"

class CardDeck_kd : public CardSlot_kd, public ui::PointerHandler {
 public:
  void Init() override;
  void AddCards(const Cards& cards) override;
  void Refresh() override;
  // Index 0 is the stock's top: the next card drawn.
  CardBase_kd* GetTopCard() const override;
  std::vector<eng::Vec3> GetEmptyPosition(int num) const override;
  bool OnTapCard(CardBase_kd* card) override;
  void OnDragCard(CardBase_kd*) override {}
  void OnDraging(CardBase_kd*, eng::Vec3) override {}
  bool OnDropCard(CardBase_kd*) override { return false; }
  void OnReverseMove(Cards cards, bool flip) override;

  // Touches on the stock's own place: lifting the finger from an empty stock recycles the waste.
  void OnPress(bool down) override;
  bool HandlesDrag() const override { return false; }
};
