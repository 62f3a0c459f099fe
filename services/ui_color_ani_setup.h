// An animated tint: a clip animates Red, Green, Blue and Alpha, and the sprite takes them after every frame.
#pragma once

#include "engine/Object.h"

namespace ui {
class UIWidget;
}

class ui_color_ani_setup : public eng::Component {
 public:
  float Red = 1, Green = 1, Blue = 1, Alpha = 1;
  ui::UIWidget* uis = nullptr;  // the sprite to tint; its own object's when not set

  void Configure(const eng::Json& d) override;
  void Awake() override;
  void LateUpdate() override;
  bool SetAnimatedProperty(std::string_view prop, float value) override;
};
