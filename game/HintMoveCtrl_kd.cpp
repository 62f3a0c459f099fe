// The hint glide: its states, timed holds and the frame-by-frame movement of the ghosts.
#include "game/HintMoveCtrl_kd.h"

#include "table/CardBase_kd.h"
#include "table/CardSlot_kd.h"

#include "engine/Engine.h"
#include "engine/Time.h"

#include <cmath>

namespace {

// Moves `from` toward `to` by at most `maxStep`, landing exactly on `to` when within reach.
eng::Vec3 MoveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep) {
  eng::Vec3 d = to - from;
  float dist = d.Length();
  // Landing exactly on the target matters because MoveStep tests arrival with ==. For a distance
  // of 10 and a step of 4, the line below adds 4/10 of the way.
  if (dist <= maxStep || dist == 0) return to;
  return from + d * (maxStep / dist);
}

// Every glide lasts 128/300 s: the speed is the first ghost's distance times this.
constexpr float kSpeedPerUnit = 300.f * 0.0078125f;

}  // namespace

HintMoveCtrl_kd::HintMoveCtrl_kd() {
  cardList.reserve(16);
  movePosition.reserve(16);
}

int64_t HintMoveCtrl_kd::NowMs() {
  return static_cast<int64_t>(std::floor(eng::Engine::Get().clock().Now() * 1000.0));
}

void HintMoveCtrl_kd::Clear() {
  // The target pile, the depth and the frame pointer are left alone, so a sourceSlot set before
  // HintMove survives the Clear at its start.
  cardList.clear();
  movePosition.clear();
  state = State::none;
  delayState = State::none;
  speed = 0;
  finCallback.Clear();
}

void HintMoveCtrl_kd::HintMove(const std::vector<CardBase_kd*>& cards, eng::GameObject* hint,
                               Callback<State> callback) {
  // A hint still running is dropped here without its callback being called.
  Clear();
  for (size_t i = 0; i < cards.size(); ++i) {
    cardList.push_back(cards[i]);
    // Later cards get higher depths, 1000, 1001, 1002 by default, which keeps the order of the
    // run.
    cards[i]->SetDepth(depth + static_cast<int>(i));
  }
  finCallback = std::move(callback);
  hintGo = hint;
  // sourceSlot has to be set by now; it supplies the target positions for the ghosts, matched to
  // them by index.
  if (sourceSlot) movePosition = sourceSlot->GetEmptyPosition(static_cast<int>(cardList.size()));
  hintMovePosition = {};
  if (!movePosition.empty()) {
    const eng::Vec3 first = movePosition.front(), last = movePosition.back();
    // The frame aims at the vertical middle of the run: with a first y of 100 and a last y of 40
    // it goes to 100 - 30 = 70.
    hintMovePosition = {first.x, first.y - (first.y - last.y) / 2, 0};
  }
  state = State::show_frame;
}

void HintMoveCtrl_kd::SetState(State s, int delayMs) {
  if (delayMs <= 0) {
    state = s;
    return;
  }
  delayState = s;
  tickCount = NowMs() + delayMs;
  state = State::delay;
}

void HintMoveCtrl_kd::OnUpdate() {
  switch (state) {
    case State::none:
      break;
    case State::delay:
      // Only the state changes here; the work of the new state begins with the next update.
      if (NowMs() >= tickCount) state = delayState;
      break;
    case State::show_frame:
      SetState(State::hint_move, kHoldMs);
      break;
    case State::hint_move:
      MoveStep();
      break;
    case State::hide_all: {
      // Clear empties finCallback, so it is copied first. Calling it last lets the callback start
      // another hint without having that one wiped.
      Callback<State> cb = finCallback;
      Clear();
      cb(State::hint_move);
      break;
    }
  }
}

void HintMoveCtrl_kd::MoveStep() {
  if (cardList.empty() || movePosition.empty()) return;
  const float dt = static_cast<float>(eng::Time().deltaTime);
  bool allArrived = true;
  for (size_t i = 0; i < cardList.size() && i < movePosition.size(); ++i) {
    eng::GameObject* ghost = cardList[i]->gameObject;
    // Set once per hint: a distance of 128 gives 128 * 2.34375 = 300 units a second. A ghost
    // already on its target leaves the speed at 0, and the next one sets it.
    if (speed == 0) speed = eng::Vec3::Distance(ghost->localPosition, movePosition[i]) * kSpeedPerUnit;
    ghost->localPosition = MoveTowards(ghost->localPosition, movePosition[i], speed * dt);
    if (!(ghost->localPosition == movePosition[i])) allArrived = false;
  }
  // The frame shares the ghosts' speed but has no say in allArrived, so it never delays the end.
  if (hintGo) hintGo->localPosition = MoveTowards(hintGo->localPosition, hintMovePosition, speed * dt);
  if (allArrived) SetState(State::hide_all, kHoldMs);
}
