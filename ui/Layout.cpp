// Grids, tables, anchors and stretching.
#include "ui/Layout.h"

#include "ui/Widgets.h"

#include <algorithm>

namespace ui {

// Places objects by writing their localPosition, or sizes them by writing a widget's width and
// height. UIGrid and UITable arrange their children once at start, then again in a LateUpdate
// after repositionNow is set, so code that adds, hides or resizes children must set the flag or
// call Reposition itself. UIAnchor and UIStretch measure the active UIRoot and reapply on each
// LateUpdate, which lets them follow a change of screen size.
void UIGrid::Configure(const eng::Json& d) {
  cellWidth = eng::FieldOr(d, "cellWidth", cellWidth);
  cellHeight = eng::FieldOr(d, "cellHeight", cellHeight);
  maxPerLine = eng::FieldOr(d, "maxPerLine", maxPerLine);
  horizontal = eng::FieldOr<std::string>(d, "arrangement", "horizontal") != "vertical";
  centered = eng::FieldOr(d, "centered", centered);
}

void UIGrid::LateUpdate() {
  if (repositionNow) {
    repositionNow = false;
    Reposition();
  }
}

// The count here must use the same test as the placing loop below, or the centring offsets would
// not fit the cells actually filled.
void UIGrid::Reposition() {
  int n = 0;
  for (auto& ch : gameObject->children()) n += ch->activeSelf() && !ch->IsDestroyed();
  int perLine = maxPerLine > 0 ? maxPerLine : std::max(n, 1);
  // Rounds up so that a part-filled line counts: 7 children at 3 per line give (7 + 2) / 3 = 3
  // lines.
  int lines = (n + perLine - 1) / std::max(perLine, 1);
  float ox = 0, oy = 0;
  if (centered) {
    int across = std::min(n, perLine);
    if (horizontal) {
      // Positions are cell centres, so n cells span n - 1 steps: 3 across at width 100 start at
      // -100 and land on -100, 0 and 100.
      ox = -(across - 1) * cellWidth / 2;
      oy = (lines - 1) * cellHeight / 2;
    } else {
      ox = -(lines - 1) * cellWidth / 2;
      oy = (across - 1) * cellHeight / 2;
    }
  }
  int i = 0;
  for (auto& ch : gameObject->children()) {
    if (!ch->activeSelf() || ch->IsDestroyed()) continue;
    int a = i % perLine, b = i / perLine;
    int col = horizontal ? a : b, row = horizontal ? b : a;
    ch->localPosition.x = ox + col * cellWidth;
    ch->localPosition.y = oy - row * cellHeight;
    ++i;
  }
}

void UITable::Configure(const eng::Json& d) {
  columns = std::max(1, eng::FieldOr(d, "columns", columns));
  paddingX = eng::FieldOr(d, "paddingX", paddingX);
  paddingY = eng::FieldOr(d, "paddingY", paddingY);
}

void UITable::LateUpdate() {
  if (repositionNow) {
    repositionNow = false;
    Reposition();
  }
}

// Assumes centre pivots. x grows by each child's own width, so columns line up between rows only
// when widths match: widths 50 and 30 with paddingX 10 are centred at 25 and 75.
void UITable::Reposition() {
  float y = 0, rowH = 0, x = 0;
  int col = 0;
  for (auto& ch : gameObject->children()) {
    if (!ch->activeSelf() || ch->IsDestroyed()) continue;
    auto* w = ch->GetComponent<UIWidget>();
    float cw = w ? w->width : 0, chh = w ? w->height : 0;
    ch->localPosition.x = x + cw / 2;
    ch->localPosition.y = y - chh / 2;
    rowH = std::max(rowH, chh);
    x += cw + paddingX;
    if (++col >= columns) {
      col = 0;
      x = 0;
      y -= rowH + paddingY;
      rowH = 0;
    }
  }
  // A part-filled last row has not been taken off y yet, so its height is added here.
  height_ = -(y - rowH);
}

void UIAnchor::Configure(const eng::Json& d) {
  std::string s = eng::FieldOr<std::string>(d, "side", "");
  side = 0;
  if (s.find("left") != std::string::npos) side |= 1;
  if (s.find("right") != std::string::npos) side |= 2;
  if (s.find("top") != std::string::npos) side |= 4;
  if (s.find("bottom") != std::string::npos) side |= 8;
  if (auto o = d.find("offset"); o != d.end())
    if (float xy[2]; eng::ReadFloats(*o, xy, 2)) offset = {xy[0], xy[1]};
}

void UIAnchor::Apply() {
  UIRoot* root = UIRoot::Active();
  if (!root) return;
  float hw = root->WidthUnits() / 2, hh = root->HeightUnits() / 2;
  // Left wins over right, and top over bottom, when both bits are set.
  float x = (side & 1) ? -hw : (side & 2) ? hw : 0;
  float y = (side & 4) ? hh : (side & 8) ? -hh : 0;
  gameObject->localPosition.x = x + offset.x;
  gameObject->localPosition.y = y + offset.y;
}

void UIStretch::Configure(const eng::Json& d) {
  horizontal = eng::FieldOr(d, "horizontal", horizontal);
  vertical = eng::FieldOr(d, "vertical", vertical);
  margin = eng::FieldOr(d, "margin", margin);
}

void UIStretch::Apply() {
  UIRoot* root = UIRoot::Active();
  auto* w = gameObject->GetComponent<UIWidget>();
  if (!root || !w) return;
  if (horizontal) w->width = root->WidthUnits() + margin;
  if (vertical) w->height = root->HeightUnits() + margin;
}

}  // namespace ui
