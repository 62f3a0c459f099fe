// Grading of deals for the built-in tables (used by tools/deals and the tests).
//
//   easy   : solvable with 2 free cells (the solver finds a solution that uses at most 2);
//   medium : solvable with 3 free cells, and proven unsolvable with 2 (search space exhausted);
//   hard   : proven unsolvable with 3 free cells (search space exhausted), solvable with 4.
// The proofs search the game's complete move set: cards may also be taken back from the
// foundations, and nothing goes home by itself (Options::foundationReturns).
#pragma once

#include <cstdint>

#include "solver/Solver.h"

namespace solver {

enum class Grade { Easy, Medium, Hard, None };

struct GradeLimits {
  uint64_t solveBudget = 200000;  // positions for each "solvable with N" search
  uint64_t proofBudget = 200000;  // positions for each exhaustive proof
};

// Solvable with `cells` free cells: a best-first search finds a solution within the budget.
inline bool SolvableWith(const Table& t, int cells, uint64_t budget) {
  Options o;
  o.freeCells = cells;
  o.nodeBudget = budget;
  return Solve(t, o).status == Status::Solved;
}

// Proven unsolvable with `cells` free cells within the budget of the exhaustive search.
inline bool ProvenUnsolvableWith(const Table& t, int cells, uint64_t budget) {
  Options o;
  o.freeCells = cells;
  o.nodeBudget = budget;
  o.exhaustive = true;
  o.foundationReturns = true;
  return Solve(t, o).status == Status::Unsolvable;
}

// The grade of a deal, or None when the limits do not settle it.
inline Grade GradeDeal(const Table& t, const GradeLimits& lim = {}) {
  if (SolvableWith(t, 2, lim.solveBudget)) return Grade::Easy;
  if (SolvableWith(t, 3, lim.solveBudget)) return ProvenUnsolvableWith(t, 2, lim.proofBudget) ? Grade::Medium : Grade::None;
  if (ProvenUnsolvableWith(t, 3, lim.proofBudget) && SolvableWith(t, 4, lim.solveBudget)) return Grade::Hard;
  return Grade::None;
}

}  // namespace solver
