// Court portraits drawn from vector shapes: a bust with robe, collar, face, hair and headwear per rank.
#include "tools/art/Court.h"

#include <cmath>

namespace fc::art {

namespace {

// Fill the current path and outline it in the portrait's ink.
void FillStroke(cairo_t* cr, Rgb fill, const CourtLook& lk, double widthScale = 1.0) {
  // The preserving fill keeps the path alive so the stroke can trace the same shape, and the
  // stroke then clears it. Stroking second lets the inner half of the line cover the fill's edge.
  // With the default outlineWidth of 1.6, a widthScale of 0.8 gives a 1.28 unit line.
  SetColor(cr, fill);
  cairo_fill_preserve(cr);
  SetColor(cr, lk.outline);
  cairo_set_line_width(cr, lk.outlineWidth * widthScale);
  cairo_stroke(cr);
}

// Same order as FillStroke, but with a vertical gradient. y0 and y1 are in the coordinates of the
// path, not fractions of its height, and parts above y0 or below y1 take the nearer end colour. A
// caller that moves its shape has to move these two along with it.
void FillGradStroke(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, const CourtLook& lk, double widthScale = 1.0) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0, top);
  AddStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so dropping ours here frees nothing
  // it still needs.
  cairo_pattern_destroy(g);
  SetColor(cr, lk.outline);
  cairo_set_line_width(cr, lk.outlineWidth * widthScale);
  cairo_stroke(cr);
}

// Suit values index the four-entry colour arrays of CourtLook directly, so their order there must
// match the enum.
void Background(cairo_t* cr, Suit suit, const CourtLook& lk) {
  RoundedRect(cr, 3, 3, 106, 106, 12);
  // The inner circle sits ten units higher than the outer one, which puts the brightest spot
  // behind the head. The frame's corners are about 75 units from the outer centre, so the 80 unit
  // circle covers the whole panel.
  cairo_pattern_t* g = cairo_pattern_create_radial(56, 46, 8, 56, 56, 80);
  const Rgb robe = lk.robe[static_cast<int>(suit)];
  AddStop(g, 0, lk.bgBySuit ? Lighter(robe, 0.86) : lk.bgInner);
  AddStop(g, 1, lk.bgBySuit ? Lighter(robe, 0.62) : lk.bgOuter);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Faint suit marks in the upper corners frame the head.
  const int s = static_cast<int>(suit);
  // 17 and 95 both lie 39 units from the portrait's middle line at x 56.
  for (double cx : {17.0, 95.0}) {
    SuitPath(cr, suit, cx - 7, 11, 14, 14);
    SetColor(cr, lk.suitInk[s], 0.55);
    cairo_fill(cr);
  }
}

