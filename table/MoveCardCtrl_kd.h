// Moves a group of cards across the table for its owner pile (drag, flight, flight back) and
// says when they have arrived; its owner advances it once per frame.
#pragma once

#include "services/Callback.h"

#include "engine/Math.h"

#include <vector>

class CardBase_kd;
class CardSlot_kd;

class MoveCardCtrl_kd {
 public:
  enum class State { none = 0, normal_move = 1, smart_move = 2, reverse_move = 3, hint_move = 4 };

  explicit MoveCardCtrl_kd(CardSlot_kd* owner);

  CardSlot_kd* sourceSlot = nullptr;  // the owner: flights aim at its free positions
  std::vector<CardBase_kd*> cardList;
  std::vector<eng::Vec3> movePosition;
  State state = State::none;
  Callback<State> finCallback;
  int depth = 1000;
  float speedRate = 1;
  eng::Vec3 moveDelta;

  int Count() const { return static_cast<int>(cardList.size()); }
  void Set(const std::vector<CardBase_kd*>& cards);
  void Clear();
  void SetState(State s) { state = s; }
  void Move(eng::Vec3 move);
  void SmartMove(const std::vector<CardBase_kd*>& cards, Callback<State> callback);
  void ReverseMove(Callback<State> callback);
  void HorizontalMove(const std::vector<CardBase_kd*>& cards, const std::vector<eng::Vec3>& positions,
                      Callback<State> callback);
  void OnUpdate();
  bool Holds(const CardBase_kd* card) const;

 private:
  void CheckArrival();
};
