// The rectangle-size helper.
#include "services/ShiPei.h"

#include "ui/Widgets.h"

// Resizes a rectangle by sharing the change in size between its two corners according to the
// pivot. The widget overload builds such offsets from the local rectangle, and Update hands it the
// widget's current size each frame.
void ShiPei::SetRectTransformSize(RectOffsets& trans, eng::Vec2 newSize) {
  const eng::Vec2 size = trans.Size();
  const eng::Vec2 d{newSize.x - size.x, newSize.y - size.y};
  // Growing the width from 100 to 140 with pivot 0.25 moves the left edge 10 left and the right
  // edge 30 right.
  trans.offsetMin.x -= d.x * trans.pivot.x;
  trans.offsetMin.y -= d.y * trans.pivot.y;
  trans.offsetMax.x += d.x * (1 - trans.pivot.x);
  trans.offsetMax.y += d.y * (1 - trans.pivot.y);
}

void ShiPei::SetRectTransformSize(ui::UIWidget& widget, eng::Vec2 newSize) {
  const eng::Rect r = widget.LocalRect();
  RectOffsets t{{r.x, r.y}, {r.x + r.w, r.y + r.h}, {}};
  // With x = -30 and w = 120 the pivot is 0.25; an empty side takes the middle, avoiding a
  // division by zero.
  t.pivot = {r.w > 0 ? -r.x / r.w : 0.5f, r.h > 0 ? -r.y / r.h : 0.5f};
  SetRectTransformSize(t, newSize);
  // The widget's rectangle hangs from its pivot, so its size is all that changes.
  widget.width = t.Size().x;
  widget.height = t.Size().y;
}

void ShiPei::Update() {
  if (auto* w = GetComponent<ui::UIWidget>()) SetRectTransformSize(*w, {w->width, w->height});
}
