// The month grid of the daily calendar worked out from the date alone: where each day sits,
// which days can be played, where the crowns go and which day is selected.
#pragma once

#include "engine/Clock.h"

#include <array>

namespace daily {

// Six rows of seven, Sunday first: a 31-day month that starts on a Friday or Saturday
// needs the sixth row.
constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kCells = kColumns * kRows;

struct CellPlan {
  bool shown = false;      // the cell stands for a day of the month
  int day = 0;             // 1 .. 31 when shown
  bool playable = false;   // today or a day before it
  int score = 0;           // the stored result of a playable day
  bool crown = false;      // solved
  bool platinum = false;   // the month's best solved day (the earliest on a tie)
};

struct MonthPlan {
  int year = 0, month = 0;
  int firstColumn = 0;      // weekday of the 1st, Sunday 0
  int days = 0;             // days in the month
  int lastPlayable = -1;    // cell index of the latest playable day; -1: none
  int selected = -1;        // latest unsolved playable day, else the latest playable day; -1: none
  int newTip = -1;          // today's cell while today is unsolved; -1: none
  int solvedDays = 0;
  std::array<CellPlan, kCells> cells{};
};

// `score(day)` reads the stored result of a day of this month; it is asked for playable days only.
template <class ScoreOf>
MonthPlan PlanMonth(int year, int month, eng::CivilDate today, ScoreOf score) {
  MonthPlan p;
  p.year = year;
  p.month = month;
  p.firstColumn = eng::DayOfWeek({year, month, 1});
  p.days = eng::DaysInMonth(year, month);
  const int c = p.firstColumn;
  const bool thisMonth = year == today.year && month == today.month;
  const bool pastMonth = year < today.year || (year == today.year && month < today.month);
  // A month after today's (the clock was put back) has no playable day.
  p.lastPlayable = thisMonth ? c + today.day - 1 : pastMonth ? c + p.days - 1 : -1;
  int best = 0;
  int platinum = -1;
  for (int i = 0; i < kCells; ++i) {
    CellPlan& cell = p.cells[static_cast<size_t>(i)];
    if (i < c || i >= c + p.days) continue;
    cell.shown = true;
    cell.day = i - c + 1;
    if (i > p.lastPlayable) continue;
    cell.playable = true;
    cell.score = score(cell.day);
    if (cell.score <= 0) {
      p.selected = i;
      continue;
    }
    cell.crown = true;
    ++p.solvedDays;
    if (cell.score > best) {
      best = cell.score;
      platinum = i;
    }
  }
  if (platinum >= 0) {
    p.cells[static_cast<size_t>(platinum)].crown = false;
    p.cells[static_cast<size_t>(platinum)].platinum = true;
  }
  // Every day solved: the panel shows the latest one, to replay.
  if (p.selected < 0 && p.lastPlayable >= c) p.selected = p.lastPlayable;
  if (thisMonth && p.cells[static_cast<size_t>(p.lastPlayable)].score <= 0) p.newTip = p.lastPlayable;
  return p;
}

// The month before (January gives December of the year before).
inline void PreviousMonth(int& year, int& month) {
  if (--month < 1) {
    month = 12;
    --year;
  }
}

// English month names, the keys of their texts ("January").
const char* MonthKey(int month);

}  // namespace daily
