// Making a card-back item from its template; its sprite and marks.
#include "screens/UICardBackItem.h"

#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

// Builds one item from its template under the given parent, finds the sprite and the two mark
// objects by name, and turns both marks off. Null comes back when the template or its component is
// missing; a missing child only leaves its pointer null, which the setters check.
UICardBackItem* UICardBackItem::Create(eng::GameObject* parent) {
  eng::GameObject* go = eng::Engine::Get().resources().Instantiate("Prefabs/normal/UI_CardBackItem", parent);
  UICardBackItem* item = go ? go->GetComponent<UICardBackItem>() : nullptr;
  if (!item) return nullptr;
  item->uiTexture = go->FindDeepComponent<ui::UISprite>("uiTexture");
  item->uiLockIconGo = go->FindDeep("uiLockIconGo");
  item->uiNewIconGo = go->FindDeep("uiNewIconGo");
  item->SetLock(false);
  item->SetNew(false);
  return item;
}

void UICardBackItem::SetTexture(const std::string& spriteName) {
  textureName = spriteName;
  if (uiTexture) uiTexture->SetSprite(spriteName);
}

// The flag is kept even without an icon, because UICardBack_kd::MayChoose decides by it.
void UICardBackItem::SetLock(bool lock) {
  locked = lock;
  if (uiLockIconGo) uiLockIconGo->SetActive(lock);
}

void UICardBackItem::SetNew(bool show) {
  if (uiNewIconGo) uiNewIconGo->SetActive(show);
}
