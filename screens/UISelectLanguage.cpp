// The language chooser: rows, the pick, and confirming it.
#include "screens/UISelectLanguage.h"

#include "screens/ScreenBinding.h"
#include "screens/UILanguageItem.h"
#include "services/GAStats.h"
#include "services/GameSetting_kd.h"
#include "ui/Layout.h"
#include "ui/Localization.h"

#include <algorithm>

// Builds one row per language of the text table, keeps one of them picked, and applies the pick on
// confirm. Tapping a row only changes currentLanguage and the highlight; the setting, the table
// and the analytics report wait for OnConfirmBtn. Start and OnShow both set the pick back to the
// language in use, so one that was never confirmed is dropped at the next showing.
void UISelectLanguage::Awake() {
  UIDialog::Awake();
  uiTable = screens::Child<ui::UIGrid>(gameObject, "uiTable");
  uiSelectView = gameObject->FindDeep("uiSelectView");
  uiConfirmBtn = screens::Child<ui::UIButton>(gameObject, "uiConfirmBtn");
  screens::BindClick(uiConfirmBtn, [this] { OnConfirmBtn(); });
  // The confirm button is already bound, so without a grid the dialog has no rows but can still be
  // closed.
  if (!uiTable) return;
  const std::vector<std::string>& languages = ui::Localization::Main().Languages();
  for (size_t i = 0; i < languages.size(); ++i) {
    UILanguageItem* item = UILanguageItem::Create(uiTable->gameObject, languages[i]);
    if (!item) continue;
    // Alternate rows are striped.
    if (i % 2 == 0)
      if (ui::UISprite* stripe = item->gameObject->GetComponentInChildren<ui::UISprite>(true)) stripe->SetAlpha(1);
    screens::BindTap(item->gameObject, [this, item] { Select(item); });
    itemList.push_back(item);
  }
  // Placed once after the loop, when the rows are all in the grid.
  uiTable->Reposition();
}

void UISelectLanguage::Start() { SelectCurrent(); }

void UISelectLanguage::OnShow() { SelectCurrent(); }

// If no row carries the current language, the earlier pick stays as it is.
void UISelectLanguage::SelectCurrent() {
  const std::string& current = ui::Localization::Main().Language();
  for (UILanguageItem* item : itemList)
    if (item->countryName == current) {
      Select(item);
      return;
    }
}

void UISelectLanguage::Select(UILanguageItem* item) {
  if (!item) return;
  currentLanguage = item->countryName;
  // Picking the same row again must not switch it off first, hence the comparison.
  if (selectedItem && selectedItem != item) selectedItem->SetSelected(false);
  selectedItem = item;
  item->SetSelected(true);
  if (uiSelectView && uiTable) {
    const eng::Vec3 g = uiTable->gameObject->localPosition;
    // The row's position is relative to the grid and the highlight's is not, so the two are added:
    // a grid at (10, 200) and a row at (0, -80) put the highlight at (10, 120).
    uiSelectView->localPosition = {g.x + item->gameObject->localPosition.x, g.y + item->gameObject->localPosition.y};
  }
}

bool UISelectLanguage::OnConfirmBtn() {
  // A second tap while the dialog closes returns false and saves nothing again.
  if (!IsShowing() || IsClosing()) return false;
  GameSetting_kd* settings = GameSetting_kd::Instance();
  ui::Localization& table = ui::Localization::Main();
  // Nothing picked, a language the table lacks, or the stored one again: nothing to store.
  const bool known = std::find(table.Languages().begin(), table.Languages().end(), currentLanguage) !=
                     table.Languages().end();
  const bool change = settings && known && !(settings->language == currentLanguage);
  if (change) {
    settings->language = currentLanguage;
    settings->Save();
    table.SetLanguage(currentLanguage);
    // Reported after the switch, so table.Language() already names the new language.
    if (GAStats* g = GAStats::Instance()) g->ChangeLanguage(table.Language());
  }
  OnClose();
  return change;
}
