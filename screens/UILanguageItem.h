// One row of the language chooser: the language's own name and a selection mark.
#pragma once

#include "engine/Object.h"

#include <string>

namespace ui {
class UILabel;
}

// Template "Prefabs/normal/UI_LanguageItem": children "uiCountry" (UILabel), "uiSelectedGo"; its
// first child sprite is the row's stripe.
class UILanguageItem : public eng::Component {
 public:
  ui::UILabel* uiCountry = nullptr;
  eng::GameObject* uiSelectedGo = nullptr;
  std::string countryName;  // the language's name in the text table

  static UILanguageItem* Create(eng::GameObject* parent, const std::string& country);
  void SetCountry(const std::string& country);
  void SetSelected(bool select);
};
