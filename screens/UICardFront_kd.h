// The card-front chooser: the eight styles of the template, in style order.
#pragma once

#include "screens/UIAppearanceChooser.h"

#include <vector>

// Template contract: besides the chooser's, the grid's children are the style entries, entry i
// being style i (each with a hit box).
class UICardFront_kd : public UIAppearanceChooser {
 public:
  std::vector<eng::GameObject*> uiCardFrontList;

 protected:
  void BuildItems() override;
  std::string CurrentName() const override;
  void Store(const std::string& name) override;
};
