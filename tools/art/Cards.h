// The eight card-front styles and every card sprite: faces, ranks, suit marks, courts, backs, table pieces.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/art/Atlas.h"
#include "tools/art/Suits.h"

namespace fc::art {

constexpr int kStyleCount = 8;
constexpr int kBackCount = 8;
// Card size in design units and in atlas pixels.
constexpr double kCardW = 68, kCardH = 96;
constexpr int kCardPxW = 136, kCardPxH = 192;

// Name suffix of style i: none for 0, "-s2" ... "-s8" for 1..7.
std::string StyleSuffix(int style);
// Only these styles draw Jack, Queen and King pictures.
constexpr bool StyleHasCourts(int style) { return style == 0 || style == 1 || style == 3 || style == 5; }
std::string RankName(int rank);  // "01" ... "13"
std::string RankLabel(int rank);  // "A", "2" ... "10", "J", "Q", "K"
// The path of a card's rounded outline in atlas pixels, `inset` pixels inside the card's edge.
void CardShape(cairo_t* cr, double inset = 0);

void AddCardFronts(Atlas& atlas);
void AddCardBacks(Atlas& atlas);
void AddTablePieces(Atlas& atlas);
// Needs the fronts already in the atlas: the previews are composed from them.
void AddStylePreviews(Atlas& atlas);

// Sprites as drawable surfaces, by name: from a fresh atlas or from the written pages.
class SpriteBook {
 public:
  static SpriteBook FromAtlas(const Atlas& atlas);
  static SpriteBook FromDisk(const std::string& atlasDir);  // empty on failure
  cairo_surface_t* Get(const std::string& name) const;
  bool Empty() const { return sprites_.empty(); }
  std::vector<std::string> Names() const;
  // Draws a sprite stretched into a box.
  void Draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const;

 private:
  std::map<std::string, Surface> sprites_;
};

// Draws one face-up card the way the card template lays it out, centred at (cx, cy), `pxPerUnit`
// pixels per design unit.
void DrawCard(cairo_t* cr, const SpriteBook& book, int style, Suit suit, int rank, double cx, double cy, double pxPerUnit);
// A face-down card with the given back sprite.
void DrawBack(cairo_t* cr, const SpriteBook& book, int back, double cx, double cy, double pxPerUnit);

}  // namespace fc::art
