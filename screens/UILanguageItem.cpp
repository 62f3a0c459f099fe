// Making a language row from its template.
#include "screens/UILanguageItem.h"

#include "screens/UIConstantString.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

// Builds one language row from its template under the given parent, resets its position and scale,
// and fills it in unselected. The row keeps the language's table name in countryName, while its
// label shows the language's own name. A missing template or component gives null, and missing
// children are skipped.
UILanguageItem* UILanguageItem::Create(eng::GameObject* parent, const std::string& country) {
  eng::GameObject* go = eng::Engine::Get().resources().Instantiate("Prefabs/normal/UI_LanguageItem", parent);
  UILanguageItem* item = go ? go->GetComponent<UILanguageItem>() : nullptr;
  if (!item) return nullptr;
  go->localPosition = {};
  go->localScale = {1, 1};
  item->uiCountry = go->FindDeepComponent<ui::UILabel>("uiCountry");
  item->uiSelectedGo = go->FindDeep("uiSelectedGo");
  item->SetCountry(country);
  item->SetSelected(false);
  return item;
}

void UILanguageItem::SetCountry(const std::string& country) {
  countryName = country;
  if (uiCountry) uiCountry->SetText(UIConstantString::GetCountyLanguage(country));
  // The sprite is named after the table name, not the translated one: "German" gives
  // "Flag_German".
  if (auto* flag = gameObject->FindDeepComponent<ui::UISprite>("uiFlag")) flag->SetSprite("Flag_" + country);
}

void UILanguageItem::SetSelected(bool select) {
  if (uiSelectedGo) uiSelectedGo->SetActive(select);
}
