// One card back of the card-back chooser: its sprite, and its lock and new marks.
#pragma once

#include "engine/Object.h"

#include <string>

namespace ui {
class UISprite;
}

// Template "Prefabs/normal/UI_CardBackItem": children "uiTexture" (UISprite), "uiLockIconGo",
// "uiNewIconGo".
class UICardBackItem : public eng::Component {
 public:
  ui::UISprite* uiTexture = nullptr;
  std::string textureName;
  eng::GameObject* uiLockIconGo = nullptr;
  eng::GameObject* uiNewIconGo = nullptr;
  bool locked = false;

  static UICardBackItem* Create(eng::GameObject* parent);
  void SetTexture(const std::string& spriteName);
  void SetLock(bool lock);
  void SetNew(bool show);
};
