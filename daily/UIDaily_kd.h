// The monthly calendar of the daily challenge: crowns for solved days, the selected day's
// panel with play or replay, paging to last month, the crown counts, the reminder switch.
#pragma once

#include "daily/DailyCalendar.h"
#include "screens/UIDialog.h"
#include "services/Callback.h"

#include "engine/Clock.h"

#include <vector>

namespace ui {
class UIButton;
class UILabel;
class UIToggle;
}  // namespace ui

class UIDate;
class UIDailyInfo_kd;
class UIDaily30GetCrown_kd;

// Two months can be shown, today's and the one before; reopening shows the month last shown
// while it is still one of the two. The panel always names a day the grid shows, and Play
// starts exactly that day, fixed at the moment Play was pressed.
//
// Template contract (children by name): "dateObjParent" (the grid's origin, top-left cell),
// labels "uiTitle", "uiYear", "uiDayTitle", "uiDayState", "uiMonthWinTimes", "uiAllWinTimes";
// buttons "uiPageButtonNext", "uiPageButtonPrv", "uiPlayButton", "uiReplayButton",
// "uiCloseButton", "uiLeaderButton", "uiInfoButton"; the toggle "uiCheckToggle"; the banner
// "uiGetCrown" (UIDaily30GetCrown_kd) and the information dialog "uiDailyInfo" (UIDailyInfo_kd).
class UIDaily_kd : public UIDialog {
 public:
  static constexpr float CELL_DX = 72, CELL_DY = -64;  // grid spacing, units
  static constexpr double BANNER_SECONDS = 3.0;
  static constexpr double CROWN_SECONDS = 1.0;

  eng::GameObject* dateObjParent = nullptr;
  std::vector<UIDate*> dateList;
  ui::UILabel* uiTitle = nullptr;
  ui::UILabel* uiYear = nullptr;
  ui::UILabel* uiDayTitle = nullptr;
  ui::UILabel* uiDayState = nullptr;
  ui::UILabel* uiMonthWinTimes = nullptr;
  ui::UILabel* uiAllWinTimes = nullptr;
  ui::UIButton* uiPageButtonNext = nullptr;
  ui::UIButton* uiPageButtonPrv = nullptr;
  ui::UIButton* uiPlayButton = nullptr;
  ui::UIButton* uiReplayButton = nullptr;
  ui::UIButton* uiCloseButton = nullptr;
  ui::UIButton* uiLeaderButton = nullptr;
  ui::UIButton* uiInfoButton = nullptr;
  UIDaily30GetCrown_kd* uiGetCrown = nullptr;
  ui::UIToggle* uiCheckToggle = nullptr;
  UIDailyInfo_kd* uiDailyInfo = nullptr;
  UIDate* selectedDate = nullptr;
  int showingYear = 0, showingMonth = 0;

  // Wired by the controller: play the day (after the calendar has closed), the leaderboard.
  Callback<eng::CivilDate> onPlayDay;
  Callback<> onLeaderBoard;

  void Awake() override;
  // Builds the grid and binds the widgets once (the first activation, or the first use).
  void Build();

  void OnShow() override;
  void OnEscapeKeyDown() override;
  void ShowMonthData(int year, int month);
  void OnNextBtn();
  void OnPrvBtn();
  void OnDateClick(UIDate* cell);
  void SetSelectedData(int year, int month, int day);
  void OnPlayBtn();
  void playGame(bool str);
  void OnNotifyChange();
  void OnLeaderBoardBtn();
  void OnInfoBtn();
  void OnCloseBtn() { OnClose(); }
  // After a daily win on a day not solved before: opens over the table, shows the banner, lands
  // the crown on the day and redraws the month; `callback` runs when the player closes it.
  void ShowUIDailyWinCrownAni(eng::CivilDate dt, bool topScore, Callback<> callback);

  // The month shown, as worked out last.
  const daily::MonthPlan& Plan() const { return plan_; }
  // Whether a crown animation is under way.
  bool PlayingCrown() const;
  bool WaitingForAd() const { return waitingForAd_; }

 private:
  eng::Routine CrownAni(eng::CivilDate dt, bool topScore);
  void Select(UIDate* cell);
  bool built_ = false;
  bool waitingForAd_ = false;
  eng::RoutineId crownRoutine_ = 0;
  daily::MonthPlan plan_;
};
