// The seven-day challenge: a badge per day of the window, done or not, and the history of the
// seven days with the best one marked; a badge's "done" animation after a win.
#pragma once

#include "daily/DailyScores.h"
#include "screens/UIDialog.h"

#include "engine/Object.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
}
namespace ui {
class UIButton;
class UILabel;
}  // namespace ui

// One day badge (template "Prefabs/kd/UI_Daily3Item_kd": "uiUndoneGo", "uiDoneGo", the label
// "uiDayLabel", an Animator with the clip "AM_Daily3_Done").
class UIDaily3Item_kd : public eng::Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/kd/UI_Daily3Item_kd";
  static constexpr const char* DONE_CLIP = "AM_Daily3_Done";
  eng::Animator* ani = nullptr;
  eng::GameObject* uiUndoneGo = nullptr;
  eng::GameObject* uiDoneGo = nullptr;
  ui::UILabel* uiDayLabel = nullptr;

  static UIDaily3Item_kd* Create(eng::GameObject* parent, int day);
  void SetState(bool done);
  void PlayDoneAni();
  bool Done() const;
};

// One history row (template "Prefabs/kd/UI_Daily3HistoryItem_kd": labels "uiDate", "uiScore",
// "uiNo", objects "uiIconGo" (the best day) and "uiBGGo").
class UIDaily3HistoryItem_kd : public eng::Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/kd/UI_Daily3HistoryItem_kd";
  ui::UILabel* uiDate = nullptr;
  ui::UILabel* uiScore = nullptr;
  ui::UILabel* uiNo = nullptr;
  eng::GameObject* uiIconGo = nullptr;
  eng::GameObject* uiBGGo = nullptr;

  static UIDaily3HistoryItem_kd* Create(eng::GameObject* parent, int no, const std::string& date,
                                        const std::string& score, bool showIcon, bool showBG);
  void SetData(const std::string& date, const std::string& score);
  void ShowIcon(bool show);
};

// Template contract: buttons "uiTab1SelectBtn", "uiTab2SelectBtn", "uiTab1SelectedBtn",
// "uiTab2SelectedBtn", "uiConfirmBtn"; objects "uiTab1ContentGo", "uiTab2ContentGo",
// "uiGetCrownGo"; badge slots "DaySlot0".."DaySlotN" and history slots "RowSlot0".."RowSlotN".
class UIDaily3_kd : public UIDialog {
 public:
  static constexpr double DONE_DELAY = 0.5, REFILL_DELAY = 1.0;

  ui::UIButton* uiTab1SelectBtn = nullptr;
  ui::UIButton* uiTab2SelectBtn = nullptr;
  ui::UIButton* uiTab1SelectedBtn = nullptr;
  ui::UIButton* uiTab2SelectedBtn = nullptr;
  ui::UIButton* uiConfirmBtn = nullptr;
  eng::GameObject* uiTab1ContentGo = nullptr;
  eng::GameObject* uiTab2ContentGo = nullptr;
  eng::GameObject* uiGetCrownGo = nullptr;
  std::vector<eng::GameObject*> uiDailyItemGoList;
  std::vector<eng::GameObject*> uiDailyHistoryItemGoList;
  // The seven-day window in date order (wired by the controller from the score records).
  daily::ScoreSource sevenDays;

  void Awake() override;
  void Start() override;
  void Build();
  void OnShow() override;
  void OnTab1SelectBtn();
  void OnTab2SelectBtn();
  void OnConfirmBtn() { OnClose(); }
  // Opens over the table and plays the done animation of badge `dailyStatus`.
  void ShowUIDailyWinCrownAni(int dailyStatus);

  const std::vector<UIDaily3Item_kd*>& Badges() const { return dailyItemList; }
  const std::vector<UIDaily3HistoryItem_kd*>& Rows() const { return dailyHistoryItemList; }
  // The history row marked best; -1 for none.
  int BestRow() const { return bestRow_; }

 private:
  eng::Routine CrownAni(int dailyStatus);
  void ActivateTab(int tab);
  std::vector<UIDaily3Item_kd*> dailyItemList;
  std::vector<UIDaily3HistoryItem_kd*> dailyHistoryItemList;
  bool built_ = false;
  int bestRow_ = -1;
  eng::RoutineId crownRoutine_ = 0;
};
