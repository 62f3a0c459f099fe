// Card backs: eight patterns, each in a rimmed panel round the deck's emblem.
#include <cmath>
#include <string>

#include "tools/art/Cards.h"

namespace fc::art {

namespace {

// Draws the card backs and adds them to the atlas as sprites numbered from 1. The back number n
// picks both the colours in looks and the function in kBackPatterns, so the two tables must keep
// the same order. For each back, AddCardBacks fills the card shape, clips to an inner panel,
// paints a gradient and the pattern there, then lifts the clip and draws the frames, medallion and
// outline on top. Patterns may run past the panel because the clip trims them.
struct BackLook {
  Rgb base, light, dark, rim;
};

// Diagonal lattice with knots.
void Lattice(cairo_t* cr, const BackLook& b) {
  const double W = kCardPxW, H = kCardPxH;
  SetColor(cr, b.light, 0.45);
  // Starting at -H lets the diagonals that enter through the left side cover it as well; each line
  // moves H sideways over the height H, which makes it 45 degrees.
  for (double d = -H; d < W + H; d += 11) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + H, H);
    cairo_move_to(cr, d, H);
    cairo_line_to(cr, d + H, 0);
  }
  // One stroke for the whole path keeps the opacity even; separate strokes would show brighter
  // where lines cross.
  cairo_stroke(cr);
  for (double y = 0; y < H + 11; y += 11)
    for (double x = (static_cast<int>(y / 11) % 2) * 5.5; x < W + 11; x += 11) {
      // Without a new sub-path, cairo would join each arc to the previous one with a straight
      // line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + 0.5, y + 0.5, 1.6, 0, 2 * M_PI);
    }
  SetColor(cr, b.light, 0.7);
  cairo_fill(cr);
}

// Concentric rhombus rings.
void RhombusRings(cairo_t* cr, const BackLook& b) {
  const double cx = kCardPxW / 2.0, cy = kCardPxH / 2.0;
  for (int k = 1; k < 30; ++k) {
    // For k = 3 the rhombus reaches 21 to each side and 25.2 up and down, drawn light and thin
    // because k is odd.
    const double r = k * 7.0;
    cairo_move_to(cr, cx, cy - r * 1.2);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx, cy + r * 1.2);
    cairo_line_to(cr, cx - r, cy);
    cairo_close_path(cr);
    SetColor(cr, k % 2 ? b.light : b.dark, k % 2 ? 0.45 : 0.5);
    cairo_set_line_width(cr, k % 2 ? 1.4 : 2.4);
    cairo_stroke(cr);
  }
}

void InterlockingRings(cairo_t* cr, const BackLook& b) {
  const double W = kCardPxW, H = kCardPxH;
  cairo_set_line_width(cr, 1.4);
  SetColor(cr, b.light, 0.5);
  for (double y = 0; y < H + 16; y += 14)
    for (double x = 0; x < W + 16; x += 14) {
      cairo_new_sub_path(cr);
      // A radius of 10 on a spacing of 14 makes neighbouring rings overlap, which gives the
      // interlocked look.
      cairo_arc(cr, x, y, 10, 0, 2 * M_PI);
    }
  cairo_stroke(cr);
}

void FishScales(cairo_t* cr, const BackLook& b) {
  const double W = kCardPxW, H = kCardPxH;
  cairo_set_line_width(cr, 1.3);
  for (int row = 0; row < 30; ++row) {
    const double y = H + 8 - row * 8;
    for (double x = (row % 2) * 8 - 8; x < W + 16; x += 16) {
      cairo_new_sub_path(cr);
      // With y pointing down, the angles from pi to 2 pi run over the top, so each scale is a dome
      // 16 wide and 8 high. Rows are 8 apart and odd ones shift by half a scale.
      cairo_arc(cr, x, y, 8, M_PI, 2 * M_PI);
      SetColor(cr, b.dark);
      // The path is kept so that the same dome can be outlined by the stroke below.
      cairo_fill_preserve(cr);
      SetColor(cr, b.light, 0.85);
      cairo_stroke(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 4.5, M_PI, 2 * M_PI);
      SetColor(cr, b.light, 0.45);
      cairo_stroke(cr);
    }
  }
}

