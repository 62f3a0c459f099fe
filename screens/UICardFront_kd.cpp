// The card-front chooser's entries and the style setting.
#include "screens/UICardFront_kd.h"

#include "services/GameSetting_kd.h"
#include "services/SettingLooks.h"
#include "ui/Layout.h"

#include <string>

// Registers each child of the grid as an entry named by its position, and that name is the style
// number as text in both CurrentName and Store.
void UICardFront_kd::BuildItems() {
  if (!uiGrid) return;
  int i = 0;
  for (auto& child : uiGrid->gameObject->children()) {
    uiCardFrontList.push_back(child.get());
    AddItem(child.get(), std::to_string(i++));
  }
}

std::string UICardFront_kd::CurrentName() const {
  GameSetting_kd* s = GameSetting_kd::Instance();
  return std::to_string(s ? looks::Style(*s) : 0);
}

void UICardFront_kd::Store(const std::string& name) {
  GameSetting_kd* s = GameSetting_kd::Instance();
  if (!s) return;
  // The stored names come from BuildItems, "0", "1" and so on; std::stoi throws on text without a
  // leading number.
  s->style = std::stoi(name);
  s->Save();
}
