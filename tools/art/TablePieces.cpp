// Table pieces drawn round the cards: shadow, mask, hint frame, suit sparks and the empty piles.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "tools/art/Cards.h"

namespace fc::art {

namespace {

// Soft drop shadow, 8 units larger than a card on every side.
void AddCardShadow(Atlas& atlas) {
  // The extra 32 px leave 16 on each side for the blur to spread into; the shape sits at y 17, not
  // 16, so the shadow falls one pixel low.
  Surface s = Paint(kCardPxW + 32, kCardPxH + 32, [](cairo_t* cr) {
    RoundedRect(cr, 16, 17, kCardPxW, kCardPxH, 12);
    SetColor(cr, Hex(0x000000), 0.6);
    cairo_fill(cr);
  });
  Blur(s.get(), 5);
  atlas.Add("Card-Shadow", s.get());
}

void AddCardMask(Atlas& atlas) {
  atlas.Add("Card-Mask", kCardPxW, kCardPxH, [](cairo_t* cr) {
    CardShape(cr, 0.5);
    SetColor(cr, Hex(0x000000), 0.5);
    cairo_fill(cr);
  });
}

// Hint glow: a card outline 12 px outside the card, blurred under a crisp line.
void AddHintFrame(Atlas& atlas) {
  // The margin m is room for the glow. The line itself runs at m - 2, only 2 px outside the card,
  // and its 9 px stroke reaches to 5.5 px from the surface edge before the blur.
  const int m = 12, w = kCardPxW + 2 * m, h = kCardPxH + 2 * m;
  Surface glow = Paint(w, h, [&](cairo_t* cr) {
    RoundedRect(cr, m - 2, m - 2, kCardPxW + 4, kCardPxH + 4, 14);
    SetColor(cr, Hex(0xFFD54A), 1.0);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  });
  Blur(glow.get(), 4);
  // Glow first, then the narrow line along the same path, so that the line stays sharp on top.
  Surface s = Paint(w, h, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, glow.get(), 0, 0);
    cairo_paint(cr);
    RoundedRect(cr, m - 2, m - 2, kCardPxW + 4, kCardPxH + 4, 14);
    SetColor(cr, Hex(0xFFF3B0));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  });
  atlas.Add("Card-HintFrame", s.get(), std::array<int, 4>{32, 32, 32, 32});
}

// A glowing burst round a card, tinted for each suit.
void AddSuitSparks(Atlas& atlas) {
  // In the order of the Suit enum, as the same index picks the tint, the name in kSuitNames and
  // the mark drawn in the middle.
  const Rgb sparkTint[4] = {Hex(0x7FC8FF), Hex(0xFF7A8A), Hex(0xB89CFF), Hex(0x7CF0A0)};
  for (int suit = 0; suit < 4; ++suit) {
    const int w = 220, h = 260;
    Surface glow = Paint(w, h, [&](cairo_t* cr) {
      RoundedRect(cr, 42, 34, kCardPxW, kCardPxH, 14);
      SetColor(cr, Lighter(sparkTint[suit], 0.2), 0.9);
      cairo_set_line_width(cr, 14);
      cairo_stroke(cr);
    });
    Blur(glow.get(), 9);
    Surface s = Paint(w, h, [&](cairo_t* cr) {
      const double cx = w / 2.0, cy = h / 2.0;
      // The wash reaches zero alpha at 125 px and stays there beyond, so the corners, about 170 px
      // from the centre, get nothing from it.
      cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 125);
      AddStop(g, 0, Hex(0xFFFFFF), 0.55);
      AddStop(g, 0.35, sparkTint[suit], 0.35);
      AddStop(g, 1, sparkTint[suit], 0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      cairo_set_source_surface(cr, glow.get(), 0, 0);
      cairo_paint(cr);
      // Rays.
      for (int k = 0; k < 12; ++k) {
        // Twelve rays 30 degrees apart, turned by 0.13 rad and each 0.1 rad wide; even ones are
        // 125 px long and odd ones 95. They gather in one path that is filled once after the loop.
        const double a = k * M_PI / 6 + 0.13, len = (k % 2 ? 95 : 125);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - 0.05) * len, cy + std::sin(a - 0.05) * len);
        cairo_line_to(cr, cx + std::cos(a + 0.05) * len, cy + std::sin(a + 0.05) * len);
        cairo_close_path(cr);
      }
      cairo_pattern_t* rg = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 125);
      AddStop(rg, 0, Hex(0xFFFFFF), 0.5);
      AddStop(rg, 1, sparkTint[suit], 0);
      cairo_set_source(cr, rg);
      cairo_fill(cr);
      cairo_pattern_destroy(rg);
      // Twinkles scattered round the card.
      for (int k = 0; k < 14; ++k) {
        // The last argument differs for angle, radius and size (9, 10, 11), so the three do not
        // come from the same inputs.
        const double a = Hash01(k, suit, 9) * 2 * M_PI, r = 70 + Hash01(k, suit, 10) * 50;
        // The 0.85 narrows the ring of twinkles to suit a canvas that is less wide than it is
        // high.
        const double sx = cx + std::cos(a) * r * 0.85, sy = cy + std::sin(a) * r;
        const double size = 4 + Hash01(k, suit, 11) * 7;
        Star(cr, sx, sy, size, size * 0.22, 4, 0);
        SetColor(cr, Hex(0xFFFFFF), 0.95);
        cairo_fill(cr);
      }
      SuitPath(cr, static_cast<Suit>(suit), cx - 22, cy - 22, 44, 44);
      SetColor(cr, Hex(0xFFFFFF), 0.55);
      cairo_fill(cr);
    });
    atlas.Add(std::string("Card-Spark-") + kSuitNames[suit], s.get());
  }
}

