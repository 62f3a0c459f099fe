// The smart move for taps, the drop target rule and the single-card searches.
#include "table/MoveRule_kd.h"

#include "game/GameControl_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardSite_kd.h"

#include <charconv>

std::vector<int> MoveRule_kd::ColumnOrder(int curIndex, int columnCount) {
  std::vector<int> order;
  order.reserve(static_cast<size_t>(columnCount));
  const int p = curIndex - 10;
  if (p < 0 || p >= columnCount) {
    for (int i = 0; i < columnCount; ++i) order.push_back(i);
  } else {
    for (int k = 1; k < columnCount; ++k) order.push_back((p + k) % columnCount);
  }
  return order;
}

bool MoveRule_kd::SmartMove(const std::string& curIndex, const Cards& cardList, const CardSlot_kd* sourceSlot,
                            CardSlot_kd*& targetSlot) const {
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (cardList.empty() || !ctrl) return false;
  const CardBase_kd* first = cardList.front();
  const bool single = cardList.size() == 1;
  if (single && SmartMoveSite(first, sourceSlot, targetSlot)) return true;

  int index = -1;
  std::from_chars(curIndex.data(), curIndex.data() + curIndex.size(), index);
  const auto& columns = ctrl->cardAnchorList;
  const std::vector<int> order = ColumnOrder(index, static_cast<int>(columns.size()));
  for (int p : order) {
    CardAnchor_kd* col = columns[p];
    if (!col->EqualTo(sourceSlot) && col->CanDropCard1(first)) {
      targetSlot = col;
      return true;
    }
  }
  for (int p : order) {
    CardAnchor_kd* col = columns[p];
    if (!col->EqualTo(sourceSlot) && col->CanDropCard2(first)) {
      targetSlot = col;
      return true;
    }
  }
  return single && SmartMoveDepo(first, sourceSlot, targetSlot);
}

bool MoveRule_kd::Release(const Cards& cardList, CardSlot_kd*& targetSlot) const {
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (cardList.empty() || !ctrl) return false;
  const CardBase_kd* card = cardList.front();
  const CardSlot_kd* source = card->slot;
  const bool single = cardList.size() == 1;
  if (single)
    for (CardSite_kd* site : ctrl->cardSiteList)
      if (!site->EqualTo(source) && site->IsOverlap(card) && site->CanDropCard(card)) {
        targetSlot = site;
        return true;
      }
  for (CardAnchor_kd* col : ctrl->cardAnchorList)
    if (!col->EqualTo(source) && col->IsOverlap(card) && col->CanDropCard1(card)) {
      targetSlot = col;
      return true;
    }
  for (CardAnchor_kd* col : ctrl->cardAnchorList)
    if (!col->EqualTo(source) && col->IsOverlap(card) && col->CanDropCard2(card)) {
      targetSlot = col;
      return true;
    }
  if (single)
    for (CardDeposit_kd* cell : ctrl->cardDepositList)
      if (!cell->EqualTo(source) && cell->IsOverlap(card) && cell->CanDropCard(card)) {
        targetSlot = cell;
        return true;
      }
  return false;
}

bool MoveRule_kd::SmartMoveSite(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const {
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (!ctrl || !card) return false;
  for (CardSite_kd* site : ctrl->cardSiteList)
    if (!site->EqualTo(sourceSlot) && site->CanDropCard(card)) {
      targetSlot = site;
      return true;
    }
  return false;
}

bool MoveRule_kd::SmartMoveAchor_1(const CardBase_kd* card, const CardSlot_kd* sourceSlot,
                                   CardSlot_kd*& targetSlot) const {
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (!ctrl || !card) return false;
  for (CardAnchor_kd* col : ctrl->cardAnchorList)
    if (!col->EqualTo(sourceSlot) && col->CanDropCard1(card)) {
      targetSlot = col;
      return true;
    }
  return false;
}

bool MoveRule_kd::SmartMoveAchor_2(const CardBase_kd* card, const CardSlot_kd* sourceSlot,
                                   CardSlot_kd*& targetSlot) const {
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (!ctrl || !card) return false;
  for (CardAnchor_kd* col : ctrl->cardAnchorList)
    if (!col->EqualTo(sourceSlot) && col->CanDropCard2(card)) {
      targetSlot = col;
      return true;
    }
  return false;
}

bool MoveRule_kd::SmartMoveDepo(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const {
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (!ctrl || !card) return false;
  for (CardDeposit_kd* cell : ctrl->cardDepositList)
    if (!cell->EqualTo(sourceSlot) && cell->CanDropCard(card)) {
      targetSlot = cell;
      return true;
    }
  return false;
}
