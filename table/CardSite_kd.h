// A foundation: built up in one suit from the Ace; cards stack exactly on top of each other.
#pragma once

#include "table/CardSlot_kd.h"

class CardSite_kd : public CardSlot_kd {
 public:
  void Init() override;
  bool CanDropCard(const CardBase_kd* card) const override;
  void DropCard(const Cards& cardList) override;
  void SmartMove(const Cards& cards, CardSlot_kd* source) override;
  std::vector<eng::Vec3> GetEmptyPosition(int num) const override;
  void Refresh() override;
};