// The empty column, free cell and foundation.
void AddPileMarks(Atlas& atlas) {
  // Draws the frame shared by the three piles, then lets extra paint on top. The fill keeps the
  // path so that the border follows the same shape.
  auto pile = [&](const std::string& name, double fill, bool dashed, const std::function<void(cairo_t*)>& extra) {
    atlas.Add(name, kCardPxW, kCardPxH, [&](cairo_t* cr) {
      CardShape(cr, 2);
      SetColor(cr, Hex(0x000000), fill);
      cairo_fill_preserve(cr);
      SetColor(cr, Hex(0xFFFFFF), 0.5);
      cairo_set_line_width(cr, 3);
      if (dashed) {
        const double dash[2] = {10, 6};
        cairo_set_dash(cr, dash, 2, 0);
      }
      cairo_stroke(cr);
      // The dash pattern stays on the context until changed, so it is cleared before extra strokes
      // lines of its own.
      cairo_set_dash(cr, nullptr, 0, 0);
      extra(cr);
    });
  };
  // extra is called without a test, and calling an empty std::function throws, so a pile with
  // nothing to add passes a lambda that does nothing.
  pile("Pile-Empty", 0.12, true, [](cairo_t*) {});
  pile("Pile-FreeCell", 0.22, false, [](cairo_t* cr) {
    RoundedRect(cr, 10, 10, kCardPxW - 20, kCardPxH - 20, 7);
    SetColor(cr, Hex(0xFFFFFF), 0.16);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  });
  pile("Pile-Foundation", 0.18, false, [](cairo_t* cr) {
    TextStyle t;
    t.family = "DejaVu Serif";
    t.heightFrac = 1.0;
    t.refText = "A";
    FitTextPath(cr, "A", 28, 50, 80, 72, t);
    SetColor(cr, Hex(0xFFFFFF), 0.3);
    cairo_fill(cr);
    // Spelled out because this order, black and red in turn, is not the enum's.
    const Suit order[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int k = 0; k < 4; ++k) {
      // The marks start at x 27, 49, 71 and 93, each 16 wide with 6 px between them.
      SuitPath(cr, order[k], 27 + k * 22, 140, 16, 16);
      SetColor(cr, Hex(0xFFFFFF), 0.3);
      cairo_fill(cr);
    }
  });
}

}  // namespace

// The helpers share nothing but the atlas: none uses a sprite or surface made by another.
void AddTablePieces(Atlas& atlas) {
  AddCardShadow(atlas);
  AddCardMask(atlas);
  AddHintFrame(atlas);
  AddSuitSparks(atlas);
  AddPileMarks(atlas);
}

}  // namespace fc::art
