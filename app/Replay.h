// A move list for replaying a deal: one move a line ("source target count" in pile indices),
// read from text the program hands over, and the replay run of the command line.
#pragma once

#include "solver/Solver.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

class Replay {
 public:
  struct Line {
    int line = 0;  // 1-based line of the text
    solver::Move move;
  };

  // Each move line holds three whole numbers (source pile, target pile, card count) separated
  // by blanks, tabs or commas. Empty lines and lines starting with '#' are skipped. Piles are
  // 0 to 17 and the count at least 1. On the first line that does not read, the answer is
  // false and `error` names the line and what is wrong.
  static bool Parse(const std::string& text, std::vector<Line>* moves, std::string* error);
};

// Plays a move list on the game scene running in `engine` (the deal `dealText` must be the
// one on the table) through the player's taps and drags, then prints whether the game was won.
// If the game refuses a move it prints the line and why, and the answer is 1; 0 otherwise.
int RunReplay(eng::Engine& engine, const std::string& dealText, const std::string& movesText, std::ostream& out);
