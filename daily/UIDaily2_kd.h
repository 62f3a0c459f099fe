// The score list: today's wins ranked, the seven days ranked, the seven-day bar with its
// milestone crowns, and today's best while the player holds the summary area pressed.
#pragma once

#include "daily/DailyScores.h"
#include "screens/UIDialog.h"
#include "services/Callback.h"

#include "engine/Object.h"

#include <string>
#include <vector>

namespace ui {
class UIButton;
class UILabel;
class UIProgressBar;
class UIToggle;
}  // namespace ui

// One ranked row (template "Prefabs/normal/UI_Daily2Item": labels "uiDate", "uiScore",
// "uiIndex", the object "uiBestGo").
class UIDaily2Item_kd : public eng::Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/normal/UI_Daily2Item";
  ui::UILabel* uiDate = nullptr;
  ui::UILabel* uiScore = nullptr;
  ui::UILabel* uiIndex = nullptr;
  eng::GameObject* uiBestGo = nullptr;

  static UIDaily2Item_kd* Create(eng::GameObject* parent);
  void SetNum(int index);
  void SetEmpty();
  void SetData(const std::string& date, int score, bool best);
};

// Three crown images by name ("tong" bronze, "yin" silver, "jin" gold); children of those names.
class HuangGuanImgSmallControl : public eng::Component {
 public:
  eng::GameObject* tong = nullptr;
  eng::GameObject* yin = nullptr;
  eng::GameObject* jin = nullptr;
  void Awake() override;
  void allHide();
  void show(const std::string& which);
};

// Template contract: tab toggles "uiTabToggle0", "uiTabToggle1"; contents "todayGo", "day7Go",
// "day30Go"; row slots "TodaySlot0".. and "Day7Slot0".. (at most seven); toggles "uiCrown01",
// "uiCrown03", "uiCrown07" and "uiDay7Toggle0".."6"; marks "uiDay7Record0".."6"; the progress
// bar "uiDay7Bar"; the summary "uiTodayTipGo" with labels "uiTodayTipScore", "uiTodayTipTime",
// "uiTodayTipMoves", "uiTodayTipDate"; the press area "uiTipBGGo"; buttons "uiConfirmBtn",
// "uiNewGameBtn".
class UIDaily2_kd : public UIDialog {
 public:
  std::vector<ui::UIToggle*> uiTabToggle;
  eng::GameObject* todayGo = nullptr;
  eng::GameObject* day7Go = nullptr;
  eng::GameObject* day30Go = nullptr;
  std::vector<eng::GameObject*> todayList, day7List;
  std::vector<UIDaily2Item_kd*> todayItemList, day7ItemList;
  ui::UIToggle* uiCrown01 = nullptr;
  ui::UIToggle* uiCrown03 = nullptr;
  ui::UIToggle* uiCrown07 = nullptr;
  std::vector<ui::UIToggle*> uiDay7Toggle;
  std::vector<eng::GameObject*> uiDay7Record;
  ui::UIProgressBar* uiDay7Bar = nullptr;
  eng::GameObject* uiTodayTipGo = nullptr;
  eng::GameObject* uiTipBGGo = nullptr;
  ui::UILabel* uiTodayTipScore = nullptr;
  ui::UILabel* uiTodayTipTime = nullptr;
  ui::UILabel* uiTodayTipMoves = nullptr;
  ui::UILabel* uiTodayTipDate = nullptr;
  ui::UIButton* uiConfirmBtn = nullptr;
  ui::UIButton* uiNewGameBtn = nullptr;

  // Wired by the controller from the score records: today's wins highest first, the seven
  // days highest first, the seven days in date order, and today as "yyyy-M-d".
  daily::ScoreSource todayTop, sevenDaysTop, sevenDays;
  std::function<std::string()> today;
  // Wired by the controller: a new normal game once the list has closed.
  Callback<> onNewGame;

  void Awake() override;
  void Start() override;
  void Build();
  void OnShow() override;
  void RefreshTopList();
  void Refresh7DaysBar();
  void RefreshTodayTip();
  void RefreshDay7TopList();
  void OnToggleChange();
  void OnTipBGPress(bool pressed);
  void OnConfirmBtn() { OnClose(); }
  void OnNewGameBtn();
  // The day index of the window marked best on the bar; -1 for none.
  int BestDay() const { return bestDay_; }

 private:
  bool built_ = false;
  int bestDay_ = -1;
};
