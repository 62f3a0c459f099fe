// Move generation of the search engine under this game's rules.
#pragma once

#include <cstdint>

#include "solver/Engine.h"

namespace solver::engine {

constexpr int kMaxMoves = 256;

// Writes the moves of p to out and returns their count. `tops` gives the columns' tops when the
// caller has them already. pruneCells and returns: see Config.
int GenMoves(const Pos& p, int freeCells, Mv* out, bool pruneCells = false, const ColumnTops* tops = nullptr,
             bool returns = false);

}  // namespace solver::engine
