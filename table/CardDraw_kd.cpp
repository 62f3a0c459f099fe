// Waste: its fan, drawn cards arriving, playing its top card, recycling and undo.
#include "table/CardDraw_kd.h"

#include "table/TableHost.h"
#include "table/CardDeck_kd.h"

// Holds the drawn cards with the playable one at the back of cardStack, and fans the last ones
// over three spots 35 units apart. Before cards arrive, CollapseCards slides the fan left to make
// room; when the top card leaves, ExpandCards slides the remaining ones right again. The fan has
// its own mover, stackMove, ticked by Update, so it can slide while moveCtrl flies other cards.
void CardDraw_kd::Init() {
  CardSlot_kd::Init();
  type = "CardDraw";
  baseDepth = 100;
  stackMove = std::make_unique<MoveCardCtrl_kd>(this);
  OnPlaced();
}

void CardDraw_kd::OnPlaced() {
  rightSlot = Position();
  centerSlot = {rightSlot.x - 35, rightSlot.y, rightSlot.z};
  leftSlot = {rightSlot.x - 70, rightSlot.y, rightSlot.z};
}

void CardDraw_kd::Update() {
  CardSlot_kd::Update();
  if (stackMove) stackMove->OnUpdate();
}

bool CardDraw_kd::FromJsonString(const std::string& data, const Cards& deck) {
  if (!CardSlot_kd::FromJsonString(data, deck)) return false;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    // With five cards, index 4 goes right, 3 to the centre, and 0 to 2 share the left spot.
    eng::Vec3 at = i == n - 1 ? rightSlot : i == n - 2 ? centerSlot : leftSlot;
    cardStack[i]->SetPosition(at);
  }
  return true;
}

void CardDraw_kd::AddCards(const Cards& cards) {
  for (CardBase_kd* c : cards) {
    c->Flip(true, false);
    c->SetSlot(this);
    c->clickable = false;
    cardStack.push_back(c);
  }
}

void CardDraw_kd::Refresh() {
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    cardStack[i]->SetDepth(baseDepth + i);
    if (n > 3 && i < n - 3) cardStack[i]->HideShadows();
  }
  if (CardBase_kd* top = GetTopCard()) top->clickable = true;
  if (!cardStack.empty()) cardStack.front()->Flip(true, false);
}

std::vector<eng::Vec3> CardDraw_kd::GetEmptyPosition(int num) const {
  std::vector<eng::Vec3> out;
  if (num <= 0) return out;
  if (num == 1) return {rightSlot};
  if (num == 2) return {centerSlot, rightSlot};
  // With three or more arrivals, all but the last two land on the left spot: 3 gives left, centre,
  // right.
  out.assign(static_cast<size_t>(num - 2), leftSlot);
  out.push_back(centerSlot);
  out.push_back(rightSlot);
  return out;
}

void CardDraw_kd::SmartMove(const Cards& cards, CardSlot_kd* source) {
  CollapseCards(static_cast<int>(cards.size()));
  CardSlot_kd::SmartMove(cards, source);
  for (CardBase_kd* c : cards) c->Flip(true, false);
}

bool CardDraw_kd::OnTapCard(CardBase_kd* card) {
  if (card == GetTopCard()) CardSlot_kd::OnTapCard(card);
  return false;
}

void CardDraw_kd::OnPrepareSmartMove(const Cards& cards, CardSlot_kd* target) {
  CardSlot_kd::OnPrepareSmartMove(cards, target);
  ExpandCards();
}

bool CardDraw_kd::OnDropCard(CardBase_kd* card) {
  if (CardSlot_kd::OnDropCard(card)) {
    ExpandCards();
    return true;
  }
  needRefresh = true;
  return false;
}

void CardDraw_kd::ReverseMove(const Move_kd& move) {
  CardSlot_kd::ReverseMove(move);
  ExpandCards();
}

void CardDraw_kd::OnReverseMove(Cards cards, bool) {
  // Must run before AddCards, as it takes the last two cards of the stack for the old fan;
  // afterwards it would slide the newcomers instead.
  CollapseCards(static_cast<int>(cards.size()));
  moveCtrl->SmartMove(cards, Callback<MoveCardCtrl_kd::State>([this](MoveCardCtrl_kd::State) { needRefresh = true; }));
  AddCards(cards);
  if (gameCtrl) gameCtrl->AfterMove(false);
}

void CardDraw_kd::CollapseCards(int num) {
  const int n = Count();
  Cards moving;
  std::vector<eng::Vec3> to;
  if (n >= 1) {
    CardBase_kd* top = cardStack[n - 1];
    eng::Vec3 p = top->GetPosition();
    // One new card moves the old top from right to centre (35); two or more need both centre and
    // right, so it moves to the left spot (70). The second card goes from centre to left in both
    // cases.
    p.x -= num > 1 ? 70 : 35;
    moving.push_back(top);
    to.push_back(p);
  }
  if (n >= 2) {
    CardBase_kd* second = cardStack[n - 2];
    eng::Vec3 p = second->GetPosition();
    p.x -= 35;
    moving.push_back(second);
    to.push_back(p);
  }
  if (!moving.empty()) stackMove->HorizontalMove(moving, to, {});
}

void CardDraw_kd::ExpandCards(int) {
  const int n = Count();
  Cards moving;
  std::vector<eng::Vec3> to;
  if (n >= 1) {
    moving.push_back(cardStack[n - 1]);
    to.push_back(rightSlot);
  }
  if (n >= 2) {
    moving.push_back(cardStack[n - 2]);
    to.push_back(centerSlot);
  }
  if (!moving.empty()) stackMove->HorizontalMove(moving, to, {});
  needRefresh = true;
}

void CardDraw_kd::RecycleCards() {
  if (Count() < 2 || !gameCtrl || !gameCtrl->cardDeck) return;
  CardDeck_kd* deck = gameCtrl->cardDeck;
  deck->AddCards(cardStack);
  // Recorded before cardStack is cleared, since Count() supplies the number of cards in the move.
  RecordMove(Move_kd::CreateMove(anchorIndex, deck->anchorIndex, Count(), false, 0, false));
  cardStack.clear();
  needRefresh = true;
}