void Waves(cairo_t* cr, const BackLook& b) {
  const double W = kCardPxW;
  cairo_set_line_width(cr, 2.2);
  for (int k = -2; k < 30; ++k) {
    const double y0 = k * 8.0;
    cairo_move_to(cr, 0, y0);
    // Two full sine periods fit the width, so a line begins and ends at its base height y0.
    for (double x = 0; x <= W; x += 2) cairo_line_to(cr, x, y0 + std::sin(x / W * 4 * M_PI) * 6);
    // For k = -1 the remainder is -1, which still counts as true, so the colours alternate through
    // the negative rows too.
    SetColor(cr, k % 2 ? b.light : b.dark, 0.5);
    cairo_stroke(cr);
  }
}

void StarLattice(cairo_t* cr, const BackLook& b) {
  const double W = kCardPxW, H = kCardPxH;
  for (double y = 6; y < H + 20; y += 20)
    for (double x = (static_cast<int>((y - 6) / 20) % 2) * 10 + 4; x < W + 20; x += 20) {
      Star(cr, x, y, 7, 2.6, 4, 0);
      // This colour stays current and also fills the small dot between the stars.
      SetColor(cr, b.light, 0.75);
      cairo_fill(cr);
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + 10, y + 10, 1.3, 0, 2 * M_PI);
      cairo_fill(cr);
    }
}

void PolkaDots(cairo_t* cr, const BackLook& b) {
  const double W = kCardPxW, H = kCardPxH;
  for (double y = 0; y < H + 12; y += 12)
    for (double x = (static_cast<int>(y / 12) % 2) * 6; x < W + 12; x += 12) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 3.4, 0, 2 * M_PI);
    }
  SetColor(cr, b.light, 0.55);
  cairo_fill(cr);
}

void Sunburst(cairo_t* cr, const BackLook& b) {
  const double cx = kCardPxW / 2.0, cy = kCardPxH / 2.0;
  const int rays = 36;
  for (int k = 0; k < rays; ++k) {
    // Rays start every 10 degrees and are 5 wide, leaving equal gaps: k = 1 covers 10 to 15
    // degrees.
    const double a0 = 2 * M_PI * k / rays, a1 = 2 * M_PI * (k + 0.5) / rays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * 200, cy + std::sin(a0) * 200);
    cairo_line_to(cr, cx + std::cos(a1) * 200, cy + std::sin(a1) * 200);
    cairo_close_path(cr);
  }
  SetColor(cr, b.light, 0.28);
  cairo_fill(cr);
}

// The pattern of back n, by back number.
using BackPatternFn = void (*)(cairo_t*, const BackLook&);
// The array length is fixed by kBackCount, so raising that without adding a function here leaves a
// null entry that BackPattern would call.
const BackPatternFn kBackPatterns[kBackCount] = {Lattice, RhombusRings, InterlockingRings, FishScales,
                                                 Waves,   StarLattice,  PolkaDots,         Sunburst};

void BackPattern(cairo_t* cr, int n, const BackLook& b) {
  // Lattice relies on this width; the other patterns that stroke set their own.
  cairo_set_line_width(cr, 1.2);
  kBackPatterns[n](cr, b);
}

