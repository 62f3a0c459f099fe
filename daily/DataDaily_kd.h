// Daily-challenge results: one record per month with each day's winning score, and the crown count.
#pragma once

#include "services/Singleton.h"

#include <array>
#include <map>
#include <string>

// A day's entry is 0 while it is unsolved, else the best score of the daily wins for it. Month
// records are read from the store at most once per run and written through at every change;
// merely asking about a month that was never stored creates and stores a fresh one.
class DataDaily_kd : public Singleton<DataDaily_kd> {
 public:
  static constexpr int DAYS_IN_RECORD = 31;
  // Days 1 to 31 at positions 0 to 30, whatever the month's length; days past its end stay 0.
  using MonthRecord = std::array<int, DAYS_IN_RECORD>;

  static constexpr const char* ALL_TIME_CROWN_KEY = "allTimeCrown_kd";
  static constexpr const char* KEY_SUFFIX = "_kd";

  // Month records of this run by month key (with "_kd").
  std::map<std::string, MonthRecord> cachedScores;

  // Loads the crown count (a fresh store stores 0 at once).
  void Awake() override;

  // Number of days that went from unsolved to solved, over all months.
  int allTimeCrown() const { return allTimeCrown_; }

  // "2024_3" for March 2024: no leading zero, no "_kd".
  static std::string GetKeyName(int year, int month);
  // Puts the stored month into the cache; false when the store has no (readable) text for it.
  bool CacheMonthData(int year, int month);
  // A fresh month, stored and cached (replacing any cached one).
  void InitMonthData(int year, int month);

  int GetScore(int year, int month, int day);
  bool Solved(int year, int month, int day);
  // Records a daily win for the day: the day keeps the better of its scores; the first solve
  // of a day adds a crown.
  void SetTodayScore(int year, int month, int day, int score);
  // Whether score beats every day of the month (unsolved days count as 0).
  bool TopScoreInMonth(int year, int month, int score);
  // Days of the month with a score above 0.
  int GetCompleteCount(int year, int month);
  void IncreaseAndSaveAllTimeCrown();

 private:
  MonthRecord& Month(int year, int month);
  void StoreMonth(int year, int month);
  int allTimeCrown_ = 0;
};
