// Drag steps, flights to the owner pile and back, and the arrival check.
#include "table/MoveCardCtrl_kd.h"

#include "table/CardBase_kd.h"
#include "table/CardSlot_kd.h"

#include <algorithm>

namespace {
// The engine's approximate equality of positions.
bool SamePlace(eng::Vec3 a, eng::Vec3 b) { return eng::Vec3::Distance(a, b) < 0.00001f; }
}  // namespace

MoveCardCtrl_kd::MoveCardCtrl_kd(CardSlot_kd* owner) : sourceSlot(owner) {
  cardList.reserve(52);
  movePosition.reserve(52);
}

void MoveCardCtrl_kd::Set(const std::vector<CardBase_kd*>& cards) {
  Clear();
  cardList.assign(cards.begin(), cards.end());
  for (size_t i = 0; i < cardList.size(); ++i) cardList[i]->SetDepth(depth + static_cast<int>(i));
}

void MoveCardCtrl_kd::Clear() {
  cardList.clear();
  movePosition.clear();
  state = State::none;
  finCallback.Clear();
  moveDelta = {};  // a finger's last steps do not carry over to the next group
}

void MoveCardCtrl_kd::Move(eng::Vec3 move) {
  if (!cardList.empty()) moveDelta = moveDelta + move;
}

bool MoveCardCtrl_kd::Holds(const CardBase_kd* card) const {
  return std::find(cardList.begin(), cardList.end(), card) != cardList.end();
}

void MoveCardCtrl_kd::SmartMove(const std::vector<CardBase_kd*>& cards, Callback<State> callback) {
  Set(cards);
  finCallback = std::move(callback);
  movePosition = sourceSlot->GetEmptyPosition(Count());
  for (size_t i = 0; i < cardList.size() && i < movePosition.size(); ++i) cardList[i]->MoveTo(movePosition[i], speedRate);
  state = State::smart_move;
}

void MoveCardCtrl_kd::ReverseMove(Callback<State> callback) {
  finCallback = std::move(callback);
  const int n = Count();
  auto popped = sourceSlot->PopCards(n);
  if (!popped) {
    // The group no longer lies on top of its pile; the pile's next layout puts everything right.
    Clear();
    sourceSlot->SetRefresh();
    return;
  }
  movePosition = sourceSlot->GetEmptyPosition(n);
  for (size_t i = 0; i < cardList.size() && i < movePosition.size(); ++i) cardList[i]->MoveTo(movePosition[i], speedRate);
  sourceSlot->AddCards(cardList);
  state = State::reverse_move;
}

void MoveCardCtrl_kd::HorizontalMove(const std::vector<CardBase_kd*>& cards, const std::vector<eng::Vec3>& positions,
                                     Callback<State> callback) {
  Clear();
  cardList.assign(cards.begin(), cards.end());
  movePosition.assign(positions.begin(), positions.end());
  finCallback = std::move(callback);
  for (size_t i = 0; i < cardList.size() && i < movePosition.size(); ++i) cardList[i]->MoveTo(movePosition[i], speedRate);
  state = State::smart_move;
}

void MoveCardCtrl_kd::OnUpdate() {
  switch (state) {
    case State::normal_move:
      if (moveDelta.x != 0 || moveDelta.y != 0 || moveDelta.z != 0) {
        for (CardBase_kd* c : cardList) c->gameObject->localPosition = c->gameObject->localPosition + moveDelta;
        moveDelta = {};
      }
      break;
    case State::smart_move:
    case State::reverse_move: CheckArrival(); break;
    default: break;
  }
}

void MoveCardCtrl_kd::CheckArrival() {
  if (cardList.empty() || movePosition.empty()) return;
  const size_t n = std::min(cardList.size(), movePosition.size());
  for (size_t i = 0; i < n; ++i)
    if (!SamePlace(cardList[i]->GetPosition(), movePosition[i])) return;
  // Cleared before the owner hears of it, so the callback may start the next flight here.
  State arrived = state;
  Callback<State> cb = std::move(finCallback);
  Clear();
  if (cb) cb(arrived);
}
