// Packs the generated sprites into atlas pages (shelf packing with edge extrusion) and writes atlas.json.
#include "tools/art/Atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <stdexcept>

namespace fc::art {

namespace {
constexpr int kPad = 2;
// A free pixel between padded sprites: the page's bleed gives it a colour, so one sprite's
// visible edge never sits beside a neighbour's empty padding.
constexpr int kGap = 1;

// Gives the fully transparent pixels next to visible ones (two rings) their neighbours'
// average colour, so linear filtering at the game's reduced size never pulls in black. Done
// here once, not by the game at every start.
// `fixed`, when given, marks the pixels that must keep their value (a sprite and its padding,
// which repeats the sprite's edge exactly).
void BleedTransparentEdges(RgbaImage& page, const std::vector<std::uint8_t>* fixed = nullptr) {
  const int w = page.width, h = page.height;
  auto empty = [](const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0; };
  for (int pass = 0; pass < 2; ++pass) {
    RgbaImage src = page;
    bool changed = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!empty(src.At(x, y)) || (fixed && (*fixed)[static_cast<std::size_t>(y) * w + x])) continue;
        unsigned sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx | dy) == 0 || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::uint8_t* q = src.At(nx, ny);
            if (empty(q)) continue;
            for (int c = 0; c < 3; ++c) sum[c] += q[c];
            ++n;
          }
        if (n == 0) continue;
        std::uint8_t* o = page.At(x, y);
        for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / n);
        // Never pure black, so a bled pixel is not taken for an empty one in the next ring.
        if (o[0] == 0 && o[1] == 0 && o[2] == 0) o[0] = o[1] = o[2] = 1;
        changed = true;
      }
    if (!changed) break;
  }
}
}  // namespace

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

std::string Atlas::PageGroup(const std::string& name) {
  // The game loads a page when it first draws from it: the cards of one style and one back
  // are all a table needs, so each style, each back, the style previews and the flags (seen
  // only in their choosers) get pages of their own.
  auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
  if (starts("Card-Back-BG-")) return "back" + name.substr(std::string("Card-Back-BG-").size());
  if (starts("Card-Style-")) return "previews";
  if (starts("Flag_")) return "flags";
  const bool styled = starts("Card-Face") || starts("Card-Color-") || starts("Card-Black-Num-") ||
                      starts("Card-Red-Num-") || starts("Card-Texture-");
  if (!styled) return "main";
  const std::size_t at = name.rfind("-s");
  if (at != std::string::npos && at + 2 < name.size() &&
      name.find_first_not_of("0123456789", at + 2) == std::string::npos)
    return "style" + name.substr(at + 2);
  return "style1";
}

bool Atlas::Write(const std::string& dir, int maxSide) {
  // Groups in order of first appearance, so page numbers are stable from run to run.
  std::vector<std::string> groups;
  std::map<std::string, std::vector<std::size_t>> members;
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    const std::string g = PageGroup(sprites_[i].name);
    if (!members.count(g)) groups.push_back(g);
    members[g].push_back(i);
  }
  std::vector<std::pair<int, int>> pageSizes;  // width, height
  for (const std::string& g : groups) {
    std::vector<std::size_t> order = members[g];
    // Tallest first keeps shelves tight.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return sprites_[a].image.height > sprites_[b].image.height;
    });
    // Page width: the smallest power of two that holds the group in a page at most twice as tall as wide.
    long long area = 0;
    int widest = 0;
    for (std::size_t i : order) {
      area += static_cast<long long>(sprites_[i].image.width + 2 * kPad + kGap) * (sprites_[i].image.height + 2 * kPad + kGap);
      widest = std::max(widest, sprites_[i].image.width + 2 * kPad + kGap);
    }
    int pageW = 64;
    while (pageW < maxSide && (2LL * pageW * pageW < area * 1.2 || pageW < widest)) pageW *= 2;
    int page = static_cast<int>(pageSizes.size()), shelfY = 0, shelfH = 0, cursorX = 0;
    pageSizes.emplace_back(pageW, 0);
    for (std::size_t i : order) {
      Sprite& sp = sprites_[i];
      const int w = sp.image.width + 2 * kPad + kGap, h = sp.image.height + 2 * kPad + kGap;
      if (w > pageW || h > maxSide) throw std::runtime_error("sprite too large for a page: " + sp.name);
      if (cursorX + w > pageW) {
        shelfY += shelfH;
        cursorX = 0;
        shelfH = 0;
      }
      if (shelfY + h > maxSide) {
        page = static_cast<int>(pageSizes.size());
        pageSizes.emplace_back(pageW, 0);
        shelfY = cursorX = shelfH = 0;
      }
      sp.page = page;
      sp.x = cursorX + kPad;
      sp.y = shelfY + kPad;
      cursorX += w;
      shelfH = std::max(shelfH, h);
      pageSizes[page].second = std::max(pageSizes[page].second, shelfY + shelfH);
    }
  }

  std::vector<RgbaImage> pages;
  std::vector<std::vector<std::uint8_t>> taken;
  for (auto [pw, ph] : pageSizes) {
    pages.emplace_back(pw, (ph + 3) / 4 * 4);
    taken.emplace_back(static_cast<std::size_t>(pages.back().width) * pages.back().height, 0);
  }
  for (const Sprite& s : sprites_) {
    RgbaImage& pg = pages[s.page];
    RgbaImage img = s.image;
    BleedTransparentEdges(img);
    for (int y = -kPad; y < img.height + kPad; ++y)
      for (int x = -kPad; x < img.width + kPad; ++x) {
        const int sx = std::clamp(x, 0, img.width - 1), sy = std::clamp(y, 0, img.height - 1);
        std::memcpy(pg.At(s.x + x, s.y + y), img.At(sx, sy), 4);
        taken[s.page][static_cast<std::size_t>(s.y + y) * pg.width + (s.x + x)] = 1;
      }
  }

  nlohmann::ordered_json doc;
  doc["scale"] = kScale;
  doc["pages"] = nlohmann::ordered_json::array();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    BleedTransparentEdges(pages[p], &taken[p]);
    const std::string file = "atlas_" + std::to_string(p) + ".png";
    if (!WritePng(dir + "/" + file, pages[p]) || !WritePixelFile(PixelFileFor(dir + "/" + file), pages[p])) return false;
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
