// The seven-day challenge screen: badges and history rows made once, filled at every showing,
// the tabs and the done animation after a win.
#include "daily/UIDaily3_kd.h"

#include "daily/DailyWidgets.h"

#include "ui/Controls.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

#include <algorithm>

namespace {

// Shared by the badges and the history rows: places an instance of the template at its slot's
// origin with scale 1. The component is added when the template has none, so nullptr means only
// that the instantiation failed.
template <class T>
T* Make(const char* templatePath, eng::GameObject* parent) {
  eng::GameObject* o = eng::Engine::Get().resources().Instantiate(templatePath, parent);
  if (!o) return nullptr;
  o->localScale = {1, 1};
  o->localPosition = {0, 0, 0};
  T* t = o->GetComponent<T>();
  return t ? t : o->AddComponent<T>();
}

using daily::SetActive;
using daily::SetText;

}  // namespace

UIDaily3Item_kd* UIDaily3Item_kd::Create(eng::GameObject* parent, int day) {
  UIDaily3Item_kd* item = Make<UIDaily3Item_kd>(TEMPLATE, parent);
  if (!item) return nullptr;
  eng::GameObject* o = item->gameObject;
  // May be null; PlayDoneAni then only switches the state.
  item->ani = item->GetComponent<eng::Animator>();
  item->uiUndoneGo = o->FindDeep("uiUndoneGo");
  item->uiDoneGo = o->FindDeep("uiDoneGo");
  item->uiDayLabel = o->FindDeepComponent<ui::UILabel>("uiDayLabel");
  SetText(item->uiDayLabel, std::to_string(day));
  return item;
}

// Exactly one of the two pictures is active at a time, provided the template has both.
void UIDaily3Item_kd::SetState(bool done) {
  SetActive(uiDoneGo, done);
  SetActive(uiUndoneGo, !done);
}

void UIDaily3Item_kd::PlayDoneAni() {
  // Switched before the clip, so the badge reads as done even without an animator or when the clip
  // cannot play.
  SetState(true);
  if (ani && ani->Play(DONE_CLIP)) ani->Rewind();
}

// The picture's active flag is the only record of the state; a badge without that picture is never
// done.
bool UIDaily3Item_kd::Done() const { return uiDoneGo && uiDoneGo->activeSelf(); }

// The number and the background are fixed here, while SetData and ShowIcon can change the rest
// later.
UIDaily3HistoryItem_kd* UIDaily3HistoryItem_kd::Create(eng::GameObject* parent, int no, const std::string& date,
                                                       const std::string& score, bool showIcon, bool showBG) {
  UIDaily3HistoryItem_kd* row = Make<UIDaily3HistoryItem_kd>(TEMPLATE, parent);
  if (!row) return nullptr;
  eng::GameObject* o = row->gameObject;
  row->uiDate = o->FindDeepComponent<ui::UILabel>("uiDate");
  row->uiScore = o->FindDeepComponent<ui::UILabel>("uiScore");
  row->uiNo = o->FindDeepComponent<ui::UILabel>("uiNo");
  row->uiIconGo = o->FindDeep("uiIconGo");
  row->uiBGGo = o->FindDeep("uiBGGo");
  SetText(row->uiNo, std::to_string(no));
  row->SetData(date, score);
  row->ShowIcon(showIcon);
  SetActive(row->uiBGGo, showBG);
  return row;
}

void UIDaily3HistoryItem_kd::SetData(const std::string& date, const std::string& score) {
  SetText(uiDate, date);
  SetText(uiScore, score);
}

void UIDaily3HistoryItem_kd::ShowIcon(bool show) { SetActive(uiIconGo, show); }

void UIDaily3_kd::Awake() {
  UIDialog::Awake();
  closeAniName = "AM_UI_TipBox_Close3";
  closeWait = 0.3f;
  Build();
}

void UIDaily3_kd::Start() { ActivateTab(1); }

