// Shared helpers of the game: the one random generator and its shuffle, Unix seconds, the
// minutes-and-seconds text, the text-table lookup with key fallback, and delayed calls.
#pragma once

#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

class Utils {
 public:
  // The program's only generator (deal choice and shuffle), seeded from the clock on first use.
  static std::mt19937& rng();
  // Makes the following draws repeatable (tests and property walks print their seed).
  static void Seed(uint32_t seed);

  // Fisher–Yates from the end.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int k = static_cast<int>(list.size());
    while (k > 1) {
      int j = GetRandomInt(k);
      --k;
      std::swap(list[j], list[k]);
    }
  }
  // Uniform in [0, max); 0 when max is not positive.
  static int GetRandomInt(int max);
  static int32_t GetUnixTime();
  // "MM:SS", minutes not wrapped into hours.
  static std::string FormatTime(int time);
  // The current language's text of `key`, or the key itself when the table has none.
  static std::string GetLocalizationValue(const std::string& key);

  // Routines to hand to StartRoutine of the object that owns the wait.
  template <class T>
  static eng::Routine DelayToInvokeDo(std::function<void(T)> action, T obj, float delaySeconds) {
    co_await eng::WaitForSeconds{delaySeconds};
    if (action) action(std::move(obj));
  }
  static eng::Routine DelayToInvokeDo1(std::function<void()> action, float delaySeconds);
};