// Paints from the robe outwards: panel, braid, collar and badge each cover part of what came
// before. The robe runs down to y 114, beyond the clip set in DrawCourt, so its bottom outline
// never shows.
void Shoulders(cairo_t* cr, int rank, Suit suit, const CourtLook& lk) {
  const Rgb robe = lk.robe[static_cast<int>(suit)];
  cairo_move_to(cr, 6, 114);
  cairo_curve_to(cr, 8, 94, 22, 84, 42, 81);
  cairo_line_to(cr, 70, 81);
  cairo_curve_to(cr, 90, 84, 104, 94, 106, 114);
  cairo_close_path(cr);
  FillGradStroke(cr, Lighter(robe, 0.12), Darker(robe, 0.25), 80, 112, lk);
  // Central panel of the garment.
  cairo_move_to(cr, 45, 82);
  cairo_line_to(cr, 67, 82);
  cairo_line_to(cr, 60, 114);
  cairo_line_to(cr, 52, 114);
  cairo_close_path(cr);
  FillStroke(cr, rank == 13 ? lk.gold : lk.trim, lk, 0.8);
  // Decorative braid lines on the robe.
  SetColor(cr, lk.gold, 0.9);
  cairo_set_line_width(cr, 2.2);
  // Shapes given as 56 + side * offset are mirrored about the middle line: an offset of 20 gives x
  // 36 and x 76. The same pattern is used for the other paired shapes.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 56 + side * 20, 86);
    cairo_curve_to(cr, 56 + side * 24, 95, 56 + side * 26, 104, 56 + side * 27, 114);
    cairo_stroke(cr);
  }
  // Collar per rank: ermine for the King, a lace ruff for the Queen, a pointed collar for the Jack.
  if (rank == 13) {
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, 56 + side * 4, 80);
      cairo_curve_to(cr, 56 + side * 18, 80, 56 + side * 34, 84, 56 + side * 44, 96);
      cairo_line_to(cr, 56 + side * 36, 100);
      cairo_curve_to(cr, 56 + side * 28, 92, 56 + side * 16, 88, 56 + side * 6, 88);
      cairo_close_path(cr);
      FillStroke(cr, Hex(0xFAF7F0), lk, 0.8);
      SetColor(cr, Hex(0x1A1A1A));
      // Three dark tufts per side follow the slope of the collar: offsets 14, 23 and 32 from the
      // middle, at y 86, 89.2 and 92.4.
      for (int k = 0; k < 3; ++k) {
        const double tx = 56 + side * (14 + k * 9), ty = 86 + k * 3.2;
        cairo_move_to(cr, tx, ty - 2);
        cairo_line_to(cr, tx + 1.3, ty + 1.5);
        cairo_line_to(cr, tx - 1.3, ty + 1.5);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
    }
  } else if (rank == 12) {
    cairo_new_path(cr);
    // Nine circles run from angle 1.05 pi to 1.95 pi. The sine is negative there, so the factor -6
    // turns the arc into a curve sagging below the chin: about y 83 at the ends and y 88 in the
    // middle, where k is 4.
    for (int k = 0; k <= 8; ++k) {
      const double a = M_PI * (1.05 + k * 0.1125);
      // Without a new sub-path, cairo_arc would draw a line from the end of the previous circle to
      // the start of this one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 56 + std::cos(a) * 17, 80 + std::sin(a) * -6 + 2, 4.6, 0, 2 * M_PI);
    }
    // One fill covers the union of the circles, while the single stroke still traces each whole
    // circle, so the overlapping folds stay visible.
    FillStroke(cr, Hex(0xFFFDF7), lk, 0.7);
  } else {
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, 56, 82);
      cairo_line_to(cr, 56 + side * 16, 79);
      cairo_line_to(cr, 56 + side * 10, 93);
      cairo_close_path(cr);
      FillStroke(cr, Hex(0xFFFDF7), lk, 0.8);
    }
  }
  // The suit on a round badge at the chest.
  const int s = static_cast<int>(suit);
  // Comes last in this function so that the badge lies over the panel and the collar. The suit box
  // is 11 units wide from 50.5, which centres it on the badge at (56, 101).
  cairo_new_sub_path(cr);
  cairo_arc(cr, 56, 101, 8.5, 0, 2 * M_PI);
  FillStroke(cr, Hex(0xFFFDF5), lk, 0.8);
  SuitPath(cr, suit, 50.5, 95.5, 11, 11);
  SetColor(cr, lk.badgeInk[s]);
  cairo_fill(cr);
}

