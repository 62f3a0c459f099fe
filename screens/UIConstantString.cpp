// Each language's own name, read once from the text table.
#include "screens/UIConstantString.h"

#include "ui/Localization.h"

std::string UIConstantString::GetCountyLanguage(const std::string& country) {
  const ui::Localization& table = ui::Localization::Main();
  if (COUNTRY_LANGUAGE.empty())
    for (const std::string& lang : table.Languages()) COUNTRY_LANGUAGE[lang] = table.NativeName(lang);
  auto it = COUNTRY_LANGUAGE.find(country);
  return it == COUNTRY_LANGUAGE.end() ? country : it->second;
}
