// The language chooser: one row per language of the text table; confirm switches to the
// picked one and keeps it for later starts.
#pragma once

#include "screens/UIDialog.h"

#include <string>
#include <vector>

namespace ui {
class UIButton;
class UIGrid;
}  // namespace ui

class UILanguageItem;

// Template contract (children by name): "uiTable" (a UIGrid for the rows), "uiConfirmBtn", and
// "uiSelectView" (an optional highlight that follows the picked row; a sibling of the grid).
// Back closes it as its close button would, storing nothing.
class UISelectLanguage : public UIDialog {
 public:
  ui::UIGrid* uiTable = nullptr;
  eng::GameObject* uiSelectView = nullptr;
  ui::UIButton* uiConfirmBtn = nullptr;
  std::string currentLanguage;  // the row picked in the list; empty before any
  std::vector<UILanguageItem*> itemList;
  UILanguageItem* selectedItem = nullptr;

  void Awake() override;
  void Start() override;
  void OnShow() override;

  void Select(UILanguageItem* item);
  // Stores and switches to the picked language (a pick of nothing stores nothing) and closes.
  // True when the language setting changed.
  bool OnConfirmBtn();

 private:
  void SelectCurrent();
};