// Runs after Shoulders, so that the neck covers the robe's neckline, and before HairFront and
// Headwear, which overlap the forehead.
void Face(cairo_t* cr, int rank, const CourtLook& lk) {
  // Neck.
  cairo_rectangle(cr, 50, 66, 12, 16);
  // The neck starts at y 66 and the head reaches down to 73.5, so the head drawn next hides the
  // neck's top edge.
  FillStroke(cr, Darker(lk.skin, 0.08), lk, 0.8);
  // Head.
  cairo_save(cr);
  // A unit circle under this scale becomes an oval from x 41 to 71 and y 36.5 to 73.5.
  cairo_translate(cr, 56, 55);
  cairo_scale(cr, 15, 18.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path keeps its shape when the transform is restored. Stroking only afterwards gives an
  // even outline; under the scale the line would be stretched differently across and down.
  cairo_restore(cr);
  // The highlight circle is shifted up and to the left of the head's centre, so the face looks lit
  // from that side.
  cairo_pattern_t* g = cairo_pattern_create_radial(52, 50, 2, 56, 55, 22);
  AddStop(g, 0, Lighter(lk.skin, 0.25));
  AddStop(g, 1, Darker(lk.skin, 0.06));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, lk.outline);
  cairo_set_line_width(cr, lk.outlineWidth);
  cairo_stroke(cr);
  // Cheeks.
  for (double cx : {47.5, 64.5}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, 62, 3.2, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF08080), 0.35);
    cairo_fill(cr);
  }
  // Eyes and brows.
  for (double cx : {50.0, 62.0}) {
    cairo_save(cr);
    cairo_translate(cr, cx, 55.5);
    cairo_scale(cr, 2.1, 2.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0x2A1E16));
    cairo_fill(cr);
    // The glint is offset to the right in both eyes rather than mirrored, as light from one source
    // would be.
    cairo_arc(cr, cx + 0.7, 54.6, 0.75, 0, 2 * M_PI);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    SetColor(cr, rank == 13 ? Darker(lk.hairKing, 0.35) : Hex(0x4A3020));
    cairo_set_line_width(cr, rank == 12 ? 1.1 : 1.7);
    // d points away from the nose, so one set of offsets serves both sides. For the eye at x 50
    // the brow runs from 53.2 to 46.4, and for the one at 62 from 58.8 to 65.6.
    const double d = cx < 56 ? -1 : 1;
    cairo_move_to(cr, cx - 3.2 * d, 51.2);
    cairo_curve_to(cr, cx - 1 * d, 49.6, cx + 1.5 * d, 49.6, cx + 3.6 * d, 51.0);
    cairo_stroke(cr);
    if (rank == 12) {  // lashes
      cairo_set_line_width(cr, 0.9);
      SetColor(cr, Hex(0x2A1E16));
      cairo_move_to(cr, cx + 2.1 * d, 54.2);
      cairo_line_to(cr, cx + 3.5 * d, 53.0);
      cairo_stroke(cr);
    }
  }
  // Nose.
  SetColor(cr, Darker(lk.skin, 0.35));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 56.5, 56.5);
  cairo_curve_to(cr, 55.2, 60, 54.2, 62, 55, 63.2);
  cairo_curve_to(cr, 56, 63.8, 57.2, 63.6, 58, 63.1);
  cairo_stroke(cr);
  // Mouth.
  if (rank == 12) {
    cairo_move_to(cr, 52.6, 67.4);
    cairo_curve_to(cr, 54.5, 66.2, 57.5, 66.2, 59.4, 67.4);
    cairo_curve_to(cr, 57.5, 70.2, 54.5, 70.2, 52.6, 67.4);
    SetColor(cr, lk.lips);
    cairo_fill(cr);
  } else {
    // The King passes through this branch too, but his beard covers the line and HairFront draws
    // him another mouth on top of it.
    cairo_move_to(cr, 52.8, 67.6);
    cairo_curve_to(cr, 54.8, 69.4, 57.2, 69.4, 59.2, 67.6);
    SetColor(cr, Darker(lk.lips, 0.2));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

// Has to run before Shoulders and Face, which cover the inner and lower parts of these shapes and
// leave the hair showing around the head.
void HairBehind(cairo_t* cr, int rank, const CourtLook& lk) {
  if (rank == 12) {
    // Long hair falling past the shoulders.
    cairo_move_to(cr, 56, 32);
    cairo_curve_to(cr, 34, 32, 34, 52, 36, 66);
    cairo_curve_to(cr, 37, 78, 30, 88, 26, 98);
    cairo_curve_to(cr, 36, 100, 44, 94, 46, 84);
    cairo_line_to(cr, 66, 84);
    cairo_curve_to(cr, 68, 94, 76, 100, 86, 98);
    cairo_curve_to(cr, 82, 88, 75, 78, 76, 66);
    cairo_curve_to(cr, 78, 52, 78, 32, 56, 32);
    cairo_close_path(cr);
    FillGradStroke(cr, Lighter(lk.hairQueen, 0.15), Darker(lk.hairQueen, 0.2), 30, 100, lk);
    // Strand lines.
    SetColor(cr, Darker(lk.hairQueen, 0.3), 0.7);
    cairo_set_line_width(cr, 1.0);
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, 56 + side * 17, 60);
      cairo_curve_to(cr, 56 + side * 19, 74, 56 + side * 23, 84, 56 + side * 26, 94);
      cairo_stroke(cr);
    }
  } else if (rank == 13) {
    for (double side : {-1.0, 1.0}) {
      // The circles are centred on x 41 and 71, the sides of the head, so the face hides the inner
      // half of each curl.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 56 + side * 15, 58, 6.5, 0, 2 * M_PI);
      FillStroke(cr, lk.hairKing, lk);
    }
  } else {
    // Page-boy bob reaching below the ears.
    cairo_move_to(cr, 39.5, 50);
    cairo_curve_to(cr, 38, 60, 39, 66, 42, 69);
    cairo_line_to(cr, 70, 69);
    cairo_curve_to(cr, 73, 66, 74, 60, 72.5, 50);
    cairo_close_path(cr);
    FillStroke(cr, lk.hairJack, lk);
  }
}

