// The deal: passes across the columns from left to right, four deal sounds, then the top cards turn up.
#include "game/DealCardsAni_kd.h"

#include "game/CardSolvableRound_kd.h"
#include "services/SoundManager.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeck_kd.h"

#include "engine/Log.h"

// Runs a deal as a coroutine that goes over the columns in passes, one card per column and frame.
// With a parsed deal, each column takes the front card of its own group; without one, it takes the
// front of the hand until it reaches its capacity. The hand stays the caller's vector and is
// emptied here, so it must outlive the deal. A running deal is stopped before the fields change,
// as the coroutine reads them between frames.
void DealCardsAni_kd::StartDeal(std::vector<CardBase_kd*>* dealList, CardDeck_kd* stock,
                                const std::vector<CardAnchor_kd*>& columns, std::shared_ptr<CardSolvableRound_kd> deal) {
  StopDeal();
  deck = dealList;
  cardDeck = stock;
  cardAnchorList = columns;
  round = std::move(deal);
  finish = false;
  routine_ = StartRoutine(DoDeal2());
  if (!routine_) finish = true;  // the whole deal ran within this call
}

void DealCardsAni_kd::StopDeal() {
  if (routine_) StopRoutine(routine_);
  routine_ = 0;
  finish = true;
}

void DealCardsAni_kd::MoveCard(CardSlot_kd* sourceSlot, CardBase_kd* card) {
  // The spot is asked for before the card joins the pile, while it is still the next empty one.
  card->MoveTo(sourceSlot->GetEmptyPosition(1).front(), 1.0f);
  sourceSlot->AddCards({card});
}

eng::Routine DealCardsAni_kd::DoDeal2() {
  // Never reset during the deal: with 52 cards in hand the first pass stacks them at 200 to 251,
  // and the first card dealt gets 252.
  int baseDepth = 200;
  int times = 0;
  bool playingAni = true;
  while (playingAni) {
    // A pass that finds no column to serve leaves this false and ends the loop.
    playingAni = false;
    ++times;
    // The cards still in hand wait stacked on the stock, each later one drawn above.
    const eng::Vec3 stockPos = cardDeck->GetEmptyPosition(1).front();
    for (CardBase_kd* c : *deck) {
      c->SetPosition(stockPos);
      c->SetDepth(baseDepth++);
    }
    if (times <= 4)
      SoundManager::Play("new_deal-wav");
    for (size_t i = 0; i < cardAnchorList.size(); ++i) {
      CardAnchor_kd* column = cardAnchorList[i];
      CardBase_kd* card = nullptr;
      if (round) {
        if (i >= round->cardList.size() || round->cardList[i].empty()) continue;
        playingAni = true;
        const CardSolvableItem_kd item = round->cardList[i].front();
        round->cardList[i].erase(round->cardList[i].begin());
        for (CardBase_kd* c : *deck)
          if (c->suit == item.suit && c->rank == item.rank) {
            card = c;
            break;
          }
        if (!card) {
          eng::Log::Error("the deal names a card that is not in hand");
          continue;
        }
      } else {
        if (column->Count() >= column->capacity || deck->empty()) continue;
        playingAni = true;
        card = deck->front();
      }
      card->SetDepth(baseDepth++);
      MoveCard(column, card);
      // Out of the hand, or the next pass would put the card back on the stock.
      std::erase(*deck, card);
      co_await eng::WaitFrame{};
    }
    co_await eng::WaitFixedStep{};
  }
  // Capacities of 1 to 8 on eight columns take 36 of 52 cards, which leaves 16 for the stock.
  if (!deck->empty()) {
    cardDeck->AddCards(*deck);
    deck->clear();
    cardDeck->SetRefresh();
  }
  for (CardAnchor_kd* column : cardAnchorList) {
    column->FlipTopCard(true);
    co_await eng::WaitFixedStep{};
  }
  finish = true;
  routine_ = 0;
}
