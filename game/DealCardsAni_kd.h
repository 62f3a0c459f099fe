// Deals the cards onto the tableau columns one per frame, each flying from the stock.
#pragma once

#include "engine/Object.h"

#include <memory>
#include <vector>

class CardAnchor_kd;
class CardBase_kd;
class CardDeck_kd;
class CardSlot_kd;
class CardSolvableRound_kd;

class DealCardsAni_kd : public eng::Component {
 public:
  // The cards still to deal: the controller's deal list, emptied card by card as they fly.
  std::vector<CardBase_kd*>* deck = nullptr;
  CardDeck_kd* cardDeck = nullptr;
  std::vector<CardAnchor_kd*> cardAnchorList;
  std::shared_ptr<CardSolvableRound_kd> round;
  bool finish = true;  // no deal is running

  void StartDeal(std::vector<CardBase_kd*>* dealList, CardDeck_kd* stock, const std::vector<CardAnchor_kd*>& columns,
                 std::shared_ptr<CardSolvableRound_kd> deal);
  // Ends a running deal at once (a new deal replaces it); the caller clears the table.
  void StopDeal();
  void MoveCard(CardSlot_kd* sourceSlot, CardBase_kd* card);

 private:
  eng::Routine DoDeal2();
  eng::RoutineId routine_ = 0;
};
