// The smart move for taps, the drop target rule and the single-card searches.
#include "table/MoveRule_kd.h"

#include "table/CardAnchor_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardSite_kd.h"
#include "table/TableHost.h"

#include <charconv>

namespace {

// The first pile of `piles` (visited in `order`, or in table order when none is given) that is
// not the source and that `fits` the card; the answer goes to `targetSlot`.
template <class Pile, class Fits>
bool FirstThatTakes(const std::vector<Pile*>& piles, const CardSlot_kd* source, CardSlot_kd*& targetSlot, Fits fits,
                    const std::vector<int>* order = nullptr) {
  // Entries of `order` index `piles` directly, so each must be below piles.size(). When no pile
  // fits, targetSlot keeps its old value.
  const size_t n = order ? order->size() : piles.size();
  for (size_t k = 0; k < n; ++k) {
    Pile* pile = piles[order ? static_cast<size_t>((*order)[k]) : k];
    if (!pile->EqualTo(source) && fits(*pile)) {
      targetSlot = pile;
      return true;
    }
  }
  return false;
}

}  // namespace

// Columns carry the indices from 10 up, so with eight columns pile 12 is p = 2 and yields 3, 4, 5,
// 6, 7, 0, 1, leaving itself out. Pile 5 gives p = -5, which is no column, and yields 0 to 7.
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

// Tries targets by preference: foundations, columns passing CanDropCard1, columns passing
// CanDropCard2, then deposits. Only a single card may go to a foundation or deposit. The group is
// judged by its first card, the one that would touch the target.
bool MoveRule_kd::SmartMove(const std::string& curIndex, const Cards& cardList, const CardSlot_kd* sourceSlot,
                            CardSlot_kd*& targetSlot) const {
  TableHost* table = TableHost::Current();
  if (cardList.empty() || !table) return false;
  const CardBase_kd* first = cardList.front();
  const bool single = cardList.size() == 1;
  if (single && SmartMoveSite(first, sourceSlot, targetSlot)) return true;

  int index = -1;
  // Text that is no number leaves index at -1, so ColumnOrder falls back to left to right.
  std::from_chars(curIndex.data(), curIndex.data() + curIndex.size(), index);
  const auto& columns = table->cardAnchorList;
  const std::vector<int> order = ColumnOrder(index, static_cast<int>(columns.size()));
  // A full pass over the columns comes before the CanDropCard2 pass, so a later column passing the
  // first test beats a nearer one passing only the second.
  if (FirstThatTakes(columns, sourceSlot, targetSlot, [&](const CardAnchor_kd& c) { return c.CanDropCard1(first); }, &order))
    return true;
  if (FirstThatTakes(columns, sourceSlot, targetSlot, [&](const CardAnchor_kd& c) { return c.CanDropCard2(first); }, &order))
    return true;
  return single && SmartMoveDepo(first, sourceSlot, targetSlot);
}

// Keeps SmartMove's preference but visits columns in table order. If the card overlaps two piles
// that pass the same test, the earlier one wins, not the nearer. The source comes from the card's
// slot, so call this before the cards change piles.
bool MoveRule_kd::Release(const Cards& cardList, CardSlot_kd*& targetSlot) const {
  TableHost* table = TableHost::Current();
  if (cardList.empty() || !table) return false;
  const CardBase_kd* card = cardList.front();
  const CardSlot_kd* source = card->slot;
  const bool single = cardList.size() == 1;
  // Only piles the dragged card lies over are candidates.
  auto over = [card](auto test) { return [card, test](const auto& pile) { return pile.IsOverlap(card) && test(pile); }; };
  if (single && FirstThatTakes(table->cardSiteList, source, targetSlot,
                               over([card](const CardSite_kd& s) { return s.CanDropCard(card); })))
    return true;
  if (FirstThatTakes(table->cardAnchorList, source, targetSlot, over([card](const CardAnchor_kd& c) { return c.CanDropCard1(card); })))
    return true;
  if (FirstThatTakes(table->cardAnchorList, source, targetSlot, over([card](const CardAnchor_kd& c) { return c.CanDropCard2(card); })))
    return true;
  return single && FirstThatTakes(table->cardDepositList, source, targetSlot,
                                  over([card](const CardDeposit_kd& c) { return c.CanDropCard(card); }));
}

// Answers false without a table or card. A null source excludes no pile, since EqualTo is false
// for null.
bool MoveRule_kd::SmartMoveSite(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const {
  TableHost* table = TableHost::Current();
  return table && card &&
         FirstThatTakes(table->cardSiteList, sourceSlot, targetSlot, [card](const CardSite_kd& s) { return s.CanDropCard(card); });
}

// Goes through the columns in table order, without the rotation a tap gets from ColumnOrder.
bool MoveRule_kd::SmartMoveAchor_1(const CardBase_kd* card, const CardSlot_kd* sourceSlot,
                                   CardSlot_kd*& targetSlot) const {
  TableHost* table = TableHost::Current();
  return table && card &&
         FirstThatTakes(table->cardAnchorList, sourceSlot, targetSlot, [card](const CardAnchor_kd& c) { return c.CanDropCard1(card); });
}

// Looks only at the second column test; to keep SmartMove's preference, ask SmartMoveAchor_1
// first.
bool MoveRule_kd::SmartMoveAchor_2(const CardBase_kd* card, const CardSlot_kd* sourceSlot,
                                   CardSlot_kd*& targetSlot) const {
  TableHost* table = TableHost::Current();
  return table && card &&
         FirstThatTakes(table->cardAnchorList, sourceSlot, targetSlot, [card](const CardAnchor_kd& c) { return c.CanDropCard2(card); });
}

// Skips only the source itself, so a card on one deposit may be offered another that accepts it.
bool MoveRule_kd::SmartMoveDepo(const CardBase_kd* card, const CardSlot_kd* sourceSlot, CardSlot_kd*& targetSlot) const {
  TableHost* table = TableHost::Current();
  return table && card &&
         FirstThatTakes(table->cardDepositList, sourceSlot, targetSlot, [card](const CardDeposit_kd& c) { return c.CanDropCard(card); });
}
