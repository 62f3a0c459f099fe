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
// These styles' Jack, Queen and King pictures take the place of the big centre mark ("Card-Texture-..."
// plus the suffix in the centre picture). The other styles draw their portraits too, under the same
// names, but show them through the card's extra picture sprite.
constexpr bool StyleHasCourts(int style) { return style == 0 || style == 1 || style == 3 || style == 5; }
// Styles that lay out 2 to 10 pips the traditional way ("Card-Pips-<Suit>-<NN>" plus the suffix)
// instead of one big mark; the rest keep the single big mark, the clearer look for their players.
constexpr bool StyleUsesPips(int style) { return style != 6 && style != 7; }
// Four colour: the rank takes its suit's hue ("Card-Blue-Num-" / "Card-Green-Num-" for diamonds and clubs).
constexpr bool StyleRanksBySuit(int style) { return style == 2; }

// Where the card template places a sprite: centre and size in design units, y up from the card centre.
struct Box {
  double x, y, w, h;
};
// The index and its small suit mark: both inside the strip a covered card shows in a column, the top
// 46 units (y >= 2). Everything else stays below that strip.
Box RankBox(int style);
Box MarkBox(int style);
// The big centre mark, court portrait or pip layout, in the card's lower part.
constexpr Box kPictureBox{0, -23.5, 45, 45};
constexpr double kStripBottom = 2;  // card centre to the lowest line a covered card shows
// Rank sprite size in atlas pixels for a style: larger for the styles that show a larger index.
int RankPxW(int style);
int RankPxH(int style);
// The sprite the extra picture child shows for this card, or "" when the big centre mark does.
std::string PictureName(int style, Suit suit, int rank);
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
