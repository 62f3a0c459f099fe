// Drawing the widget tree in panel-depth then widget-depth order, and finding the
// widget under a screen point in the same order.
#pragma once

#include "engine/Math.h"
#include "engine/Render.h"

#include <vector>

namespace eng {
class Engine;
class GameObject;
}

namespace ui {

class UIRoot;
class UIWidget;

struct DrawItem {
  UIWidget* widget;
  eng::Affine m;  // widget-local units -> screen pixels
  float alpha;
  int clip;       // index into the clip list, -1 for none
  int panelDepth, panelSeq, depth, seq;
};

class DrawContext {
 public:
  eng::RenderBackend* backend = nullptr;
  eng::Affine m;
  float alpha = 1;
  float ppu = 1;  // screen pixels per design unit at the root
  // Draws src of tex onto the local rectangle r (units, y up) with the widget's transform.
  void Quad(const eng::TextureHandle& tex, const eng::Rect& src, const eng::Rect& r, eng::Color c) const;
};

// Everything the root shows, sorted for drawing (back to front). Reuses the vectors.
void CollectDrawList(const UIRoot& root, std::vector<DrawItem>& items, std::vector<eng::Rect>& clips);
// Draws every root of the scene through the backend (begin, draw, end are the caller's).
void RenderScene(eng::Engine& engine, eng::RenderBackend& backend);
// The topmost widget with a collider under a screen point; nullptr when none.
UIWidget* HitTest(const UIRoot& root, eng::Vec2 screenPx);

}  // namespace ui
