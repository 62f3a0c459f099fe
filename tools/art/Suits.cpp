// Suit mark outlines drawn in a unit square and fitted to any box.
#include "tools/art/Suits.h"

#include <algorithm>
#include <cmath>

namespace fc::art {

namespace {

// Each outline is drawn in a 1 x 1 square (y down); Fit maps its ink box into the target box.
void Heart(cairo_t* cr, bool geometric) {
  if (geometric) {
    cairo_move_to(cr, 0.5, 0.92);
    // This is where the next arc starts: 0.28 - 0.255 * 0.707 is about 0.1 and 0.32 + 0.18 is 0.5,
    // so the edge runs into the lobe without a step.
    cairo_line_to(cr, 0.1, 0.5);
    cairo_arc(cr, 0.28, 0.32, 0.255, M_PI * 0.75, M_PI * 1.75);
    // The end angle is below the start, so cairo adds a full turn and the arc goes over the top to
    // about (0.9, 0.5), the mirror of the left corner.
    cairo_arc(cr, 0.72, 0.32, 0.255, M_PI * 1.25, M_PI * 0.25);
    cairo_close_path(cr);
    return;
  }
  // The halves mirror about x = 0.5 (0.03 against 0.97, 0.36 against 0.64), so a control point
  // moved on one side needs its twin moved too.
  cairo_move_to(cr, 0.5, 0.93);
  cairo_curve_to(cr, 0.36, 0.77, 0.03, 0.58, 0.03, 0.32);
  cairo_curve_to(cr, 0.03, 0.14, 0.15, 0.05, 0.28, 0.05);
  cairo_curve_to(cr, 0.39, 0.05, 0.47, 0.12, 0.5, 0.22);
  cairo_curve_to(cr, 0.53, 0.12, 0.61, 0.05, 0.72, 0.05);
  cairo_curve_to(cr, 0.85, 0.05, 0.97, 0.14, 0.97, 0.32);
  cairo_curve_to(cr, 0.97, 0.58, 0.64, 0.77, 0.5, 0.93);
  cairo_close_path(cr);
}

void Diamond(cairo_t* cr, bool geometric) {
  if (geometric) {
    cairo_move_to(cr, 0.5, 0.04);
    cairo_line_to(cr, 0.86, 0.5);
    cairo_line_to(cr, 0.5, 0.96);
    cairo_line_to(cr, 0.14, 0.5);
    cairo_close_path(cr);
    return;
  }
  // The sides bow slightly inward: the first curve passes near (0.676, 0.28), while a straight
  // edge would pass (0.695, 0.265).
  cairo_move_to(cr, 0.5, 0.03);
  cairo_curve_to(cr, 0.6, 0.2, 0.74, 0.37, 0.89, 0.5);
  cairo_curve_to(cr, 0.74, 0.63, 0.6, 0.8, 0.5, 0.97);
  cairo_curve_to(cr, 0.4, 0.8, 0.26, 0.63, 0.11, 0.5);
  cairo_curve_to(cr, 0.26, 0.37, 0.4, 0.2, 0.5, 0.03);
  cairo_close_path(cr);
}

// Adds the foot as its own closed sub-path. Its base, at 0.96 or 0.965, is the lowest ink of
// spades and clubs, so it sets the height SuitPath measures.
void Stem(cairo_t* cr, bool geometric) {
  if (geometric) {
    cairo_move_to(cr, 0.455, 0.62);
    cairo_line_to(cr, 0.545, 0.62);
    cairo_line_to(cr, 0.64, 0.96);
    cairo_line_to(cr, 0.36, 0.96);
    cairo_close_path(cr);
    return;
  }
  cairo_move_to(cr, 0.47, 0.62);
  cairo_curve_to(cr, 0.47, 0.8, 0.42, 0.9, 0.31, 0.965);
  cairo_line_to(cr, 0.69, 0.965);
  cairo_curve_to(cr, 0.58, 0.9, 0.53, 0.8, 0.53, 0.62);
  cairo_close_path(cr);
}

void Spade(cairo_t* cr, bool geometric) {
  if (geometric) {
    cairo_move_to(cr, 0.5, 0.04);
    cairo_line_to(cr, 0.9, 0.48);
    // The end angle is again raised by a full turn, giving a half circle that ends near (0.564,
    // 0.796); the next line climbs from there to the notch at (0.5, 0.7).
    cairo_arc(cr, 0.72, 0.64, 0.22, M_PI * 1.75, M_PI * 0.75);
    cairo_line_to(cr, 0.5, 0.7);
    cairo_arc(cr, 0.28, 0.64, 0.22, M_PI * 0.25, M_PI * 1.25);
    cairo_close_path(cr);
    Stem(cr, true);
    return;
  }
  cairo_move_to(cr, 0.5, 0.03);
  cairo_curve_to(cr, 0.6, 0.2, 0.95, 0.38, 0.95, 0.6);
  cairo_curve_to(cr, 0.95, 0.76, 0.84, 0.84, 0.72, 0.84);
  cairo_curve_to(cr, 0.62, 0.84, 0.55, 0.79, 0.5, 0.72);
  cairo_curve_to(cr, 0.45, 0.79, 0.38, 0.84, 0.28, 0.84);
  cairo_curve_to(cr, 0.16, 0.84, 0.05, 0.76, 0.05, 0.6);
  cairo_curve_to(cr, 0.05, 0.38, 0.4, 0.2, 0.5, 0.03);
  cairo_close_path(cr);
  Stem(cr, false);
}

void Club(cairo_t* cr, bool geometric) {
  const double r = geometric ? 0.2 : 0.205;
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.25, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.26, 0.58, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.74, 0.58, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Fill the gap where the three leaves meet.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.52, 0.13, 0, 2 * M_PI);
  cairo_close_path(cr);
  Stem(cr, geometric);
}

// Only adds to the path and paints nothing, so SuitPath can run it once to measure and once to
// draw.
void Outline(cairo_t* cr, Suit suit, bool geo) {
  switch (suit) {
    case Suit::Hearts: Heart(cr, geo); break;
    case Suit::Diamonds: Diamond(cr, geo); break;
    case Suit::Spades: Spade(cr, geo); break;
    case Suit::Clubs: Club(cr, geo); break;
  }
}

}  // namespace

void SuitPath(cairo_t* cr, Suit suit, double x, double y, double w, double h, SuitShape shape) {
  const bool geo = shape == SuitShape::Geometric;
  // Measure the outline's ink box in unit space on a scratch surface, then draw it mapped onto the target.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* m = cairo_create(scratch);
  Outline(m, suit, geo);
  double x1, y1, x2, y2;
  // Path extents ignore the surface size, so one pixel is enough to measure on.
  cairo_path_extents(m, &x1, &y1, &x2, &y2);
  cairo_destroy(m);
  cairo_surface_destroy(scratch);
  // The smaller ratio keeps the whole mark inside the box. The classic heart measures 0.94 x 0.88,
  // so a 44 x 44 box gives min(46.8, 50) = 46.8 and a mark 44 wide and about 41 high.
  const double s = std::min(w / (x2 - x1), h / (y2 - y1));
  cairo_save(cr);
  cairo_translate(cr, x + w / 2 - (x1 + x2) / 2 * s, y + h / 2 - (y1 + y2) / 2 * s);
  cairo_scale(cr, s, s);
  Outline(cr, suit, geo);
  // The path is not part of the saved state, so the outline survives while the caller's matrix
  // comes back.
  cairo_restore(cr);
  // Set after the restore, which would otherwise undo it; the rule stays on the caller's context
  // for the fill that follows.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace fc::art