// Has to run after Face, because these shapes lie on the skin, and before Headwear, whose bands
// cover the upper hairline.
void HairFront(cairo_t* cr, int rank, const CourtLook& lk) {
  if (rank == 13) {
    // Beard and moustache.
    cairo_move_to(cr, 41.5, 58);
    // The first two curves run down to the tip at y 88 and up again. The last two return along the
    // upper edge through (56, 66.5), which leaves the cheeks and nose uncovered.
    cairo_curve_to(cr, 42, 70, 46, 84, 56, 88);
    cairo_curve_to(cr, 66, 84, 70, 70, 70.5, 58);
    cairo_curve_to(cr, 68, 64, 64, 66.5, 56, 66.5);
    cairo_curve_to(cr, 48, 66.5, 44, 64, 41.5, 58);
    cairo_close_path(cr);
    FillGradStroke(cr, Lighter(lk.hairKing, 0.1), Darker(lk.hairKing, 0.15), 58, 88, lk);
    SetColor(cr, Darker(lk.hairKing, 0.25), 0.7);
    cairo_set_line_width(cr, 0.9);
    // The strands draw together towards the tip: for dx -6 the line starts at x 49.4 and ends at
    // 52.4.
    for (double dx : {-6.0, 0.0, 6.0}) {
      cairo_move_to(cr, 56 + dx * 1.1, 72);
      cairo_curve_to(cr, 56 + dx, 77, 56 + dx * 0.9, 81, 56 + dx * 0.6, 85);
      cairo_stroke(cr);
    }
    // Mouth showing through the beard.
    cairo_move_to(cr, 53.5, 69.4);
    cairo_curve_to(cr, 55, 70.6, 57, 70.6, 58.5, 69.4);
    SetColor(cr, Darker(lk.lips, 0.25));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
      // Both halves of the moustache start at the middle line and lie over the beard's upper edge,
      // ending at x 45.5 and 66.5.
      cairo_move_to(cr, 56, 64.2);
      cairo_curve_to(cr, 56 + side * 4, 62.6, 56 + side * 8, 63.6, 56 + side * 10.5, 67.5);
      cairo_curve_to(cr, 56 + side * 7, 66.8, 56 + side * 4, 67, 56, 66.4);
      cairo_close_path(cr);
      FillStroke(cr, lk.hairKing, lk, 0.7);
    }
  } else if (rank == 12) {
    // Hair parted over the forehead.
    cairo_move_to(cr, 40.5, 58);
    // The upper edge follows the skull and the lower edge returns through (56, 43), so the
    // forehead below that point stays clear.
    cairo_curve_to(cr, 39, 42, 46, 35.5, 56, 35.5);
    cairo_curve_to(cr, 66, 35.5, 73, 42, 71.5, 58);
    cairo_curve_to(cr, 68, 48, 62, 44, 56, 43);
    cairo_curve_to(cr, 50, 44, 44, 48, 40.5, 58);
    cairo_close_path(cr);
    FillGradStroke(cr, Lighter(lk.hairQueen, 0.2), lk.hairQueen, 35, 58, lk);
  } else {
    // Fringe under the cap.
    cairo_move_to(cr, 41, 52);
    // The lower edge returns in two shallow curves that meet at (56, 47.5).
    cairo_curve_to(cr, 42, 42, 48, 39, 56, 39);
    cairo_curve_to(cr, 64, 39, 70, 42, 71, 52);
    cairo_curve_to(cr, 66, 47, 60, 46.5, 56, 47.5);
    cairo_curve_to(cr, 51, 46.5, 45, 47, 41, 52);
    cairo_close_path(cr);
    FillStroke(cr, lk.hairJack, lk);
  }
}

