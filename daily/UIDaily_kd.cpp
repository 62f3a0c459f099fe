// The monthly calendar: building the grid, filling a month from the daily results, selecting
// and playing a day, paging, the reminder switch and the crown animation after a daily win.
#include "daily/UIDaily_kd.h"

#include "daily/DailyWidgets.h"

#include "daily/DataDaily_kd.h"
#include "daily/UIDailyInfo_kd.h"
#include "daily/UIDate.h"
#include "services/AdSdk.h"
#include "services/Analytics.h"
#include "services/FireBaseStats.h"
#include "services/GAStats.h"
#include "services/GameSetting_kd.h"
#include "ui/Controls.h"
#include "ui/Localization.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"

#include <string>

namespace daily {

const char* MonthKey(int month) {
  static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

}  // namespace daily

namespace {

eng::CivilDate Today() { return eng::Engine::Get().clock().Today(); }

using daily::SetText;

void ShowButton(ui::UIButton* b, bool on) {
  if (b) b->gameObject->SetActive(on);
}

// "Play--2024年3月5日" without its prefix: the form the analytics reports use for a day.
std::string DayLabel(eng::CivilDate d) {
  return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}

// The day's name in the player's language: the month's name and the day number, in the
// order the language's "MonthDay" text gives ("March 5", "3月5日").
std::string DayName(int month, int day) {
  const ui::Localization& loc = ui::Localization::Main();
  std::string form = loc.Exists("MonthDay") ? loc.Get("MonthDay") : std::string("{0} {1}");
  const std::string name = loc.Get(daily::MonthKey(month));
  for (auto [mark, value] : {std::pair<const char*, std::string>{"{0}", name}, {"{1}", std::to_string(day)}})
    if (size_t at = form.find(mark); at != std::string::npos) form.replace(at, 3, value);
  return form;
}

}  // namespace

void UIDaily_kd::Awake() {
  UIDialog::Awake();
  Build();
}

void UIDaily_kd::Build() {
  if (built_) return;
  built_ = true;
  eng::GameObject* root = gameObject;
  auto label = [root](const char* n) { return root->FindDeepComponent<ui::UILabel>(n); };
  auto button = [root](const char* n) { return root->FindDeepComponent<ui::UIButton>(n); };
  dateObjParent = root->FindDeep("dateObjParent");
  uiTitle = label("uiTitle");
  uiYear = label("uiYear");
  uiDayTitle = label("uiDayTitle");
  uiDayState = label("uiDayState");
  uiMonthWinTimes = label("uiMonthWinTimes");
  uiAllWinTimes = label("uiAllWinTimes");
  uiPageButtonNext = button("uiPageButtonNext");
  uiPageButtonPrv = button("uiPageButtonPrv");
  uiPlayButton = button("uiPlayButton");
  uiReplayButton = button("uiReplayButton");
  uiCloseButton = button("uiCloseButton");
  uiLeaderButton = button("uiLeaderButton");
  uiInfoButton = button("uiInfoButton");
  uiGetCrown = root->FindDeepComponent<UIDaily30GetCrown_kd>("uiGetCrown");
  uiCheckToggle = root->FindDeepComponent<ui::UIToggle>("uiCheckToggle");
  uiDailyInfo = root->FindDeepComponent<UIDailyInfo_kd>("uiDailyInfo");
  if (uiDailyInfo) uiDailyInfo->Build();

  // The reminder switch as stored, set quietly so that loading it saves nothing.
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (uiCheckToggle) {
    uiCheckToggle->Set(settings && settings->notify == 1, false);
    uiCheckToggle->onChange.push_back([this](bool) { OnNotifyChange(); });
  }
  if (uiPageButtonNext) uiPageButtonNext->SetClick([this] { OnNextBtn(); });
  if (uiPageButtonPrv) uiPageButtonPrv->SetClick([this] { OnPrvBtn(); });
  if (uiPlayButton) uiPlayButton->SetClick([this] { OnPlayBtn(); });
  if (uiReplayButton) uiReplayButton->SetClick([this] { OnPlayBtn(); });
  if (uiCloseButton) uiCloseButton->SetClick([this] { OnCloseBtn(); });
  if (uiLeaderButton) uiLeaderButton->SetClick([this] { OnLeaderBoardBtn(); });
  if (uiInfoButton) uiInfoButton->SetClick([this] { OnInfoBtn(); });

  if (!dateObjParent) return;
  for (int row = 0; row < daily::kRows; ++row)
    for (int col = 0; col < daily::kColumns; ++col) {
      UIDate* cell = UIDate::Create(dateObjParent, {CELL_DX * static_cast<float>(col), CELL_DY * static_cast<float>(row)});
      if (!cell) return;
      cell->gameObject->name = "Day" + std::to_string(dateList.size());
      cell->onTap = [this](UIDate* c) { OnDateClick(c); };
      dateList.push_back(cell);
    }
}

void UIDaily_kd::OnShow() {
  Build();
  if (uiGetCrown) uiGetCrown->Show(false);
  // Only today's month and the one before can be shown: a month kept from before midnight at
  // the month's end, or from a clock since put back, gives way to today's.
  const eng::CivilDate today = Today();
  int py = today.year, pm = today.month;
  daily::PreviousMonth(py, pm);
  const bool current = showingYear == today.year && showingMonth == today.month;
  const bool previous = showingYear == py && showingMonth == pm;
  if (current || previous) {
    ShowButton(uiPageButtonNext, previous);
    ShowButton(uiPageButtonPrv, current);
    ShowMonthData(showingYear, showingMonth);
  } else {
    OnNextBtn();
  }
}

void UIDaily_kd::OnEscapeKeyDown() {
  if (uiDailyInfo && uiDailyInfo->IsShowing()) {
    uiDailyInfo->OnEscapeKeyDown();
    return;
  }
  OnClose();
}

void UIDaily_kd::OnNextBtn() {
  ShowButton(uiPageButtonNext, false);
  ShowButton(uiPageButtonPrv, true);
  const eng::CivilDate today = Today();
  ShowMonthData(today.year, today.month);
}

void UIDaily_kd::OnPrvBtn() {
  ShowButton(uiPageButtonNext, true);
  ShowButton(uiPageButtonPrv, false);
  const eng::CivilDate today = Today();
  int y = today.year, m = today.month;
  daily::PreviousMonth(y, m);
  ShowMonthData(y, m);
}

void UIDaily_kd::ShowMonthData(int year, int month) {
  Build();
  showingYear = year;
  showingMonth = month;
  SetText(uiTitle, ui::Localization::Main().Get(daily::MonthKey(month)));
  SetText(uiYear, std::to_string(year));
  DataDaily_kd* data = DataDaily_kd::Instance();
  plan_ = daily::PlanMonth(year, month, Today(), [&](int day) { return data ? data->GetScore(year, month, day) : 0; });
  SetText(uiMonthWinTimes, std::to_string(data ? data->GetCompleteCount(year, month) : 0));
  SetText(uiAllWinTimes, std::to_string(data ? data->allTimeCrown() : 0));
  // The selection is made afresh for the month: a cell reused from another month never keeps it.
  selectedDate = nullptr;
  for (size_t i = 0; i < dateList.size() && i < plan_.cells.size(); ++i) {
    UIDate* cell = dateList[i];
    const daily::CellPlan& p = plan_.cells[i];
    cell->Show(p.shown);
    cell->SetSelected(false);
    cell->SetClickable(p.shown && p.playable);
    if (!p.shown) continue;
    cell->Set(year, month, p.day, false, false, false, p.playable);
    if (p.crown) cell->ShowCrown(true, false);
    if (p.platinum) cell->ShowPlatinumCrown(true, false);
    cell->ShowNewTip(static_cast<int>(i) == plan_.newTip);
  }
  if (plan_.selected >= 0 && plan_.selected < static_cast<int>(dateList.size())) {
    Select(dateList[static_cast<size_t>(plan_.selected)]);
  } else {
    // No playable day in the month: nothing to play.
    SetText(uiDayTitle, "");
    SetText(uiDayState, "");
    ShowButton(uiPlayButton, false);
    ShowButton(uiReplayButton, false);
  }
}

void UIDaily_kd::Select(UIDate* cell) {
  if (selectedDate && selectedDate != cell) selectedDate->SetSelected(false);
  selectedDate = cell;
  cell->SetSelected(true);
  SetSelectedData(cell->year, cell->month, cell->day);
}

void UIDaily_kd::OnDateClick(UIDate* cell) {
  if (!cell || !cell->clickable || PlayingCrown()) return;
  Select(cell);
}

void UIDaily_kd::SetSelectedData(int year, int month, int day) {
  DataDaily_kd* data = DataDaily_kd::Instance();
  const int score = data ? data->GetScore(year, month, day) : 0;
  SetText(uiDayTitle, DayName(month, day));
  SetText(uiDayState, ui::Localization::Main().Get(score < 1 ? "unsolved" : "solved"));
  ShowButton(uiPlayButton, score < 1);
  ShowButton(uiReplayButton, score > 0);
}

void UIDaily_kd::OnPlayBtn() {
  if (!selectedDate || waitingForAd_ || IsClosing() || PlayingCrown()) return;
  AdSdk* ads = AdSdk::Instance();
  if (!ads) return;
  waitingForAd_ = true;
  ads->showFullAds("AdsNum_kd", "OnDailyGameBtn", [this] { playGame(true); }, this);
}

void UIDaily_kd::playGame(bool /*str*/) {
  waitingForAd_ = false;
  if (!selectedDate || !IsShowing() || IsClosing()) return;
  // The day the panel shows now, kept as a date: the cell may show another month by the time
  // the calendar has closed.
  const eng::CivilDate day = selectedDate->Date();
  eng::Ref<UIDaily_kd> self(this);
  closeCallback = Callback<>([self, day] {
    if (self) self->onPlayDay(day);
  });
  if (FireBaseStats* f = FireBaseStats::Instance()) f->SendEvent("Game_kd", "DailyChallenge", "Play--" + DayLabel(day));
  if (GAStats* g = GAStats::Instance()) {
    g->SendEvent("Game_kd", "DailyChallenge", "Play");
    g->SendEvent("Game_kd", "DailyChallenge", DayLabel(day));
  }
  OnClose();
}

void UIDaily_kd::OnNotifyChange() {
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!settings || !uiCheckToggle) return;
  settings->notify = uiCheckToggle->value() ? 1 : 0;
  settings->Save();
}

