// The backdrop chooser's items and the backdrop setting.
#include "screens/UIBackdrop_kd.h"

#include "screens/UIBackdropItem.h"
#include "services/GameSetting_kd.h"
#include "services/SettingLooks.h"
#include "ui/Layout.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

// Fills the chooser with one item per loaded backdrop texture and reads and writes the chosen name
// in the game settings.
void UIBackdrop_kd::BuildItems() {
  if (!uiGrid) return;
  for (auto& [name, texture] : eng::Engine::Get().resources().LoadAllTextures(looks::kBackdropFolder)) {
    UIBackdropItem* item = UIBackdropItem::Create(uiGrid->gameObject);
    if (!item) continue;
    item->SetTexture(name, texture);
    itemList.push_back(item);
    // The texture's name doubles as the choice name, so it is what Store saves and what
    // CurrentName must return for the frame to find its item.
    AddItem(item->gameObject, name);
  }
}

std::string UIBackdrop_kd::CurrentName() const {
  GameSetting_kd* s = GameSetting_kd::Instance();
  // Without a settings object the name comes from a freshly constructed one, that is, the default
  // backdrop.
  return s ? looks::Backdrop(*s) : GameSetting_kd().backdrop;
}

void UIBackdrop_kd::Store(const std::string& name) {
  GameSetting_kd* s = GameSetting_kd::Instance();
  if (!s) return;
  s->backdrop = name;
  s->Save();
}
