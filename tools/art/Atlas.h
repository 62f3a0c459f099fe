// The sprite sheet being built: named sprites, their packing into pages and the atlas.json that indexes them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/Draw.h"

namespace fc::art {

// Drawing scale: sprites are drawn at two page pixels per design unit.
constexpr double kScale = 2.0;

struct Sprite {
  std::string name;
  RgbaImage image;
  std::optional<std::array<int, 4>> border;  // left, top, right, bottom, for 9-slice sprites
  int page = 0, x = 0, y = 0;                // placement, filled by Pack
};

class Atlas {
 public:
  // Adds a sprite drawn by `draw` on a w x h pixel surface; a name may be added only once.
  void Add(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
           std::optional<std::array<int, 4>> border = std::nullopt);
  void Add(const std::string& name, cairo_surface_t* surface, std::optional<std::array<int, 4>> border = std::nullopt);
  bool Has(const std::string& name) const { return index_.count(name) != 0; }
  const Sprite& Get(const std::string& name) const { return sprites_[index_.at(name)]; }
  const std::vector<Sprite>& Sprites() const { return sprites_; }

  // Shelf-packs every sprite into pages no larger than maxSide, one page group at a time (see
  // PageGroup), each sprite padded by 2 pixels that repeat its edge so linear filtering never
  // samples a neighbour. Then writes pages and atlas.json.
  bool Write(const std::string& dir, int maxSide = 4096);
  // The page group of a sprite: "main", "style1".."style8", "back01".., "previews", "flags".
  static std::string PageGroup(const std::string& name);

 private:
  std::vector<Sprite> sprites_;
  std::map<std::string, std::size_t> index_;
};

}  // namespace fc::art
