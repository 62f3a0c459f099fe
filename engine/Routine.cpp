// Waiting and resuming of timed routines against the engine's time.
#include "engine/Routine.h"

#include "engine/Time.h"

namespace eng {

// Each co_await passes through an await_transform that records in the promise what the routine
// waits for, then suspends it. AdvanceRoutine, called with the current phase, tests that record
// against the engine's time and resumes the routine when it is met. An awaited routine becomes a
// child owned by the waiting promise and is advanced through it.
std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
  wait = Wait::Frame;
  mark = Time().frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFixedStep) {
  wait = Wait::Fixed;
  mark = Time().fixedStepCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  until = Time().time + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForRealSeconds w) {
  wait = Wait::RealSeconds;
  until = Time().realtimeSinceStartup + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  pred = std::move(w.pred);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine r) {
  wait = Wait::Child;
  if (child) child.destroy();
  // Release empties r, so its destructor does not destroy the coroutine the promise now owns.
  child = r.Release();
  return {};
}

namespace {
bool Ready(Routine::promise_type& p, RoutinePhase phase) {
  const TimeState& t = Time();
  switch (p.wait) {
    case Routine::Wait::None: return true;
    case Routine::Wait::Frame: return phase == RoutinePhase::Frame && t.frameCount > p.mark;
    case Routine::Wait::Fixed: return phase == RoutinePhase::Fixed && t.fixedStepCount > p.mark;
    // The tolerance absorbs rounding: ten frames of 0.1 add up to slightly under 1.0 and still end
    // a one-second wait.
    case Routine::Wait::Seconds: return phase == RoutinePhase::Frame && t.time >= p.until - 1e-9;
    case Routine::Wait::RealSeconds:
      return phase == RoutinePhase::Frame && t.realtimeSinceStartup >= p.until - 1e-9;
    case Routine::Wait::Until: return phase == RoutinePhase::Frame && (!p.pred || p.pred());
    case Routine::Wait::Child: return false;
  }
  return false;
}
}  // namespace

bool AdvanceRoutine(Routine::Handle h, RoutinePhase phase) {
  for (;;) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (p.wait == Routine::Wait::Child) {
      if (p.child && !AdvanceRoutine(p.child, phase)) return false;
      // A finished child stays suspended at its end, so its frame is freed here before the parent
      // goes on.
      if (p.child) p.child.destroy();
      p.child = {};
      p.wait = Routine::Wait::None;
    } else if (!Ready(p, phase)) {
      return false;
    }
    // Cleared before resuming, because the resumed body records its next wait in these same
    // fields.
    p.wait = Routine::Wait::None;
    p.pred = nullptr;
    h.resume();
    if (h.done()) return true;
    // A routine that now waits on another routine runs that one at once; any other wait
    // is honoured from the next check on.
    if (h.promise().wait != Routine::Wait::Child) return false;
  }
}

}  // namespace eng
