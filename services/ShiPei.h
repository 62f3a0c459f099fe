// Resizes a layout rectangle while its pivot point stays where it is.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace ui {
class UIWidget;
}

class ShiPei : public eng::Component {
 public:
  // A rectangle as offsets of its lower-left and upper-right corners from its anchor, and
  // its pivot as fractions of its size.
  struct RectOffsets {
    eng::Vec2 offsetMin, offsetMax;
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 Size() const { return {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y}; }
  };
  static void SetRectTransformSize(RectOffsets& trans, eng::Vec2 newSize);
  // The same for a widget, whose pivot is its object's origin.
  static void SetRectTransformSize(ui::UIWidget& widget, eng::Vec2 newSize);

  void Update() override;
};
