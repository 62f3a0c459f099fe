// Card art shared by its parts: sprite names, the card outline, composing cards from sprites, style previews.
#include "tools/art/Cards.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>


namespace fc::art {

// Both the code that adds the card-front sprites and DrawCard, which looks them up, build names
// with this suffix. A change here renames both sides at once, but pages already written keep the
// old names.
std::string StyleSuffix(int style) { return style == 0 ? "" : "-s" + std::to_string(style + 1); }

// Two digits keep numeric order when names are sorted as text, as in SpriteBook's map: "09" comes
// before "10". Backs and style previews number their sprites with it too.
std::string RankName(int rank) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", rank);
  return buf;
}

std::string RankLabel(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

// The limits are tight. Style 7's box reaches down to 24.5 - 45 / 2 = 2, exactly kStripBottom, and
// its right edge at 10.5 stops half a unit short of the suit mark, which starts at 11.
Box RankBox(int style) {
  switch (style) {
    case 1:
    case 6: return {-14.5, 27.5, 35, 37.5};
    case 7: return {-10.5, 24.5, 42, 45};
    default: return {-18, 30, 28, 30};
  }
}

Box MarkBox(int style) {
  switch (style) {
    case 1: return {21, 32, 22, 22};
    case 6: return {20.5, 31, 24, 24};
    case 7: return {22, 33, 22, 22};
    default: return {20, 31, 22, 22};
  }
}

// The cast truncates, so adding 0.5 first rounds to the nearest pixel.
int RankPxW(int style) { return static_cast<int>(RankBox(style).w * kScale + 0.5); }
int RankPxH(int style) { return static_cast<int>(RankBox(style).h * kScale + 0.5); }

// An empty result has two meanings that DrawCard tells apart: a court in a style with
// StyleHasCourts, or a card that shows the big suit mark, such as an ace or a style 6 seven.
std::string PictureName(int style, Suit suit, int rank) {
  const std::string suitName = kSuitNames[static_cast<int>(suit)];
  if (rank >= 2 && rank <= 10 && StyleUsesPips(style)) return "Card-Pips-" + suitName + "-" + RankName(rank) + StyleSuffix(style);
  if (rank >= 11 && rank <= 13 && !StyleHasCourts(style)) {
    static const char* kCourt[3] = {"Jack", "Queen", "King"};
    return std::string("Card-Texture-") + kCourt[rank - 11] + suitName + StyleSuffix(style);
  }
  return "";
}

// The corner radius shrinks at half the rate of the inset: an inset of 4 gives a 128 x 184 outline
// with radius 10.
void CardShape(cairo_t* cr, double inset) {
  RoundedRect(cr, inset, inset, kCardPxW - 2 * inset, kCardPxH - 2 * inset, 12 - inset * 0.5);
}

// The book is a snapshot: sprites added to the atlas afterwards do not appear in it.
SpriteBook SpriteBook::FromAtlas(const Atlas& atlas) {
  SpriteBook b;
  for (const Sprite& s : atlas.Sprites()) b.sprites_[s.name] = FromStraight(s.image);
  return b;
}

SpriteBook SpriteBook::FromDisk(const std::string& dir) {
  SpriteBook b;
  std::ifstream in(dir + "/atlas.json");
  if (!in) return b;
  // With exceptions turned off, malformed JSON comes back as a discarded value, which ends in an
  // empty book like a missing index does.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return b;
  std::vector<RgbaImage> pages;
  for (const auto& p : doc["pages"]) {
    auto img = ReadPng(dir + "/" + p.get<std::string>());
    // Sprites refer to pages by position, so skipping an unreadable page would shift the later
    // ones; the whole load is given up instead.
    if (!img) return {};
    pages.push_back(std::move(*img));
  }
  for (const auto& [name, e] : doc["sprites"].items()) {
    const RgbaImage& pg = pages.at(e["page"].get<int>());
    const int x = e["x"], y = e["y"], w = e["w"], h = e["h"];
    RgbaImage img(w, h);
    // Copied row by row because a page row is wider than the sprite's; each pixel takes 4 bytes.
    for (int yy = 0; yy < h; ++yy) std::memcpy(img.At(0, yy), pg.At(x, y + yy), static_cast<std::size_t>(w) * 4);
    b.sprites_[name] = FromStraight(img);
  }
  return b;
}

std::vector<std::string> SpriteBook::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, surface] : sprites_) names.push_back(name);
  return names;
}

