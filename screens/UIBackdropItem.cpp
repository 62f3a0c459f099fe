// Making a backdrop item from its template and showing its picture.
#include "screens/UIBackdropItem.h"

#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

// Instantiates a backdrop item under the given parent and lets its picture be set along with the
// picture's name; Create returns null when the template or its item component cannot be had.
UIBackdropItem* UIBackdropItem::Create(eng::GameObject* parent) {
  eng::GameObject* go = eng::Engine::Get().resources().Instantiate("Prefabs/normal/UI_BackdropItem", parent);
  UIBackdropItem* item = go ? go->GetComponent<UIBackdropItem>() : nullptr;
  if (item) item->uiTexture = go->FindDeepComponent<ui::UITexture>("uiTexture");
  return item;
}

void UIBackdropItem::SetTexture(const std::string& name, const eng::TextureHandle& texture) {
  textureName = name;
  // The name above is kept even when the item has no picture widget.
  if (uiTexture) uiTexture->SetTexture(texture);
}
