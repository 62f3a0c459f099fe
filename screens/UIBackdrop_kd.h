// The backdrop chooser: one item for each picture of the backdrop folder.
#pragma once

#include "screens/UIAppearanceChooser.h"

#include <vector>

class UIBackdropItem;

class UIBackdrop_kd : public UIAppearanceChooser {
 public:
  std::vector<UIBackdropItem*> itemList;

 protected:
  void BuildItems() override;
  std::string CurrentName() const override;
  void Store(const std::string& name) override;
};