void Headwear(cairo_t* cr, int rank, Suit suit, const CourtLook& lk) {
  const Rgb robe = lk.robe[static_cast<int>(suit)];
  if (rank == 13) {
    // Five-pointed crown with pearls on the tips and jewels in the band.
    cairo_move_to(cr, 38, 41);
    // The tips are at x 36, 50, 62 and 76, with the inner pair four units higher. The pearl
    // positions below are written out separately, one unit above each tip, so both lists must
    // change together.
    cairo_line_to(cr, 36, 20);
    cairo_line_to(cr, 45, 30);
    cairo_line_to(cr, 50, 16);
    cairo_line_to(cr, 56, 28);
    cairo_line_to(cr, 62, 16);
    cairo_line_to(cr, 67, 30);
    cairo_line_to(cr, 76, 20);
    cairo_line_to(cr, 74, 41);
    cairo_close_path(cr);
    FillGradStroke(cr, Lighter(lk.gold, 0.35), Darker(lk.gold, 0.2), 16, 41, lk);
    // The band is drawn over the crown's base and hides its lower outline.
    RoundedRect(cr, 36.5, 35, 39, 7.5, 2);
    FillGradStroke(cr, Lighter(lk.gold, 0.15), Darker(lk.gold, 0.3), 35, 42, lk, 0.8);
    // Only the first entry has to name std::pair, since the element type is deduced from it and
    // the other braces convert to it.
    for (auto [px, py] : {std::pair{36.0, 19.0}, {50.0, 15.0}, {62.0, 15.0}, {76.0, 19.0}}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, px, py, 2.4, 0, 2 * M_PI);
      FillStroke(cr, Hex(0xFFFDF0), lk, 0.6);
    }
    for (double jx : {44.0, 56.0, 68.0}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, jx, 38.7, 2.3, 0, 2 * M_PI);
      // The exact comparison works because jx takes the literal 56.0 unchanged; only the middle
      // stone uses the deck's jewel colour.
      FillStroke(cr, jx == 56.0 ? lk.jewel : Hex(0x2F7DDB), lk, 0.5);
    }
  } else if (rank == 12) {
    // Tiara: a slim arch with a tall centre jewel.
    cairo_move_to(cr, 42, 39.5);
    cairo_curve_to(cr, 46, 32, 66, 32, 70, 39.5);
    cairo_line_to(cr, 67, 40.5);
    cairo_curve_to(cr, 63, 36, 49, 36, 45, 40.5);
    cairo_close_path(cr);
    FillStroke(cr, lk.gold, lk, 0.8);
    // h is the height of each side point: 5 puts the tip at y 31.4.
    for (auto [px, h] : {std::pair{47.0, 5.0}, {65.0, 5.0}}) {
      cairo_move_to(cr, px - 2.5, 36.4);
      cairo_line_to(cr, px, 36.4 - h);
      cairo_line_to(cr, px + 2.5, 36.4);
      cairo_close_path(cr);
      FillStroke(cr, lk.gold, lk, 0.6);
    }
    // The centre piece reaches down to y 35, across the top of the arch at about y 34, so it must
    // be drawn after it.
    cairo_move_to(cr, 56, 22);
    cairo_line_to(cr, 61, 30);
    cairo_line_to(cr, 56, 35);
    cairo_line_to(cr, 51, 30);
    cairo_close_path(cr);
    FillStroke(cr, lk.gold, lk, 0.7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 56, 29.5, 2.6, 0, 2 * M_PI);
    FillStroke(cr, lk.jewel, lk, 0.5);
  } else {
    // Feathered cap, tilted, in the robe's colour.
    cairo_move_to(cr, 66, 36);
    // The feather and its quill come before the cap, which then covers their lower ends.
    cairo_curve_to(cr, 74, 28, 78, 18, 84, 7);
    cairo_curve_to(cr, 86, 20, 80, 32, 71, 40);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xFFF6DD), lk, 0.7);
    SetColor(cr, Darker(lk.gold, 0.2));
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, 68.5, 38);
    cairo_curve_to(cr, 76, 30, 81, 20, 84, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, 36, 44);
    cairo_curve_to(cr, 34, 30, 46, 23, 58, 24);
    cairo_curve_to(cr, 72, 25, 80, 34, 76, 44);
    cairo_close_path(cr);
    FillGradStroke(cr, Lighter(robe, 0.2), Darker(robe, 0.2), 24, 44, lk);
    RoundedRect(cr, 38, 39.5, 36, 6, 3);
    FillStroke(cr, lk.gold, lk, 0.8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 68, 42.5, 2.3, 0, 2 * M_PI);
    FillStroke(cr, lk.jewel, lk, 0.5);
  }
}

