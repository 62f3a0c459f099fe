// The sprite atlas: named rectangles on a few texture pages, some with 9-slice borders.
#pragma once

#include "engine/Render.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

struct SpriteInfo {
  int page = 0;
  eng::Rect rect;          // pixels on the page, origin top-left
  float border[4] = {};    // left, top, right, bottom, pixels
  bool sliced = false;
};

class Atlas {
 public:
  // Reads "Atlas/atlas.json" through the engine's resources; false when missing. A page's
  // picture is loaded when something first draws from it (a table needs one card style and
  // one back of the eight).
  bool Load(const std::string& indexPath = "Atlas/atlas.json");
  bool HasSprite(const std::string& name) const { return sprites_.count(name) > 0; }
  const SpriteInfo* Find(const std::string& name) const;
  const eng::TextureHandle& Page(int i) const;
  // Pages loaded so far.
  int LoadedPages() const;
  int PageCount() const { return static_cast<int>(pageFiles_.size()); }
  // Pixels per design unit (sprites are drawn at this scale).
  float Scale() const { return scale_; }
  // Size of a sprite in design units; (0, 0) when missing.
  float WidthOf(const std::string& name) const;
  float HeightOf(const std::string& name) const;
  size_t Count() const { return sprites_.size(); }
  std::vector<std::string> NamesWithPrefix(const std::string& prefix) const;

  // The atlas the game draws from.
  static Atlas& Main();

 private:
  std::unordered_map<std::string, SpriteInfo> sprites_;
  std::vector<std::string> pageFiles_;
  mutable std::vector<eng::TextureHandle> pages_;
  mutable std::vector<bool> loaded_;
  float scale_ = 1;
};

}  // namespace ui