void BackMedallion(cairo_t* cr, int n, const BackLook& b) {
  const double cx = kCardPxW / 2.0, cy = kCardPxH / 2.0;
  // A ringed oval with the four suits, the deck's emblem.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 1.25);
  // The path must be empty here, or cairo would draw a line to the start of the arc; the strokes
  // and fills before this call clear it.
  cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
  // The scale is undone before stroking, so the oval is 26 by 32.5 in radius but its outline has
  // the same thickness all round.
  cairo_restore(cr);
  SetColor(cr, b.base);
  cairo_fill_preserve(cr);
  SetColor(cr, b.rim);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 1.25);
  cairo_arc(cr, 0, 0, 21.5, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColor(cr, b.rim, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const Suit order[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
  const double pos[4][2] = {{0, -14}, {12, 0}, {0, 14}, {-12, 0}};
  for (int k = 0; k < 4; ++k) {
    // Subtracting 6.5 centres the 13-pixel mark on its offset: the spade at -14 spans 20.5 to 7.5
    // above the middle.
    SuitPath(cr, order[k], cx + pos[k][0] - 6.5, cy + pos[k][1] - 6.5, 13, 13);
    SetColor(cr, b.rim);
    cairo_fill(cr);
  }
  (void)n;
}

}  // namespace

void AddCardBacks(Atlas& atlas) {
  const BackLook looks[kBackCount] = {
      {Hex(0xB3202C), Hex(0xF6B5B5), Hex(0x7A0F18), Hex(0xFFFFFF)},  // red lattice
      {Hex(0x1D4F9E), Hex(0x9CC4FF), Hex(0x0E2E66), Hex(0xFFFFFF)},  // blue rhombus
      {Hex(0x1E7A46), Hex(0xB8F0C8), Hex(0x0F4A28), Hex(0xFFFFFF)},  // green rings
      {Hex(0x15213F), Hex(0xE9C46A), Hex(0x1C2B52), Hex(0xE9C46A)},  // navy and gold scales
      {Hex(0x5C2B8A), Hex(0xD9B8FF), Hex(0x3A1560), Hex(0xFFFFFF)},  // purple waves
      {Hex(0x1C1C1E), Hex(0xD9B45A), Hex(0x000000), Hex(0xD9B45A)},  // black and gold stars
      {Hex(0x00838F), Hex(0xB2F2F5), Hex(0x005960), Hex(0xFFFFFF)},  // teal dots
      {Hex(0xD9541E), Hex(0xFFD2A0), Hex(0x9A3410), Hex(0xFFF4E6)},  // orange sunburst
  };
  for (int n = 0; n < kBackCount; ++n) {
    const BackLook& b = looks[n];
    // The prefix matters beyond naming: PageGroup matches it to give each back an atlas page group
    // of its own. The drawing runs inside Add, so capturing the loop's variables by reference is
    // fine.
    atlas.Add("Card-Back-BG-" + RankName(n + 1), kCardPxW, kCardPxH, [&](cairo_t* cr) {
      CardShape(cr, 0.5);
      // Only an exactly white rim gives a near-white border. The orange back's rim, 0xFFF4E6, does
      // not match, so its border is a lighter orange.
      SetColor(cr, b.rim == Hex(0xFFFFFF) ? Hex(0xFBFBFB) : Lighter(b.base, 0.08));
      cairo_fill(cr);
      // Pattern panel inside the rim.
      cairo_save(cr);
      RoundedRect(cr, 7, 7, kCardPxW - 14, kCardPxH - 14, 7);
      cairo_clip(cr);
      // The inner circle sits 16 pixels above the outer one, which moves the highlight upwards.
      cairo_pattern_t* g = cairo_pattern_create_radial(68, 80, 10, 68, 96, 120);
      AddStop(g, 0, Lighter(b.base, 0.12));
      AddStop(g, 1, Darker(b.base, 0.18));
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      BackPattern(cr, n, b);
      cairo_restore(cr);
      // Drawn after the clip is lifted, because half of the line's width lies outside the panel
      // edge.
      RoundedRect(cr, 7, 7, kCardPxW - 14, kCardPxH - 14, 7);
      SetColor(cr, Darker(b.base, 0.3));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      RoundedRect(cr, 10.5, 10.5, kCardPxW - 21, kCardPxH - 21, 5);
      SetColor(cr, b.rim, 0.7);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      BackMedallion(cr, n, b);
      CardShape(cr, 0.9);
      SetColor(cr, Hex(0x000000), 0.25);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    });
  }
}

}  // namespace fc::art