// A staff from (x0, y0) to (x1, y1): the portrait's ink `width` wide, a core of `core` colour over it.
void Staff(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double coreWidth, Rgb core,
           const CourtLook& lk) {
  // A stroke clears the path, so the line is built again for the core. The ink shows by half the
  // difference of the widths on each side: 5.5 and 3 leave 1.25. The round caps set in DrawCourt
  // carry the ink around the ends as well.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  SetColor(cr, lk.outline);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, coreWidth);
  SetColor(cr, core);
  cairo_stroke(cr);
}

// The hand holding the prop: an oval rx by ry round (x, y).
void Hand(cairo_t* cr, double x, double y, double rx, double ry, const CourtLook& lk) {
  // Uses the same scaled circle as the head, with the transform restored before the outline is
  // drawn.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  FillStroke(cr, lk.skin, lk, 0.8);
}

void Sceptre(cairo_t* cr, const CourtLook& lk) {
  // The staff's upper end at y 58 disappears under the knob, which reaches down to y 59.
  Staff(cr, 88, 114, 83, 58, 5.5, 3, lk.gold, lk);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 82.6, 53, 6, 0, 2 * M_PI);
  FillGradStroke(cr, Lighter(lk.gold, 0.4), Darker(lk.gold, 0.2), 47, 59, lk, 0.8);
  // Both bars of the cross form one path and share one stroke, and the upright ends just inside
  // the knob.
  cairo_move_to(cr, 82.6, 41);
  cairo_line_to(cr, 82.6, 48);
  cairo_move_to(cr, 79.4, 44.2);
  cairo_line_to(cr, 85.8, 44.2);
  SetColor(cr, lk.outline);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 82.6, 53, 2, 0, 2 * M_PI);
  SetColor(cr, lk.jewel);
  cairo_fill(cr);
  // Drawn last so that the fingers close over the staff, whose centre is at about x 86 at this
  // height. Moving the staff means moving the hand.
  Hand(cr, 86.2, 92, 5.2, 4.2, lk);
}

void Rose(cairo_t* cr, const CourtLook& lk) {
  cairo_move_to(cr, 26, 112);
  cairo_curve_to(cr, 27, 98, 25, 88, 28, 76);
  SetColor(cr, Hex(0x2F7A32));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_move_to(cr, 27, 92);
  cairo_curve_to(cr, 20, 90, 18, 86, 19, 83);
  cairo_curve_to(cr, 24, 84, 26, 87, 27, 92);
  FillStroke(cr, Hex(0x4CA64F), lk, 0.6);
  // Petal centres are 72 degrees apart, starting straight up at (28, 68.4). Their radius equals
  // their distance from the middle, so the petals all meet at (28, 72), where the dark centre then
  // covers the crossing outlines.
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * M_PI / 5 - M_PI / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 28 + std::cos(a) * 3.6, 72 + std::sin(a) * 3.6, 3.6, 0, 2 * M_PI);
  }
  FillStroke(cr, lk.jewel, lk, 0.6);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 28, 72, 2.2, 0, 2 * M_PI);
  SetColor(cr, Darker(lk.jewel, 0.3));
  cairo_fill(cr);
  Hand(cr, 27, 96, 5, 4, lk);
}

