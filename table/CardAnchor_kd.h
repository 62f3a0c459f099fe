// A tableau column: built down in alternating colours, any card on an empty column.
#pragma once

#include "table/CardSlot_kd.h"

class CardAnchor_kd : public CardSlot_kd {
 public:
  int capacity = 0;  // cards the random deal gives this column

  void Init() override;
  bool CanDropCard(const CardBase_kd* card) const override;
  bool CanDropCard1(const CardBase_kd* card) const;  // continues the column's sequence
  bool CanDropCard2(const CardBase_kd* card) const;  // the column is empty
  void FlipTopCard(bool flip) override;
  void Refresh() override;
  bool HaveUnflipCard() const;
  Cards GetFlippedCards() const;

  // One rank below `top` and of the other colour.
  static bool Continues(const CardBase_kd* top, const CardBase_kd* card);
  // Places the cards down from the pile's position: 50 below a face-up card, 20 below a face-down one.
  static void LayOutColumn(CardSlot_kd& pile);
};
