// The calendar's day cell: made from its template, set from the month's plan, crowns with clips.
#include "daily/UIDate.h"

#include "daily/DailyWidgets.h"

#include "ui/Events.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

#include <string>

using daily::SetActive;

// Makes a day cell from its template and switches its number, crowns and marks. Create binds the
// children at once, so the cell is usable whether or not Awake has run. Set must come before
// ShowCrown, ShowPlatinumCrown and ShowNewTip, because it resets what they change. Taps are passed
// to onTap without checking clickable.
UIDate* UIDate::Create(eng::GameObject* parent, eng::Vec2 position) {
  eng::GameObject* o = eng::Engine::Get().resources().Instantiate(TEMPLATE, parent);
  if (!o) return nullptr;
  o->localScale = {1, 1};
  o->localPosition = {position.x, position.y, 0};
  UIDate* d = o->GetComponent<UIDate>();
  if (!d) d = o->AddComponent<UIDate>();
  d->Bind();
  return d;
}

void UIDate::Awake() { Bind(); }

void UIDate::Bind() {
  if (bound_) return;
  bound_ = true;
  if (eng::GameObject* n = gameObject->FindDeep("uiNumber")) uiNumber = n->GetComponent<ui::UILabel>();
  uiIconCrown = gameObject->FindDeep("uiIconCrown");
  uiIconPlatinumCrown = gameObject->FindDeep("uiIconPlatinumCrown");
  uiTodayIcon = gameObject->FindDeep("uiTodayIcon");
  uiBefore = gameObject->FindDeep("uiBefore");
  uiNewTipGo = gameObject->FindDeep("uiNewTipGo");
  ani = GetComponent<eng::Animator>();
  ui::UIEventListener::Get(gameObject)->onTap = [this] {
    if (onTap) onTap(this);
  };
}

void UIDate::Set(int y, int m, int d, bool isCrown, bool isPlatinumCrown, bool isSelected, bool isBefore) {
  Bind();
  year = y;
  month = m;
  day = d;
  // A crown clip still running would put its pose back over the new month.
  if (ani) ani->Stop();
  if (uiNumber) {
    uiNumber->SetText(std::to_string(d));
    uiNumber->gameObject->SetActive(true);
    uiNumber->gameObject->localScale = {1, 1};
  }
  SetActive(uiIconCrown, isCrown);
  SetActive(uiIconPlatinumCrown, isPlatinumCrown);
  // Cells are reused from month to month, so a scale left by a stopped clip must not carry over.
  for (eng::GameObject* c : {uiIconCrown, uiIconPlatinumCrown})
    if (c) c->localScale = {1, 1};
  SetActive(uiTodayIcon, isSelected);
  SetActive(uiBefore, isBefore);
  SetActive(uiNewTipGo, false);
}

void UIDate::ShowCrown(bool isShow, bool playAni) {
  // Number and crown swap places: hiding the crown brings the number back.
  if (uiNumber) uiNumber->gameObject->SetActive(!isShow);
  if (isShow) SetActive(uiIconPlatinumCrown, false);
  // Once the clip starts, showing the icon is left to it; without an animator, or if Play fails,
  // the icon is switched directly.
  if (playAni && ani && ani->Play(CROWN_CLIP)) return;
  SetActive(uiIconCrown, isShow);
}

void UIDate::ShowPlatinumCrown(bool isShow, bool playAni) {
  if (uiNumber) uiNumber->gameObject->SetActive(!isShow);
  if (isShow) SetActive(uiIconCrown, false);
  if (playAni && ani && ani->Play(PLATINUM_CLIP)) return;
  SetActive(uiIconPlatinumCrown, isShow);
}

void UIDate::Show(bool show) { gameObject->SetActive(show); }

void UIDate::SetSelected(bool selected) { SetActive(uiTodayIcon, selected); }

void UIDate::ShowNewTip(bool show) { SetActive(uiNewTipGo, show); }

bool UIDate::Equal(eng::CivilDate dt) const {
  // A hidden cell keeps the date it last had, so the active check matters: one that held 30 March
  // and is now hidden must not match that day.
  return gameObject->activeSelf() && year == dt.year && month == dt.month && day == dt.day;
}
