// Layout helpers: grids and tables of children, anchoring to the screen's edges, and
// stretching to the screen's width.
#pragma once

#include "engine/Object.h"

namespace ui {

// Places active children in cells, row by row (or column by column), from the top left.
class UIGrid : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Start() override { Reposition(); }
  void LateUpdate() override;
  void Reposition();
  float cellWidth = 100, cellHeight = 100;
  int maxPerLine = 0;  // 0: one line
  bool horizontal = true;
  bool centered = false;  // centre the block of cells on the object
  bool repositionNow = false;
};

// Stacks active children by their widget sizes in columns, with padding.
class UITable : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Start() override { Reposition(); }
  void LateUpdate() override;
  void Reposition();
  int columns = 1;
  float paddingX = 0, paddingY = 0;
  bool repositionNow = false;
  float Height() const { return height_; }

 private:
  float height_ = 0;
};

// Keeps the object at a side or corner of the screen, offset in units.
class UIAnchor : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();
  int side = 0;  // bit 1 left, 2 right, 4 top, 8 bottom; 0 centre
  eng::Vec2 offset;
};

// Keeps the widget as wide (and optionally as tall) as the screen, plus a margin.
class UIStretch : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();
  bool horizontal = true, vertical = false;
  float margin = 0;
  float minAspectHeight = 0;  // cover: keep the image's aspect, growing both sides
};

}  // namespace ui
