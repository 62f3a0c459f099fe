// Glides ghost copies of hinted cards, with the hint frame, to the suggested pile.
#pragma once

#include "services/Callback.h"

#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace eng {
class GameObject;
}
class CardBase_kd;
class CardSlot_kd;

// A plain object the controller creates and ticks every frame. A requested hint shows the
// frame, holds 0.5 s, glides for 128/300 s (about 0.43 s) whatever the distance, holds
// 0.5 s and ends through its callback.
class HintMoveCtrl_kd {
 public:
  enum class State { none = 0, delay = 1, show_frame = 2, hint_move = 3, hide_all = 4 };
  static constexpr int kHoldMs = 500;

  std::vector<CardBase_kd*> cardList;  // the ghosts
  std::vector<eng::Vec3> movePosition;
  float speed = 0;  // table units per second; set by the first movement step of a hint
  int depth = 1000;
  eng::Vec3 moveDelta;
  State state = State::none;
  State delayState = State::none;
  CardSlot_kd* sourceSlot = nullptr;  // the hint's target pile
  Callback<State> finCallback;
  eng::GameObject* hintGo = nullptr;  // the frame, moved along with the ghosts
  eng::Vec3 hintMovePosition;
  int64_t tickCount = 0;  // end of the current delay, milliseconds of the clock

  HintMoveCtrl_kd();

  void HintMove(const std::vector<CardBase_kd*>& cards, eng::GameObject* hint, Callback<State> callback);
  void OnUpdate();
  // delayMs <= 0 enters `s` at once; otherwise waits that long first.
  void SetState(State s, int delayMs);
  void Clear();
  bool IsBusy() const { return state != State::none; }

 private:
  static int64_t NowMs();
  void MoveStep();
};
