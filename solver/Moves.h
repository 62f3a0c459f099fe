// Move generation of the search engine under this game's rules.
#pragma once

#include <cstdint>

#include "solver/Engine.h"

namespace solver::engine {

constexpr int kMaxMoves = 256;

// Writes the moves of p to out and returns their count. `runs` gives the length of each
// column's top ordered run when the caller has it already. pruneCells and returns: see Config.
int GenMoves(const Pos& p, int freeCells, Mv* out, bool pruneCells = false, const uint8_t* runs = nullptr,
             bool returns = false);

}  // namespace solver::engine
