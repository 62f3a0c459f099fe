// Endless numbered deals: deal N is one fixed shuffle of N, and a level plays the numbers the
// solver grades at that level, exactly as the built-in tables were graded.
#pragma once

#include "solver/Solver.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace endless {

// Deal numbers players type and share: 1 .. kLastNumber.
inline constexpr uint32_t kLastNumber = 999999999;
// How far past the asked number a level is searched before giving up (hard deals are about
// one number in a hundred and fifty).
inline constexpr uint32_t kSearchSpan = 20000;

// The table of deal number n (any n; the same table on every machine and every run).
solver::Table Shuffle(uint32_t n);

// The level the solver grades deal n at (1 easy, 2 medium, 3 hard; 0 none) under the built-in
// tables' definitions and limits (solver::GradeDeal). Kept for the run; safe from any thread.
int LevelOf(uint32_t n);

struct Deal {
  uint32_t number = 0;  // the deal number played (the first at or after the asked one that fits)
  int level = 0;
  std::string text;     // the built-in tables' deal text
};

// Deal `from` of `level`, or the next number that fits the level. Graded numbers are kept
// for the run, so asking again costs nothing. Safe from any thread. A stop request ends the
// search between two numbers (nullopt; what was graded so far is kept).
std::optional<Deal> Find(int level, uint32_t from, std::stop_token stop = {});

// What this run knows of Find(level, from) without grading anything.
enum class Known { ready, grading, none };  // grading: some number on the way is not graded yet
Known FindKnown(int level, uint32_t from, Deal* deal = nullptr);

// An answer of Find from an earlier run (kept with the settings): `number` is the first deal of
// `level` at or after `from`. The run takes it as graded.
void Vouch(int level, uint32_t from, uint32_t number);

// Forgets every grade this run has learnt, as the next start of the game begins (tests use it to
// play a second run in the same process).
void Forget();

// "easy" 1, "medium" 2, "hard" 3; anything else 0.
int LevelFromName(std::string_view name);
const char* LevelName(int level);

}  // namespace endless
