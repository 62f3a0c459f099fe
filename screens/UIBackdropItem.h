// One backdrop of the backdrop chooser: its picture and the picture's name.
#pragma once

#include "engine/Object.h"
#include "engine/Render.h"

#include <string>

namespace ui {
class UITexture;
}

// Template "Prefabs/normal/UI_BackdropItem": a child "uiTexture" (UITexture) with a hit box.
class UIBackdropItem : public eng::Component {
 public:
  ui::UITexture* uiTexture = nullptr;
  std::string textureName;

  static UIBackdropItem* Create(eng::GameObject* parent);
  void SetTexture(const std::string& name, const eng::TextureHandle& texture);
};
