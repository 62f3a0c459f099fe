// The card-back chooser's items, their lock and new marks, and the card-back setting.
#include "screens/UICardBack_kd.h"

#include "screens/UICardBackItem.h"
#include "services/GameSetting_kd.h"
#include "services/SettingLooks.h"
#include "ui/Atlas.h"
#include "ui/Layout.h"

#include <algorithm>
#include <cstdio>

// Fills the grid with one item per card-back sprite and sets the items' marks anew at each
// showing. A back on the lock list is locked while rateNotice is non-zero, and otherwise marked
// new while newCardbackNotice is 1, so the two marks never show together. Choosing a locked back
// is refused and reported through onLockedTap, while storing a listed one clears the new notice.
void UICardBack_kd::BuildItems() {
  if (!uiGrid) return;
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Card-Back-BG-%02d", n);
    if (!ui::Atlas::Main().HasSprite(name)) break;
    UICardBackItem* item = UICardBackItem::Create(uiGrid->gameObject);
    if (!item) break;
    item->SetTexture(name);
    itemList.push_back(item);
    AddItem(item->gameObject, name);
  }
}

bool UICardBack_kd::OnLockList(const std::string& name) const {
  return std::find(lockCardBack.begin(), lockCardBack.end(), name) != lockCardBack.end();
}

void UICardBack_kd::OnShow() {
  UIAppearanceChooser::OnShow();
  GameSetting_kd* s = GameSetting_kd::Instance();
  const bool pending = s && s->rateNotice != 0;
  for (UICardBackItem* item : itemList) {
    const bool listed = OnLockList(item->textureName);
    item->SetLock(pending && listed);
    item->SetNew(!pending && listed && s && s->newCardbackNotice == 1);
  }
}

// The index counts in itemList order, the order in which BuildItems adds the entries; one past the
// end is allowed through.
bool UICardBack_kd::MayChoose(int index) {
  if (index >= static_cast<int>(itemList.size()) || !itemList[static_cast<size_t>(index)]->locked) return true;
  onLockedTap();
  return false;
}

std::string UICardBack_kd::CurrentName() const {
  GameSetting_kd* s = GameSetting_kd::Instance();
  return s ? looks::CardBack(*s) : GameSetting_kd().cardback;
}

void UICardBack_kd::Store(const std::string& name) {
  GameSetting_kd* s = GameSetting_kd::Instance();
  if (!s) return;
  // Cleared before the save below, so the notice and the chosen back are written together.
  if (s->newCardbackNotice == 1 && OnLockList(name)) s->newCardbackNotice = 0;
  s->cardback = name;
  s->Save();
}
