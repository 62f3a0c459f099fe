// The end of a solution played out again in fewer moves (see ShortEnd.cpp).
#pragma once

#include <vector>

#include "solver/Engine.h"

namespace solver::engine {

// Replaces the last moves of a solution from root by fewer when a small search finds them; the
// result is a legal solution again, never longer.
void ShortenEnd(const Pos& root, std::vector<Mv>& moves, int freeCells);

}  // namespace solver::engine
