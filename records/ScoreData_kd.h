// One dated result: a won game in the game list, or a day's best score in the seven-day list.
#pragma once

#include "engine/Json.h"

#include <optional>
#include <string>

class ScoreData_kd {
 public:
  int score = 0;  // 0: no win
  int moves = 0;
  int time = 0;  // whole seconds
  std::string date;  // local calendar date, "yyyy-M-d" (2024-3-5)

  std::string ToString() const;

  // Keys "score", "moves", "time", "date", in that order.
  eng::Json ToJson() const;
  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f("score", r.score, 0, eng::kCountMax);
    f("moves", r.moves, 0, eng::kCountMax);
    f("time", r.time, 0, eng::kCountMax);
    f("date", r.date);
  }
  // A missing key keeps the fresh value, and so does one that does not fit (with a warning
  // naming it); nullopt when j is not an object.
  static std::optional<ScoreData_kd> FromJson(const eng::Json& j);
};
