// Timed routines as C++20 coroutines: a routine reads like the steps it performs and waits
// for a frame, a fixed step, some seconds of game time, a condition, or another routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct WaitFrame {};
struct WaitFixedStep {};
struct WaitForSeconds {
  double seconds;
};
struct WaitForRealSeconds {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> pred;
};

class Routine {
 public:
  enum class Wait { None, Frame, Fixed, Seconds, RealSeconds, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;        // game or real time for timed waits
    int64_t mark = 0;        // frame or fixed-step count when the wait began
    std::function<bool()> pred;
    std::coroutine_handle<promise_type> child;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    ~promise_type() {
      if (child) child.destroy();
    }

    std::suspend_always await_transform(WaitFrame);
    std::suspend_always await_transform(WaitFixedStep);
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForRealSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine r);  // runs r at once and waits until it ends
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// When a routine may run on: in the fixed-step phase or in the per-frame phase.
enum class RoutinePhase { Fixed, Frame };

// Resumes h (and the routines it waits on) when its wait is over in this phase.
// Returns true when h has run to its end.
bool AdvanceRoutine(Routine::Handle h, RoutinePhase phase);

}  // namespace eng
