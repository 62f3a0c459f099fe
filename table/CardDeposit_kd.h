// A free cell: holds one card at most.
#pragma once

#include "table/CardSlot_kd.h"

class CardDeposit_kd : public CardSlot_kd {
 public:
  int capacity = 0;  // declared like the column's; a free cell never reads it

  void Init() override;
  bool CanDropCard(const CardBase_kd*) const override { return cardStack.empty(); }
  void FlipTopCard(bool flip) override;
  void Refresh() override;
};
