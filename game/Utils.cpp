// Random numbers, time texts, text lookup and delayed calls.
#include "game/Utils.h"

#include "ui/Localization.h"

#include "engine/Engine.h"

#include <fmt/format.h>

#include <cmath>

namespace {
// Holds the one random generator, built and seeded on first use, beside small helpers that keep no
// state. rng, Seed and GetRandomInt share its state, so a draw through one moves the sequence for
// the others.
std::mt19937& Generator() {
  static std::mt19937 g([] {
    // Seeded once from the wall clock (through the engine when it runs) and the device's entropy.
    std::random_device rd;
    double now = eng::Engine::Exists() ? eng::Engine::Get().clock().Now() : 0.0;
    // Milliseconds since 1970 do not fit 32 bits, so they pass through int64_t and the
    // fast-changing low half is kept.
    std::seed_seq seq{rd(), rd(), static_cast<unsigned>(static_cast<int64_t>(now * 1000.0) & 0xffffffff)};
    return std::mt19937(seq);
  }());
  return g;
}
}  // namespace

std::mt19937& Utils::rng() { return Generator(); }

void Utils::Seed(uint32_t seed) { Generator().seed(seed); }

int Utils::GetRandomInt(int max) {
  // A max of 1 returns without drawing, so the sequence does not advance.
  if (max <= 1) return 0;
  return std::uniform_int_distribution<int>(0, max - 1)(Generator());
}

int32_t Utils::GetUnixTime() {
  if (!eng::Engine::Exists()) return 0;
  return static_cast<int32_t>(std::floor(eng::Engine::Get().clock().Now()));
}

// 3725 seconds give "62:05".
std::string Utils::FormatTime(int time) { return fmt::format("{:02}:{:02}", time / 60, time % 60); }

std::string Utils::GetLocalizationValue(const std::string& key) {
  const ui::Localization& table = ui::Localization::Main();
  if (!table.Exists(key)) return key;
  std::string value = table.Get(key);
  // An empty entry counts as missing.
  return value.empty() ? key : value;
}

eng::Routine Utils::DelayToInvokeDo1(std::function<void()> action, float delaySeconds) {
  co_await eng::WaitForSeconds{delaySeconds};
  if (action) action();
}
