// What the card-front, card-back and backdrop choosers share: a grid of choices, a selection
// frame, a tapped choice stored at once, and Done applying it to the table.
#pragma once

#include "screens/UIDialog.h"

#include <string>
#include <vector>

namespace ui {
class UIButton;
class UIGrid;
}  // namespace ui

// Template contract (children by name): "uiGrid" (a UIGrid holding the choices), "uiSelect"
// (the selection frame, a sibling of the grid), "uiDoneBtn". A choice is an object with a hit
// box; its name in the settings is given when it is added.
//
// The back key does what Done does: the table is given the chosen look before the chooser
// closes, so table, previews and the stored setting never disagree.
class UIAppearanceChooser : public UIDialog {
 public:
  ui::UIButton* uiDoneBtn = nullptr;
  ui::UIGrid* uiGrid = nullptr;
  eng::GameObject* uiSelect = nullptr;
  eng::GameObject* currentSelected = nullptr;

  // Wired by the controller: gives the table the stored look (ChangeCardFront and so on).
  Callback<> onApply;

  void Awake() override;
  void Start() override;
  void OnShow() override;
  void OnEscapeKeyDown() override { OnDoneBtn(); }

  void OnDoneBtn();
  // A tap on the choice at index: selects and stores it unless it is selected already.
  void OnItemTap(int index);

  const std::vector<eng::GameObject*>& Items() const { return items_; }
  const std::vector<std::string>& Names() const { return names_; }
  // The name of the selected choice, empty when none is.
  std::string SelectedName() const;

 protected:
  // Fills the grid with the choices (AddItem each).
  virtual void BuildItems() = 0;
  // The stored setting as a choice name.
  virtual std::string CurrentName() const = 0;
  // Stores the choice and saves the settings.
  virtual void Store(const std::string& name) = 0;
  // Whether a tap on this choice may select it (a locked back may not).
  virtual bool MayChoose(int) { return true; }

  void AddItem(eng::GameObject* item, std::string name);
  // Selects the choice of the stored setting, or none when the setting names none.
  void SelectCurrent();
  void Select(int index);

 private:
  std::vector<eng::GameObject*> items_;
  std::vector<std::string> names_;
  int selected_ = -1;
};