void Halberd(cairo_t* cr, const CourtLook& lk) {
  Staff(cr, 22, 114, 27, 46, 5, 2.6, Hex(0x8A5A2B), lk);
  // Axe blade and spike.
  cairo_move_to(cr, 26.4, 54);
  cairo_curve_to(cr, 16, 52, 13, 60, 14, 66);
  cairo_curve_to(cr, 18, 62, 22, 62, 25.8, 63);
  cairo_close_path(cr);
  FillGradStroke(cr, Hex(0xF2F4F7), Hex(0xA9B1BC), 52, 66, lk, 0.8);
  cairo_move_to(cr, 25.2, 48);
  cairo_line_to(cr, 27.5, 36);
  cairo_line_to(cr, 29.2, 48.4);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xDDE2E8), lk, 0.7);
  Hand(cr, 23.6, 92, 5, 4, lk);
}

// What each figure holds: the King a sceptre, the Queen a rose, the Jack a halberd.
void Prop(cairo_t* cr, int rank, const CourtLook& lk) {
  // Any rank other than 13 or 12 is drawn as the Jack, here and in the other functions that choose
  // by rank.
  if (rank == 13) Sceptre(cr, lk);
  else if (rank == 12) Rose(cr, lk);
  else Halberd(cr, lk);
}

}  // namespace

// Maps a 112 unit grid onto the requested square. Line widths scale with it: at size 224 the
// default outline of 1.6 becomes 3.2. The outer save and restore give the caller its transform and
// line settings back.
void DrawCourt(cairo_t* cr, int rank, Suit suit, const CourtLook& lk, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 112.0, size / 112.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Background(cr, suit, lk);
  // A clip can only be narrowed, so this inner save is what lets the frame be drawn later without
  // the clip or the enlargement.
  cairo_save(cr);
  RoundedRect(cr, 3, 3, 106, 106, 12);
  cairo_clip(cr);
  // The bust is drawn on a 112 grid and enlarged a little about the bottom centre to fill the frame.
  cairo_translate(cr, 56, 110);
  // A point's height becomes 110 + (y - 110) * 1.08, so a crown tip at y 16 lands at about 8.5.
  // Parts of the bust above roughly y 10.9 fall outside the clip.
  cairo_scale(cr, 1.08, 1.08);
  cairo_translate(cr, -56, -110);
  // Painted from back to front, each call covering the ones before it; the order is part of the
  // picture.
  HairBehind(cr, rank, lk);
  Shoulders(cr, rank, suit, lk);
  Face(cr, rank, lk);
  HairFront(cr, rank, lk);
  Headwear(cr, rank, suit, lk);
  Prop(cr, rank, lk);
  // The specks depend only on the index, so every portrait gets the same pattern on every run.
  // They form one path with one fill, so overlapping specks do not become darker.
  if (lk.paperGrain > 0) {
    for (int i = 0; i < 900; ++i) {
      const double gx = 3 + Hash01(i, 1, 77) * 106, gy = 3 + Hash01(i, 2, 77) * 106;
      cairo_rectangle(cr, gx, gy, 0.8, 0.8);
    }
    SetColor(cr, Hex(0x5A4030), lk.paperGrain);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Frame.
  RoundedRect(cr, 3, 3, 106, 106, 12);
  // The line is centred on the clip's edge and covers it, reaching 1.2 units to either side.
  SetColor(cr, lk.frameBySuit ? lk.suitInk[static_cast<int>(suit)] : lk.frame);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  RoundedRect(cr, 6.5, 6.5, 99, 99, 9);
  SetColor(cr, lk.frameBySuit ? lk.suitInk[static_cast<int>(suit)] : lk.frame, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace fc::art
