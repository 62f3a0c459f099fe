// Stock: its stacking, drawing to the waste, recycling and undo of a draw.
#include "table/CardDeck_kd.h"

#include "table/TableHost.h"
#include "services/GameSetting_kd.h"
#include "services/SoundManager.h"
#include "table/CardDraw_kd.h"

#include <algorithm>

// Keeps the undrawn cards with the next one at the front of cardStack. A tap takes cards off the
// front, sends them to the waste, records the move and asks for a new layout. Lifting the finger
// from the empty stock asks the waste to hand its cards back through AddCards in unchanged order,
// so the first card drawn comes up first again. OnReverseMove puts undone cards back at the front.
void CardDeck_kd::Init() {
  CardSlot_kd::Init();
  type = "CardDeck";
}

void CardDeck_kd::AddCards(const Cards& cards) {
  for (CardBase_kd* c : cards) {
    cardStack.push_back(c);
    c->SetSlot(this);
    c->Flip(true, false);
    c->clickable = true;
  }
}

void CardDeck_kd::Refresh() {
  const eng::Vec3 pos = Position();
  for (CardBase_kd* c : cardStack) {
    c->SetPosition(pos);
    c->SetDepth(baseDepth);
    c->clickable = false;
    c->HideShadows();
  }
  if (CardBase_kd* top = GetTopCard()) {
    top->SetDepth(baseDepth + 1);
    top->clickable = true;
    top->Flip(true, false);
  }
}

CardBase_kd* CardDeck_kd::GetTopCard() const { return cardStack.empty() ? nullptr : cardStack.front(); }

std::vector<eng::Vec3> CardDeck_kd::GetEmptyPosition(int num) const {
  return std::vector<eng::Vec3>(static_cast<size_t>(std::max(num, 0)), Position());
}

bool CardDeck_kd::OnTapCard(CardBase_kd*) {
  if (cardStack.empty() || !gameCtrl || !gameCtrl->cardDraw) return false;
  GameSetting_kd* settings = GameSetting_kd::Instance();
  const int mode = settings ? settings->cardMode : 1;
  // The draw is capped by what the stock holds: in mode 3 with two cards left, two are drawn, with
  // the draw_card3 sound. A mode below 1 draws one.
  const int n = std::min(Count(), std::max(mode, 1));
  SoundManager::Play(n == 1 ? "draw_card1-wav" : "draw_card3-wav");
  Cards taken(cardStack.begin(), cardStack.begin() + n);
  cardStack.erase(cardStack.begin(), cardStack.begin() + n);
  gameCtrl->cardDraw->SmartMove(taken, this);
  RecordMove(Move_kd::CreateMove(anchorIndex, gameCtrl->cardDraw->anchorIndex, n, false, 0, true));
  gameCtrl->AfterMove(false);
  needRefresh = true;
  // False even after a draw, so that CardBase_kd::OnTap sets the tapped card back to idle and it
  // can be played from the waste.
  return false;
}

void CardDeck_kd::OnPress(bool down) {
  if (down || !cardStack.empty() || !gameCtrl || !gameCtrl->cardDraw || !gameCtrl->Clickable()) return;
  gameCtrl->cardDraw->RecycleCards();
  needRefresh = true;
}

void CardDeck_kd::OnReverseMove(Cards cards, bool) {
  moveCtrl->SmartMove(cards, Callback<MoveCardCtrl_kd::State>([this](MoveCardCtrl_kd::State) { needRefresh = true; }));
  for (CardBase_kd* c : cards) {
    cardStack.insert(cardStack.begin(), c);
    c->SetSlot(this);
  }
  if (gameCtrl) gameCtrl->AfterMove(false);
}
