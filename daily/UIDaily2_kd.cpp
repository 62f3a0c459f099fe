// The score list: rows made once from their template, the refreshes, the tabs and the summary.
#include "daily/UIDaily2_kd.h"

#include "daily/DailyWidgets.h"

#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cstdio>

namespace {

using daily::SetActive;
using daily::SetText;

// Tolerates a toggle the template lacks, so the refreshes can pass looked-up pointers unchecked.
void SetOn(ui::UIToggle* t, bool on) {
  if (t) t->Set(on, false);
}

// Minutes and seconds, "02:30".
std::string Clock(int seconds) {
  // Minutes are not folded into hours: 3725 seconds gives "62:05".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

template <class T>
std::vector<T*> Numbered(eng::GameObject* root, const std::string& prefix) {
  std::vector<T*> out;
  for (eng::GameObject* o : daily::NumberedChildren(root, prefix)) {
    T* t = o->GetComponent<T>();
    // Stops instead of skipping, so position i in the result is always the child numbered i.
    if (!t) break;
    out.push_back(t);
  }
  return out;
}

}  // namespace

// Makes a row under the given slot and looks up its parts by name. A part that is missing stays
// null, which the setters accept; only a failed instantiation gives nullptr.
UIDaily2Item_kd* UIDaily2Item_kd::Create(eng::GameObject* parent) {
  eng::GameObject* o = eng::Engine::Get().resources().Instantiate(TEMPLATE, parent);
  if (!o) return nullptr;
  o->localScale = {1, 1};
  o->localPosition = {0, 0, 0};
  UIDaily2Item_kd* item = o->GetComponent<UIDaily2Item_kd>();
  // The template need not carry the component itself.
  if (!item) item = o->AddComponent<UIDaily2Item_kd>();
  item->uiDate = o->FindDeepComponent<ui::UILabel>("uiDate");
  item->uiScore = o->FindDeepComponent<ui::UILabel>("uiScore");
  item->uiIndex = o->FindDeepComponent<ui::UILabel>("uiIndex");
  item->uiBestGo = o->FindDeep("uiBestGo");
  return item;
}

void UIDaily2Item_kd::SetNum(int index) { SetText(uiIndex, std::to_string(index)); }

// Leaves the rank number alone, so an unused row still shows its place in the list.
void UIDaily2Item_kd::SetEmpty() {
  SetText(uiDate, "--");
  SetText(uiScore, "--");
  SetActive(uiBestGo, false);
}

void UIDaily2Item_kd::SetData(const std::string& date, int score, bool best) {
  SetText(uiDate, date);
  SetText(uiScore, std::to_string(score));
  SetActive(uiBestGo, best);
}

void HuangGuanImgSmallControl::Awake() {
  tong = gameObject->FindDeep("tong");
  yin = gameObject->FindDeep("yin");
  jin = gameObject->FindDeep("jin");
}

void HuangGuanImgSmallControl::allHide() {
  for (eng::GameObject* o : {tong, yin, jin}) SetActive(o, false);
}

// Hides all three first, so at most one image is visible; an unknown name leaves none.
void HuangGuanImgSmallControl::show(const std::string& which) {
  allHide();
  if (which == "tong") SetActive(tong, true);
  else if (which == "yin") SetActive(yin, true);
  else if (which == "jin") SetActive(jin, true);
}

void UIDaily2_kd::Awake() {
  UIDialog::Awake();
  Build();
}

void UIDaily2_kd::Build() {
  // Both Awake and OnShow come here. A second pass would create the rows again and add another
  // listener to every tab toggle.
  if (built_) return;
  built_ = true;
  eng::GameObject* root = gameObject;
  uiTabToggle = Numbered<ui::UIToggle>(root, "uiTabToggle");
  // The reported value is ignored: OnToggleChange reads the state of both tabs itself.
  for (ui::UIToggle* t : uiTabToggle) t->onChange.push_back([this](bool) { OnToggleChange(); });
  todayGo = root->FindDeep("todayGo");
  day7Go = root->FindDeep("day7Go");
  day30Go = root->FindDeep("day30Go");
  todayList = daily::NumberedChildren(root, "TodaySlot");
  day7List = daily::NumberedChildren(root, "Day7Slot");
  for (eng::GameObject* slot : todayList)
    if (UIDaily2Item_kd* r = UIDaily2Item_kd::Create(slot)) {
      r->SetEmpty();
      // Numbered by the rows made so far, so the ranks run 1, 2, 3 without a gap even if a slot
      // yields no row.
      r->SetNum(static_cast<int>(todayItemList.size()) + 1);
      todayItemList.push_back(r);
    }
  for (eng::GameObject* slot : day7List)
    if (UIDaily2Item_kd* r = UIDaily2Item_kd::Create(slot)) {
      r->SetEmpty();
      r->SetNum(static_cast<int>(day7ItemList.size()) + 1);
      day7ItemList.push_back(r);
    }
  uiCrown01 = root->FindDeepComponent<ui::UIToggle>("uiCrown01");
  uiCrown03 = root->FindDeepComponent<ui::UIToggle>("uiCrown03");
  uiCrown07 = root->FindDeepComponent<ui::UIToggle>("uiCrown07");
  for (ui::UIToggle* t : {uiCrown01, uiCrown03, uiCrown07}) SetOn(t, false);
  uiDay7Toggle = Numbered<ui::UIToggle>(root, "uiDay7Toggle");
  uiDay7Record = daily::NumberedChildren(root, "uiDay7Record");
  uiDay7Bar = root->FindDeepComponent<ui::UIProgressBar>("uiDay7Bar");
  uiTodayTipGo = root->FindDeep("uiTodayTipGo");
  uiTipBGGo = root->FindDeep("uiTipBGGo");
  uiTodayTipScore = root->FindDeepComponent<ui::UILabel>("uiTodayTipScore");
  uiTodayTipTime = root->FindDeepComponent<ui::UILabel>("uiTodayTipTime");
  uiTodayTipMoves = root->FindDeepComponent<ui::UILabel>("uiTodayTipMoves");
  uiTodayTipDate = root->FindDeepComponent<ui::UILabel>("uiTodayTipDate");
  uiConfirmBtn = root->FindDeepComponent<ui::UIButton>("uiConfirmBtn");
  uiNewGameBtn = root->FindDeepComponent<ui::UIButton>("uiNewGameBtn");
  if (uiConfirmBtn) uiConfirmBtn->SetClick([this] { OnConfirmBtn(); });
  if (uiNewGameBtn) uiNewGameBtn->SetClick([this] { OnNewGameBtn(); });
  if (uiTipBGGo) ui::UIEventListener::Get(uiTipBGGo)->onPress = [this](bool down) { OnTipBGPress(down); };
}

void UIDaily2_kd::Start() {
  RefreshTopList();
  Refresh7DaysBar();
  RefreshTodayTip();
  RefreshDay7TopList();
  if (!uiTabToggle.empty()) uiTabToggle[0]->Set(true);
  // Called directly as well, so the contents match the tabs even if setting the toggle reports no
  // change.
  OnToggleChange();
}

void UIDaily2_kd::OnShow() {
  Build();
  RefreshTopList();
  Refresh7DaysBar();
  RefreshTodayTip();
  RefreshDay7TopList();
  // The summary was filled above but stays hidden until the press area is held.
  SetActive(uiTodayTipGo, false);
}

// Relies on the source being sorted highest first: a row's place is its rank and row 0 gets the
// best mark. Rows past the end of the list are emptied, which clears results from an earlier
// showing.
void UIDaily2_kd::RefreshTopList() {
  const daily::ScoreList list = daily::Read(todayTop);
  for (size_t i = 0; i < todayItemList.size(); ++i) {
    if (i < list.size()) todayItemList[i]->SetData(list[i].date, list[i].score, i == 0);
    else todayItemList[i]->SetEmpty();
  }
}

void UIDaily2_kd::RefreshDay7TopList() {
  const daily::ScoreList list = daily::Read(sevenDaysTop);
  for (size_t i = 0; i < day7ItemList.size(); ++i) {
    // The window also holds days without a win; their score of 0 is shown as "--", not as a
    // result.
    if (i < list.size() && list[i].score != 0) day7ItemList[i]->SetData(list[i].date, list[i].score, i == 0);
    else day7ItemList[i]->SetEmpty();
  }
}

// Clears all marks, then rebuilds them from the days in date order. With scores 300, 0, 500, 500
// and enough widgets, days 0, 2 and 3 count, day 2 becomes the best and the bar stands at 3/7.
void UIDaily2_kd::Refresh7DaysBar() {
  for (ui::UIToggle* t : uiDay7Toggle) SetOn(t, false);
  for (eng::GameObject* o : uiDay7Record) SetActive(o, false);
  for (ui::UIToggle* t : {uiCrown01, uiCrown03, uiCrown07}) SetOn(t, false);
  const daily::ScoreList days = daily::Read(sevenDays);
  // The days, the check marks and the best-day marks are separate lists: as far as all go.
  const size_t n = std::min({days.size(), uiDay7Toggle.size(), uiDay7Record.size()});
  int count = 0, best = 0;
  bestDay_ = -1;
  for (size_t i = 0; i < n; ++i) {
    if (days[i].score <= 0) continue;
    SetOn(uiDay7Toggle[i], true);
    // These three go by the position of the solved day in the window, not by the running count.
    if (i == 0) SetOn(uiCrown01, true);
    if (i == 2) SetOn(uiCrown03, true);
    if (i == 6) SetOn(uiCrown07, true);
    ++count;
    // Strictly greater, so the earliest day keeps the mark on a tie.
    if (days[i].score > best) {
      best = days[i].score;
      bestDay_ = static_cast<int>(i);
    }
  }
  // The best day shows its record mark in place of the check mark. bestDay_ is below n, so it is a
  // valid index into both lists.
  if (bestDay_ >= 0) {
    SetOn(uiDay7Toggle[static_cast<size_t>(bestDay_)], false);
    uiDay7Toggle[static_cast<size_t>(bestDay_)]->gameObject->SetActive(false);
    SetActive(uiDay7Record[static_cast<size_t>(bestDay_)], true);
  }
  // A previous refresh may have hidden the toggle of a different best day, so every other one is
  // made visible again.
  for (size_t i = 0; i < uiDay7Toggle.size(); ++i)
    if (static_cast<int>(i) != bestDay_) uiDay7Toggle[i]->gameObject->SetActive(true);
  // Always out of seven, even when fewer days or widgets were available.
  if (uiDay7Bar) uiDay7Bar->SetValue(static_cast<float>(count) / 7.0f);
}

// Writes the date and placeholders first, so a day without wins shows "--" in the other labels.
void UIDaily2_kd::RefreshTodayTip() {
  SetText(uiTodayTipDate, today ? today() : "");
  SetText(uiTodayTipScore, "--");
  SetText(uiTodayTipTime, "--");
  SetText(uiTodayTipMoves, "--");
  const daily::ScoreList list = daily::Read(todayTop);
  if (list.empty()) return;
  // Score and moves come from the first, highest-scoring win, but the time is the fastest of all
  // wins. With 500 points in 90 seconds and 300 points in 60 seconds, the summary shows 500 and
  // "01:00".
  int fastest = list.front().time;
  for (const daily::DayScore& d : list) fastest = std::min(fastest, d.time);
  SetText(uiTodayTipScore, std::to_string(list.front().score));
  SetText(uiTodayTipTime, Clock(fastest));
  SetText(uiTodayTipMoves, std::to_string(list.front().moves));
}

// A tab missing from the template counts as off, and the thirty-day content stays hidden whichever
// tab is chosen.
void UIDaily2_kd::OnToggleChange() {
  SetActive(todayGo, !uiTabToggle.empty() && uiTabToggle[0]->value());
  SetActive(day7Go, uiTabToggle.size() > 1 && uiTabToggle[1]->value());
  SetActive(day30Go, false);
}

void UIDaily2_kd::OnTipBGPress(bool pressed) { SetActive(uiTodayTipGo, pressed); }

void UIDaily2_kd::OnNewGameBtn() {
  eng::Ref<UIDaily2_kd> self(this);
  // Set before OnClose so that the close can run it. The reference is tested first because the
  // screen may be gone by the time the callback is called.
  closeCallback = Callback<>([self] {
    if (self) self->onNewGame();
  });
  OnClose();
}