void UIDaily_kd::OnLeaderBoardBtn() { onLeaderBoard(); }

void UIDaily_kd::OnInfoBtn() {
  SendToBoth("Game_kd", "Button", "Info");
  if (uiDailyInfo) uiDailyInfo->Show(true);
}

bool UIDaily_kd::PlayingCrown() const { return crownRoutine_ != 0 && IsRoutineRunning(crownRoutine_); }

void UIDaily_kd::ShowUIDailyWinCrownAni(eng::CivilDate dt, bool topScore, Callback<> callback) {
  Build();
  gameObject->SetActive(true);
  closeCallback = std::move(callback);
  // A game resumed from an earlier run (or won after the month turned) lands its crown on the
  // month of its own date, which the calendar may not be showing.
  if (showingYear != dt.year || showingMonth != dt.month) {
    const eng::CivilDate today = Today();
    ShowButton(uiPageButtonNext, !(dt.year == today.year && dt.month == today.month));
    ShowButton(uiPageButtonPrv, dt.year == today.year && dt.month == today.month);
    ShowMonthData(dt.year, dt.month);
    // The crown lands on a cell still showing the day unsolved.
    for (UIDate* c : dateList)
      if (c->Equal(dt)) {
        c->ShowCrown(false, false);
        c->ShowPlatinumCrown(false, false);
      }
  }
  StopRoutine(crownRoutine_);
  crownRoutine_ = StartRoutine(CrownAni(dt, topScore));
}

eng::Routine UIDaily_kd::CrownAni(eng::CivilDate dt, bool topScore) {
  if (uiGetCrown) uiGetCrown->Show(true);
  co_await eng::WaitForSeconds{BANNER_SECONDS};
  if (uiGetCrown) uiGetCrown->Show(false);
  if (showingYear == dt.year && showingMonth == dt.month)
    for (UIDate* c : dateList)
      if (c->Equal(dt)) {
        if (topScore) c->ShowPlatinumCrown(true, true);
        else c->ShowCrown(true, true);
        break;
      }
  co_await eng::WaitForSeconds{CROWN_SECONDS};
  ShowMonthData(showingYear, showingMonth);
}
