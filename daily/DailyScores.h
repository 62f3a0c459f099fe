// The dated scores the weekly and score-list screens show, as the controller hands them over.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace daily {

// One dated result: a game of today's list, or a day of the seven-day window with its best.
struct DayScore {
  std::string date;  // "yyyy-M-d"
  int score = 0;
  int moves = 0;
  int time = 0;  // seconds
};

using ScoreList = std::vector<DayScore>;
// Asked each time a screen fills itself; an unset source gives an empty list.
using ScoreSource = std::function<ScoreList()>;

inline ScoreList Read(const ScoreSource& s) { return s ? s() : ScoreList{}; }

}  // namespace daily
