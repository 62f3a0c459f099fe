// Dated score records: every win of the running seven-day window and each day's best score.
#pragma once

#include "records/ScoreData_kd.h"
#include "services/Singleton.h"

#include "engine/Clock.h"

#include <string>
#include <vector>

// The window is the player's weekly challenge: seven consecutive dates from the day it began.
// It survives from one run to the next only while today lies inside it and every earlier day
// of it has a win with a score above 0; otherwise it starts again on today, and the game
// list is emptied with it. The check runs when the records are created and again at every
// game start and win (FollowCalendar), so a game left open past midnight follows the calendar.
// A clock put back before the window's first date keeps the window as it is.
class ScoreStats_kd : public Singleton<ScoreStats_kd> {
 public:
  static constexpr const char* DAY7_STATUS_KEY = "day7Status_kd";
  static constexpr const char* SCORE_DATA_LIST_KEY = "scoreDataList_kd";
  static constexpr int WINDOW_DAYS = 7;

  std::vector<ScoreData_kd> scoreDataList;  // every win of the window, newest first
  std::vector<ScoreData_kd> day7Status;     // seven dates, oldest first, each with its best score

  void Awake() override { InitData(); }

  // The current local date as "yyyy-M-d", read from the clock at every call.
  static std::string Today();
  static std::string DateText(eng::CivilDate d);

  // Loads both lists and restarts the window when it has lapsed.
  void InitData();
  // Restarts the window when it has lapsed since it was last checked.
  void FollowCalendar();
  // Whether today lies outside the window or a day of it before today has no win.
  bool Lapsed() const;
  // A new window from today, with an empty game list; stores both.
  void ResetData();
  // Records one win of today: always in the game list, and as today's best when it beats it.
  void SetTodayScore(int score, int moves, int time);

  // Today's wins, highest score first (a new list).
  std::vector<ScoreData_kd> GetTodayTopScore() const;
  // The seven days, highest score first (a new list).
  std::vector<ScoreData_kd> Get7DaysTopScore() const;
  // Today's entry of the seven-day list, or nullptr when the window does not hold today.
  // Points into the live list: valid until the window restarts.
  ScoreData_kd* GetTodayHighScore();
  // The seven-day list itself, in date order.
  std::vector<ScoreData_kd>& Get7DaysStatus() { return day7Status; }

 private:
  void StoreDay7();
  void StoreGameList();
};
