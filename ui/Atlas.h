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
  // Loads "Atlas/atlas.json" and its pages through the engine's resources; false when missing.
  bool Load(const std::string& indexPath = "Atlas/atlas.json");
  bool HasSprite(const std::string& name) const { return sprites_.count(name) > 0; }
  const SpriteInfo* Find(const std::string& name) const;
  const eng::TextureHandle& Page(int i) const { return pages_[i]; }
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
  std::vector<eng::TextureHandle> pages_;
  float scale_ = 1;
};

}  // namespace ui