void UIDaily3_kd::Build() {
  // Awake, OnShow and ShowUIDailyWinCrownAni all call this; the flag keeps the badges and rows
  // from being made twice.
  if (built_) return;
  built_ = true;
  eng::GameObject* root = gameObject;
  auto button = [root](const char* n) { return root->FindDeepComponent<ui::UIButton>(n); };
  uiTab1SelectBtn = button("uiTab1SelectBtn");
  uiTab2SelectBtn = button("uiTab2SelectBtn");
  uiTab1SelectedBtn = button("uiTab1SelectedBtn");
  uiTab2SelectedBtn = button("uiTab2SelectedBtn");
  uiConfirmBtn = button("uiConfirmBtn");
  uiTab1ContentGo = root->FindDeep("uiTab1ContentGo");
  uiTab2ContentGo = root->FindDeep("uiTab2ContentGo");
  uiGetCrownGo = root->FindDeep("uiGetCrownGo");
  if (uiTab1SelectBtn) uiTab1SelectBtn->SetClick([this] { OnTab1SelectBtn(); });
  if (uiTab2SelectBtn) uiTab2SelectBtn->SetClick([this] { OnTab2SelectBtn(); });
  // The buttons of the tab already open do nothing when clicked.
  if (uiTab1SelectedBtn) uiTab1SelectedBtn->SetClick([] {});
  if (uiTab2SelectedBtn) uiTab2SelectedBtn->SetClick([] {});
  if (uiConfirmBtn) uiConfirmBtn->SetClick([this] { OnConfirmBtn(); });
  uiDailyItemGoList = daily::NumberedChildren(root, "DaySlot");
  uiDailyHistoryItemGoList = daily::NumberedChildren(root, "RowSlot");
  for (size_t i = 0; i < uiDailyItemGoList.size(); ++i)
    if (UIDaily3Item_kd* b = UIDaily3Item_kd::Create(uiDailyItemGoList[i], static_cast<int>(i) + 1)) {
      b->SetState(false);
      dailyItemList.push_back(b);
    }
  for (size_t i = 0; i < uiDailyHistoryItemGoList.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    // Odd numbers get the background, so rows 1, 3, 5 and 7 are striped.
    if (auto* r = UIDaily3HistoryItem_kd::Create(uiDailyHistoryItemGoList[i], n, "--", "--", false, n % 2 == 1))
      dailyHistoryItemList.push_back(r);
  }
}

// Each tab has two buttons, one for its open and one for its closed look, and exactly one of each
// pair is shown. Any value other than 1 opens the second tab.
void UIDaily3_kd::ActivateTab(int tab) {
  const bool one = tab == 1;
  if (uiTab1SelectedBtn) uiTab1SelectedBtn->gameObject->SetActive(one);
  if (uiTab1SelectBtn) uiTab1SelectBtn->gameObject->SetActive(!one);
  if (uiTab2SelectedBtn) uiTab2SelectedBtn->gameObject->SetActive(!one);
  if (uiTab2SelectBtn) uiTab2SelectBtn->gameObject->SetActive(one);
  SetActive(uiTab1ContentGo, one);
  SetActive(uiTab2ContentGo, !one);
}

void UIDaily3_kd::OnTab1SelectBtn() { ActivateTab(1); }
void UIDaily3_kd::OnTab2SelectBtn() { ActivateTab(2); }

void UIDaily3_kd::OnShow() {
  Build();
  const daily::ScoreList days = daily::Read(sevenDays);
  // The badges, the rows and the days are three lists: only as far as all three go.
  const size_t n = std::min({days.size(), dailyItemList.size(), dailyHistoryItemList.size()});
  bestRow_ = -1;
  int best = 0;
  for (size_t i = 0; i < n; ++i) {
    // Comes before the test for a win, so that the icon of an earlier best row is removed even if
    // that day has no score.
    dailyHistoryItemList[i]->ShowIcon(false);
    if (days[i].score <= 0) continue;
    dailyItemList[i]->SetState(true);
    dailyHistoryItemList[i]->SetData(days[i].date, std::to_string(days[i].score));
    // A tie keeps the earlier row: scores 0, 400, 650, 650 put the icon on row index 2.
    if (bestRow_ < 0 || days[i].score > best) {
      bestRow_ = static_cast<int>(i);
      best = days[i].score;
    }
  }
  if (bestRow_ >= 0) dailyHistoryItemList[static_cast<size_t>(bestRow_)]->ShowIcon(true);
}

// Opens the screen on the badge tab and starts the timed part. dailyStatus is the zero-based index
// of the badge to animate.
void UIDaily3_kd::ShowUIDailyWinCrownAni(int dailyStatus) {
  Build();
  gameObject->SetActive(true);
  ActivateTab(1);
  SetActive(uiGetCrownGo, true);
  // A run still waiting is stopped first; otherwise two would overlap and the older one would hide
  // uiGetCrownGo during the newer.
  StopRoutine(crownRoutine_);
  crownRoutine_ = StartRoutine(CrownAni(dailyStatus));
}

eng::Routine UIDaily3_kd::CrownAni(int dailyStatus) {
  co_await eng::WaitForSeconds{DONE_DELAY};
  // An index outside the badge list plays nothing, yet the refill and the hiding below still take
  // place.
  if (dailyStatus >= 0 && dailyStatus < static_cast<int>(dailyItemList.size()))
    dailyItemList[static_cast<size_t>(dailyStatus)]->PlayDoneAni();
  co_await eng::WaitForSeconds{REFILL_DELAY};
  // Reads the scores again after the second wait, so the history rows and the best icon change
  // only once the badge has had REFILL_DELAY seconds for its clip.
  OnShow();
  SetActive(uiGetCrownGo, false);
}
