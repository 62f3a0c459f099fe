// Where cards may go: the target of a tapped group (smart move), of a dropped group, and the
// single-card questions of the hints and the auto-complete. Rules only: no time, no drawing.
#pragma once

#include "services/Singleton.h"

#include <string>
#include <vector>

class CardBase_kd;
class CardSlot_kd;

class MoveRule_kd : public Singleton<MoveRule_kd> {
 public:
  using Cards = std::vector<CardBase_kd*>;

  // `curIndex` is the source pile's index as decimal text.
  bool SmartMove(const std::string& curIndex, const Cards& cardList, const CardSlot_kd* sourceSlot,
                 CardSlot_kd*& targetSlot) const;
  // The source is the first card's pile.
  bool Release(const Cards& cardList, CardSlot_kd*& targetSlot) const;
  bool SmartMoveSite(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const;
  bool SmartMoveAchor_1(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const;
  bool SmartMoveAchor_2(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const;
  bool SmartMoveDepo(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const;

  // The order in which a tapped group from pile `curIndex` visits the eight columns: from a
  // column, rightwards from its neighbour and around; from anywhere else, left to right.
  static std::vector<int> ColumnOrder(int curIndex, int columnCount);
};