// Returns null for an unknown name. The book keeps ownership, so the pointer must not outlive it.
cairo_surface_t* SpriteBook::Get(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

// An unknown name draws nothing and reports nothing, so a misspelt sprite shows up only as a gap
// in the picture.
void SpriteBook::Draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const {
  cairo_surface_t* s = Get(name);
  if (!s) return;
  const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / sw, h / sh);
  cairo_set_source_surface(cr, s, 0, 0);
  // The filter belongs to the current source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DrawCard(cairo_t* cr, const SpriteBook& book, int style, Suit suit, int rank, double cx, double cy, double u) {
  const std::string sfx = StyleSuffix(style);
  const std::string suitName = kSuitNames[static_cast<int>(suit)];
  // Units to pixels, y up in units, origin at the card centre.
  auto box = [&](const std::string& name, double ux, double uy, double uw, double uh) {
    // Turns a centre with y up into a top left corner with y down. The default rank box {-18, 30,
    // 28, 30} at u = 1.4 lands 44.8 pixels left of the card centre and 63 above it.
    book.Draw(cr, name, cx + (ux - uw / 2) * u, cy - (uy + uh / 2) * u, uw * u, uh * u);
  };
  box("Card-Face" + sfx, 0, 0, kCardW, kCardH);
  std::string ink = IsRed(suit) ? "Red" : "Black";
  // Only diamonds and clubs leave the red and black pair; AddCardFronts draws the blue and green
  // ranks just for styles that pass this same test.
  if (StyleRanksBySuit(style) && suit == Suit::Diamonds) ink = "Blue";
  if (StyleRanksBySuit(style) && suit == Suit::Clubs) ink = "Green";
  const Box r = RankBox(style), m = MarkBox(style), p = kPictureBox;
  box("Card-" + ink + "-Num-" + RankName(rank) + sfx, r.x, r.y, r.w, r.h);
  box("Card-Color-" + suitName + sfx, m.x, m.y, m.w, m.h);
  std::string big = PictureName(style, suit, rank);
  // A style 0 king gets an empty name from PictureName and finds its portrait here; a style 6 king
  // already has one, and an ace falls through to the suit mark below.
  if (big.empty() && rank > 10 && StyleHasCourts(style)) {
    static const char* kCourt[3] = {"Jack", "Queen", "King"};
    big = std::string("Card-Texture-") + kCourt[rank - 11] + suitName + sfx;
  }
  if (big.empty()) big = "Card-Color-" + suitName + sfx;
  box(big, p.x, p.y, p.w, p.h);
}

// Backs are counted from 0 here but named from 01.
void DrawBack(cairo_t* cr, const SpriteBook& book, int back, double cx, double cy, double u) {
  book.Draw(cr, "Card-Back-BG-" + RankName(back + 1), cx - kCardW / 2 * u, cy - kCardH / 2 * u, kCardW * u, kCardH * u);
}

// The book is taken before the loop, so the shadow sprite must be in the atlas by then as well, or
// the previews silently come out without shadows.
void AddStylePreviews(Atlas& atlas) {
  const SpriteBook book = SpriteBook::FromAtlas(atlas);
  const int w = 240, h = 200;
  const double u = 1.4;
  for (int i = 0; i < kStyleCount; ++i) {
    Surface s = Paint(w, h, [&](cairo_t* cr) {
      const struct { Suit suit; int rank; double x, y, angle; } cards[2] = {
          {Suit::Spades, 1, 92, 104, -0.2}, {Suit::Hearts, 13, 148, 100, 0.16}};
      for (const auto& c : cards) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, c.angle);
        // The shadow is 16 units larger than the card, 8 on each side, and sits 2 pixels lower. It
        // is drawn first so that the card covers its middle.
        book.Draw(cr, "Card-Shadow", -(kCardW + 16) / 2 * u, -(kCardH + 16) / 2 * u + 2, (kCardW + 16) * u,
                  (kCardH + 16) * u);
        DrawCard(cr, book, i, c.suit, c.rank, 0, 0, u);
        cairo_restore(cr);
      }
    });
    atlas.Add("Card-Style-" + RankName(i + 1), s.get());
  }
}

}  // namespace fc::art
