// The card-back chooser: the backs "Card-Back-BG-01" onwards, up to the first the atlas lacks.
#pragma once

#include "screens/UIAppearanceChooser.h"

#include <string>
#include <vector>

class UICardBackItem;

class UICardBack_kd : public UIAppearanceChooser {
 public:
  std::vector<UICardBackItem*> itemList;
  // Backs that a pending rating prompt locks; none in this game.
  std::vector<std::string> lockCardBack;
  // A locked back was tapped (the controller's ShowRate2Unlock).
  Callback<> onLockedTap;

  void OnShow() override;

 protected:
  void BuildItems() override;
  std::string CurrentName() const override;
  void Store(const std::string& name) override;
  bool MayChoose(int index) override;

 private:
  bool OnLockList(const std::string& name) const;
};
