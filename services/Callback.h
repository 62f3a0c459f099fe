// The game's multicast callbacks with zero to three typed arguments (flight ends, message
// box answers, dialog closes, sign-in answers).
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... A>
class Callback {
 public:
  using Fn = std::function<void(A...)>;
  Callback() = default;
  Callback(Fn f) {  // NOLINT: a single function converts, as callers expect
    if (f) fns_.push_back(std::move(f));
  }
  Callback& operator+=(Fn f) {
    if (f) fns_.push_back(std::move(f));
    return *this;
  }
  void Clear() { fns_.clear(); }
  bool Empty() const { return fns_.empty(); }
  explicit operator bool() const { return !fns_.empty(); }
  // Calls every function in the order added; an empty callback does nothing.
  void operator()(A... args) const {
    if (fns_.empty()) return;
    auto copy = fns_;  // a function may replace the callback it was called from
    for (auto& f : copy) f(args...);
  }

 private:
  std::vector<Fn> fns_;
};
