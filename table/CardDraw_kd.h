// The waste: shows its last three cards fanned out and offers its top card for play.
#pragma once

#include "table/CardSlot_kd.h"

class CardDraw_kd : public CardSlot_kd {
 public:
  eng::Vec3 rightSlot, centerSlot, leftSlot;  // the fan: the top card on the right
  std::unique_ptr<MoveCardCtrl_kd> stackMove;  // slides the fan while drawn cards fly in

  void Init() override;
  void OnPlaced() override;
  void Update() override;
  bool FromJsonString(const std::string& data, const Cards& deck) override;
  void AddCards(const Cards& cards) override;
  void Refresh() override;
  std::vector<eng::Vec3> GetEmptyPosition(int num) const override;
  void SmartMove(const Cards& cards, CardSlot_kd* source) override;
  bool OnTapCard(CardBase_kd* card) override;
  void OnPrepareSmartMove(const Cards& cards, CardSlot_kd* target) override;
  bool OnDropCard(CardBase_kd* card) override;
  void ReverseMove(const Move_kd& move) override;
  void OnReverseMove(Cards cards, bool flip) override;

  void CollapseCards(int num);
  void ExpandCards(int num = 0);
  void RecycleCards();
};
