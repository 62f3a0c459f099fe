// Packs the generated sprites into atlas pages (shelf packing with edge extrusion) and writes atlas.json.
#include "tools/art/Atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace fc::art {

namespace {
constexpr int kPad = 2;
}

void Atlas::Add(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
                std::optional<std::array<int, 4>> border) {
  Surface s = Paint(w, h, draw);
  Add(name, s.get(), border);
}

void Atlas::Add(const std::string& name, cairo_surface_t* surface, std::optional<std::array<int, 4>> border) {
  if (index_.count(name)) throw std::runtime_error("sprite added twice: " + name);
  index_[name] = sprites_.size();
  sprites_.push_back(Sprite{name, ToStraight(surface), border});
}

bool Atlas::Write(const std::string& dir, int maxSide) {
  // Tallest first keeps shelves tight.
  std::vector<std::size_t> order(sprites_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sprites_[a].image.height > sprites_[b].image.height;
  });
  // Page width: the smallest power of two that holds everything in a page at most twice as tall as wide.
  long long area = 0;
  for (const Sprite& s : sprites_)
    area += static_cast<long long>(s.image.width + 2 * kPad) * (s.image.height + 2 * kPad);
  int pageW = 512;
  while (pageW < maxSide && 2LL * pageW * pageW < area * 1.2) pageW *= 2;

  std::vector<int> pageHeights{0};
  int page = 0, shelfY = 0, shelfH = 0, cursorX = 0;
  for (std::size_t i : order) {
    Sprite& s = sprites_[i];
    const int w = s.image.width + 2 * kPad, h = s.image.height + 2 * kPad;
    if (w > pageW || h > maxSide) throw std::runtime_error("sprite too large for a page: " + s.name);
    if (cursorX + w > pageW) {
      shelfY += shelfH;
      cursorX = 0;
      shelfH = 0;
    }
    if (shelfY + h > maxSide) {
      ++page;
      pageHeights.push_back(0);
      shelfY = cursorX = shelfH = 0;
    }
    s.page = page;
    s.x = cursorX + kPad;
    s.y = shelfY + kPad;
    cursorX += w;
    shelfH = std::max(shelfH, h);
    pageHeights[page] = std::max(pageHeights[page], shelfY + shelfH);
  }

  std::vector<RgbaImage> pages;
  for (int ph : pageHeights) pages.emplace_back(pageW, (ph + 3) / 4 * 4);
  for (const Sprite& s : sprites_) {
    RgbaImage& pg = pages[s.page];
    for (int y = -kPad; y < s.image.height + kPad; ++y)
      for (int x = -kPad; x < s.image.width + kPad; ++x) {
        const int sx = std::clamp(x, 0, s.image.width - 1), sy = std::clamp(y, 0, s.image.height - 1);
        std::memcpy(pg.At(s.x + x, s.y + y), s.image.At(sx, sy), 4);
      }
  }

  nlohmann::ordered_json doc;
  doc["scale"] = kScale;
  doc["pages"] = nlohmann::ordered_json::array();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string file = "atlas_" + std::to_string(p) + ".png";
    if (!WritePng(dir + "/" + file, pages[p])) return false;
    doc["pages"].push_back(file);
  }
  auto& list = doc["sprites"] = nlohmann::ordered_json::object();
  for (const Sprite& s : sprites_) {
    nlohmann::ordered_json e{{"page", s.page}, {"x", s.x}, {"y", s.y}, {"w", s.image.width}, {"h", s.image.height}};
    if (s.border) e["border"] = *s.border;
    list[s.name] = e;
  }
  std::ofstream out(dir + "/atlas.json");
  out << doc.dump(1) << "\n";
  return static_cast<bool>(out);
}

}  // namespace fc::art
