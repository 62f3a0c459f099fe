// Contact sheets for looking at the art: every card of every style, the backs, and the interface sprites.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/Art.h"
#include "tools/art/Cards.h"

namespace fc::art {

namespace {

// The gradient ends at 0.7 of the longer side, about the centre-to-corner distance of a square
// sheet, so the darkest green falls near the corners. The paint covers the whole surface; w and h
// only shape the gradient.
void Felt(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 50, w / 2, h / 2, std::max(w, h) * 0.7);
  AddStop(g, 0, Hex(0x2F8A4E));
  AddStop(g, 1, Hex(0x175A32));
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Cairo surfaces hold colour premultiplied by alpha while PNG stores it straight, hence the
// conversion before writing.
bool Save(cairo_surface_t* s, const std::string& out) {
  RgbaImage img = ToStraight(s);
  return WritePng(out, img);
}

}  // namespace

// A negative onlyStyle draws every style and 0 to 7 picks one; the backs row is drawn either way.
// Returns false when the atlas cannot be loaded or the PNG cannot be written.
bool WriteContactSheet(const std::string& atlasDir, const std::string& out, int onlyStyle, double u) {
  const SpriteBook book = SpriteBook::FromDisk(atlasDir);
  if (book.Empty()) return false;
  // One block per style: four suit rows of 13 cards, u pixels per design unit.
  const double cw = kCardW * u, ch = kCardH * u, gap = 10 * u, labelH = 30;
  std::vector<int> styles;
  for (int i = 0; i < kStyleCount; ++i)
    if (onlyStyle < 0 || onlyStyle == i) styles.push_back(i);
  // At u = 1 a block is 30 + 4 * (96 + 10) = 454 pixels high. The label height does not scale with
  // u.
  const double blockH = labelH + 4 * (ch + gap);
  // A fourteenth column shows each style the way a tableau column overlaps it (50 units apart).
  const int W = static_cast<int>(gap + 14 * (cw + gap) + gap);
  // The extra terms after the style blocks make room for the backs' label and their single row.
  const int H = static_cast<int>(styles.size() * blockH + labelH + (ch + gap) + gap * 2);
  Surface s = Paint(W, H, [&](cairo_t* cr) {
    Felt(cr, W, H);
    double y = 0;
    for (int style : styles) {
      static const char* kNames[kStyleCount] = {"Classic", "Large index", "Four colour", "Dark",
                                                "Minimal", "Vintage",     "High contrast", "Jumbo"};
      // The text call only lays down the path; the colour and fill after it make the title
      // visible.
      CentredText(cr, std::to_string(style) + "  " + kNames[style], W / 2.0, y + labelH / 2 + 2, 18, "DejaVu Sans", true);
      SetColor(cr, {1, 1, 1});
      cairo_fill(cr);
      y += labelH;
      {
        const struct { Suit suit; int rank; } column[] = {{Suit::Spades, 13}, {Suit::Hearts, 12}, {Suit::Clubs, 11},
                                                          {Suit::Diamonds, 10}, {Suit::Spades, 9}, {Suit::Hearts, 8},
                                                          {Suit::Clubs, 7}};
        // Leaves a double gap after the thirteen-card grid: at u = 1 the grid ends at 1014 and
        // this column starts at 1034.
        const double cx = 2 * gap + 13 * (cw + gap) + cw / 2;
        for (int k = 0; k < 7; ++k) {
          // Each card covers the one before it but leaves its top 50 units showing, more than the
          // 46-unit index strip. Seven cards take 6 * 50 + 96 = 396 units, within the 424 of the
          // four suit rows. This relies on y still being at the block's top, so the column comes
          // before the rows move it.
          const double yy = y + ch / 2 + k * 50 * u;
          book.Draw(cr, "Card-Shadow", cx - (kCardW + 16) / 2 * u, yy - (kCardH + 16) / 2 * u + 2, (kCardW + 16) * u,
                    (kCardH + 16) * u);
          DrawCard(cr, book, style, column[k].suit, column[k].rank, cx, yy, u);
        }
      }
      // Black and red rows alternate, which is not the order of the Suit values.
      const Suit rows[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
      for (Suit suit : rows) {
        for (int rank = 1; rank <= 13; ++rank) {
          const double cx = gap + (rank - 1) * (cw + gap) + cw / 2, cy = y + ch / 2;
          book.Draw(cr, "Card-Shadow", cx - (kCardW + 16) / 2 * u, cy - (kCardH + 16) / 2 * u + 2, (kCardW + 16) * u,
                    (kCardH + 16) * u);
          DrawCard(cr, book, style, suit, rank, cx, cy, u);
        }
        y += ch + gap;
      }
    }
    CentredText(cr, "Backs", W / 2.0, y + labelH / 2 + 2, 18, "DejaVu Sans", true);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    y += labelH;
    for (int b = 0; b < kBackCount; ++b) {
      const double cx = gap + b * (cw + gap) + cw / 2, cy = y + ch / 2;
      book.Draw(cr, "Card-Shadow", cx - (kCardW + 16) / 2 * u, cy - (kCardH + 16) / 2 * u + 2, (kCardW + 16) * u,
                (kCardH + 16) * u);
      DrawBack(cr, book, b, cx, cy, u);
    }
  });
  return Save(s.get(), out);
}

// Shows the sprites left after the card fronts are filtered out, in name order, eight to a row.
// Fails in the same cases as WriteContactSheet.
bool WriteInterfaceSheet(const std::string& atlasDir, const std::string& out) {
  const SpriteBook book = SpriteBook::FromDisk(atlasDir);
  if (book.Empty()) return false;
  std::vector<std::string> names;
  for (const std::string& n : book.Names()) {
    // rfind with position 0 tests for a prefix. The rank sprites are matched by "-Num-" instead,
    // because their ink colour stands before it.
    const bool cardFront = n.rfind("Card-Color-", 0) == 0 || n.find("-Num-") != std::string::npos ||
                           n.rfind("Card-Texture-", 0) == 0 || n.rfind("Card-Face", 0) == 0 ||
                           n.rfind("Card-Pips-", 0) == 0;
    if (!cardFront) names.push_back(n);
  }
  const int cell = 250, cols = 8, labelH = 22;
  // Rounds up so that a part-filled last row still gets space: 17 names give 24 / 8 = 3 rows.
  const int rows = static_cast<int>((names.size() + cols - 1) / cols);
  const int W = cols * cell, H = rows * (cell + labelH);
  Surface s = Paint(W, H, [&](cairo_t* cr) {
    Felt(cr, W, H);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The integer division and remainder choose the cell before anything becomes a double: i =
      // 10 is column 2, row 1, at (500, 272).
      const double x0 = (i % cols) * cell, y0 = (i / cols) * (cell + labelH);
      // Cannot be null, since the names come from this same book.
      cairo_surface_t* sp = book.Get(names[i]);
      const double sw = cairo_image_surface_get_width(sp), sh = cairo_image_surface_get_height(sp);
      // Shrinks large sprites to leave 10 pixels on each side but never enlarges small ones: a
      // 460-pixel sprite gets 0.5, a 112-pixel one stays at 1.
      const double k = std::min(1.0, (cell - 20) / std::max(sw, sh));
      book.Draw(cr, names[i], x0 + (cell - sw * k) / 2, y0 + (cell - sh * k) / 2, sw * k, sh * k);
      CentredText(cr, names[i], x0 + cell / 2.0, y0 + cell + labelH / 2.0 - 4, 13, "DejaVu Sans", false);
      SetColor(cr, {1, 1, 1});
      cairo_fill(cr);
    }
  });
  return Save(s.get(), out);
}

}  // namespace fc::art
