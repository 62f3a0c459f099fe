// The shared chooser: building the grid, moving the frame onto the chosen item, Done.
#include "screens/UIAppearanceChooser.h"

#include "screens/ScreenBinding.h"
#include "ui/Layout.h"

#include <algorithm>

// Drives a grid of choices in which one item at a time can be framed. Awake has the subclass add
// its items and lays them out, then Start and OnShow frame the one matching the stored setting. A
// tap moves the frame and stores the name at once, while the table hears of it through onApply
// when Done or the back key closes the screen.
void UIAppearanceChooser::Awake() {
  UIDialog::Awake();
  uiDoneBtn = screens::Child<ui::UIButton>(gameObject, "uiDoneBtn");
  uiGrid = screens::Child<ui::UIGrid>(gameObject, "uiGrid");
  uiSelect = gameObject->FindDeep("uiSelect");
  if (uiSelect) uiSelect->SetActive(false);
  BuildItems();
  // Comes after BuildItems so that the new items get their places, which Select later reads to
  // position the frame.
  if (uiGrid) uiGrid->Reposition();
  screens::BindClick(uiDoneBtn, [this] { OnDoneBtn(); });
}

void UIAppearanceChooser::Start() { SelectCurrent(); }

void UIAppearanceChooser::OnShow() { SelectCurrent(); }

void UIAppearanceChooser::AddItem(eng::GameObject* item, std::string name) {
  if (!item) return;
  // The index is taken before the push, so it is the new item's own slot in both items_ and
  // names_. The two lists must grow together.
  const int index = static_cast<int>(items_.size());
  items_.push_back(item);
  names_.push_back(std::move(name));
  screens::BindTap(item, [this, index] { OnItemTap(index); });
}

std::string UIAppearanceChooser::SelectedName() const {
  return selected_ >= 0 ? names_[static_cast<size_t>(selected_)] : std::string();
}

void UIAppearanceChooser::SelectCurrent() {
  const std::string current = CurrentName();
  auto it = std::find(names_.begin(), names_.end(), current);
  // A stored name that matches no item becomes -1, which clears the selection and hides the frame.
  Select(it == names_.end() ? -1 : static_cast<int>(it - names_.begin()));
}

void UIAppearanceChooser::Select(int index) {
  selected_ = index;
  currentSelected = index >= 0 ? items_[static_cast<size_t>(index)] : nullptr;
  if (!uiSelect) return;
  uiSelect->SetActive(currentSelected != nullptr);
  if (!currentSelected) return;
  // The frame is the grid's sibling: the grid's place plus the item's place in it.
  const eng::Vec3 grid = uiGrid ? uiGrid->gameObject->localPosition : eng::Vec3{};
  // With the grid at (10, -20) and the item at (100, 50) the frame goes to (110, 30). Its own z is
  // kept so its depth does not change.
  uiSelect->localPosition = {grid.x + currentSelected->localPosition.x, grid.y + currentSelected->localPosition.y,
                             uiSelect->localPosition.z};
}

void UIAppearanceChooser::OnItemTap(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  if (!MayChoose(index)) return;
  if (index == selected_) return;
  Select(index);
  Store(names_[static_cast<size_t>(index)]);
}

void UIAppearanceChooser::OnDoneBtn() {
  // A second press during the closing animation stops here, so onApply runs once per closing.
  if (!IsShowing() || IsClosing()) return;
  onApply();
  OnClose();
}
