// Interface icons: white shapes on their own shadow for the bars, menus and buttons.
#include <cmath>
#include <string>

#include "tools/art/UiArt.h"
#include "tools/art/Suits.h"

namespace fc::art {

namespace {

// Draws `draw` (white shapes) over its own soft shadow so icons read on light and dark grounds.
void AddShadowed(Atlas& atlas, const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
                 double shadow = 0.45) {
  // Painted once and used twice, as the mask that shapes the shadow and as the picture laid over
  // it.
  Surface art = Paint(w, h, draw);
  Surface sh = Paint(w, h, [&](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0, 0, 0, shadow);
    // Only the alpha of the art counts here, so coloured icons cast a black shadow too, and holes
    // cut into an icon are holes in the mask. The shadow is shifted 2.5 px down.
    cairo_mask_surface(cr, art.get(), 0, 2.5);
  });
  Blur(sh.get(), 3);
  // The shadow goes down first; the other way round it would darken the icon.
  Surface out = Paint(w, h, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, sh.get(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, art.get(), 0, 0);
    cairo_paint(cr);
  });
  atlas.Add(name, out.get());
}

constexpr int kIcon = 96;  // every icon is this square, white on its own shadow

void Gear(cairo_t* cr) {
  const double c = 48;
  const int teeth = 8;
  cairo_new_path(cr);
  // Sixteen steps of 22.5 degrees alternate between teeth at radius 35 and gaps at 26, and cairo
  // joins one arc to the next with a straight flank. Teeth lose 0.06 rad at both ends, which
  // slopes the flanks: the first runs from 0.06 to about 0.33 rad.
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
    const double r = i % 2 ? 26 : 35;
    cairo_arc(cr, c, c, r, a0 + (i % 2 ? 0.0 : 0.06), a1 - (i % 2 ? 0.0 : 0.06));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Drawn against the direction of the outline, so under cairo's default winding rule the two
  // cancel and the hub stays open.
  cairo_arc_negative(cr, c, c, 12, 2 * M_PI, 0);
  White(cr);
  cairo_fill(cr);
}

void Trophy(cairo_t* cr) {
  cairo_move_to(cr, 26, 16);
  cairo_line_to(cr, 70, 16);
  cairo_curve_to(cr, 70, 44, 62, 58, 48, 60);
  cairo_curve_to(cr, 34, 58, 26, 44, 26, 16);
  cairo_close_path(cr);
  White(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 6);
  for (double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    // Both handles run from top to bottom, but the left must go anticlockwise to bulge outward;
    // cairo_arc would take it through the cup.
    if (side < 0) cairo_arc_negative(cr, 26, 30, 11, M_PI * 1.5, M_PI * 0.5);
    else cairo_arc(cr, 70, 30, 11, M_PI * 1.5, M_PI * 0.5);
    cairo_stroke(cr);
  }
  // The stem ends at y 72, where the base begins, and one fill paints both in the white set
  // earlier.
  cairo_rectangle(cr, 43, 58, 10, 14);
  RoundedRect(cr, 30, 72, 36, 10, 3);
  cairo_fill(cr);
}

void Cards(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 40, 52);
  // Each card is drawn about its own origin inside a save and restore, so its tilt does not carry
  // over to the next one.
  cairo_rotate(cr, -0.25);
  RoundedRect(cr, -18, -28, 36, 52, 5);
  SetColor(cr, {1, 1, 1}, 0.7);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 56, 48);
  cairo_rotate(cr, 0.18);
  RoundedRect(cr, -18, -28, 36, 52, 5);
  White(cr);
  cairo_fill(cr);
  // Still in the front card's tilted coordinates, so the spade leans with the card.
  SuitPath(cr, Suit::Spades, -10, -12, 20, 20);
  // CLEAR sets the pixels transparent whatever the source colour, cutting the spade through both
  // cards. The restore below brings the normal operator back.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Bulb(cairo_t* cr) {
  cairo_move_to(cr, 38, 62);
  cairo_curve_to(cr, 36, 52, 24, 46, 24, 34);
  cairo_curve_to(cr, 24, 20, 35, 10, 48, 10);
  cairo_curve_to(cr, 61, 10, 72, 20, 72, 34);
  cairo_curve_to(cr, 72, 46, 60, 52, 58, 62);
  cairo_close_path(cr);
  White(cr);
  cairo_fill(cr);
  // The bars are 22, 20 and 12 wide, all centred on x 48 like the glass.
  RoundedRect(cr, 37, 66, 22, 6, 3);
  RoundedRect(cr, 38, 75, 20, 6, 3);
  RoundedRect(cr, 42, 84, 12, 5, 2.5);
  cairo_fill(cr);
  // Glint.
  cairo_arc(cr, 48, 34, 14, M_PI * 1.1, M_PI * 1.5);
  // The glint is erased rather than painted, so the background shows through it.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Without this, later drawing on the same context would erase as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void CurvedArrow(cairo_t* cr) {
  // A U-turn: back along the top, round the right side, and down to the bottom.
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 56, 32);
  // The centre (56, 53) and radius 21 make the arc start at (56, 32), where the top line ends, and
  // finish at (56, 74), the height of the bottom line.
  cairo_arc(cr, 56, 53, 21, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 30, 74);
  White(cr);
  cairo_stroke(cr);
  cairo_move_to(cr, 12, 32);
  cairo_line_to(cr, 34, 15);
  cairo_line_to(cr, 34, 49);
  cairo_close_path(cr);
  // A 4 px stroke over the filled head rounds its corners through the round join and grows it by 2
  // px all round.
  cairo_set_line_width(cr, 4);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void Cross(cairo_t* cr) {
  // Round caps add half the width at each end, so lines from 26 to 70 cover about 22 to 74 along
  // each axis at the diagonal and up to 20 to 76 at the caps.
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 26, 26);
  cairo_line_to(cr, 70, 70);
  cairo_move_to(cr, 70, 26);
  cairo_line_to(cr, 26, 70);
  White(cr);
  cairo_stroke(cr);
}

void Chevron(cairo_t* cr, bool left, double width = 12) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Mirrors the shape about x 48: left runs 60, 32, 60 and right runs 36, 64, 36.
  const double d = left ? 1 : -1;
  cairo_move_to(cr, 48 + d * 12, 20);
  cairo_line_to(cr, 48 - d * 16, 48);
  cairo_line_to(cr, 48 + d * 12, 76);
  White(cr);
  cairo_stroke(cr);
}

void Speaker(cairo_t* cr) {
  cairo_move_to(cr, 14, 38);
  cairo_line_to(cr, 30, 38);
  cairo_line_to(cr, 50, 20);
  cairo_line_to(cr, 50, 76);
  cairo_line_to(cr, 30, 58);
  cairo_line_to(cr, 14, 58);
  cairo_close_path(cr);
  White(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double r : {14.0, 26.0}) {
    cairo_new_sub_path(cr);
    // Each wave spans 0.75 rad, about 43 degrees, above and below the axis, centred just right of
    // the cone's edge at x 50.
    cairo_arc(cr, 52, 48, r, -0.75, 0.75);
    cairo_stroke(cr);
  }
}

void MusicNote(cairo_t* cr) {
  White(cr);
  for (auto [cx, cy] : {std::pair{30.0, 70.0}, {66.0, 62.0}}) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 12, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The oval is a unit circle under a scaled, tilted matrix. The path keeps its shape after the
    // restore, so it can be filled in plain icon coordinates.
    cairo_restore(cr);
    cairo_fill(cr);
  }
  // The stems end flush with the right side of the heads: the first covers x 36 to 42, and its
  // tilted head reaches about 41.7.
  cairo_rectangle(cr, 36, 20, 6, 50);
  cairo_rectangle(cr, 72, 12, 6, 50);
  cairo_fill(cr);
  // The beam joins the two stem tops, (36, 20) and (78, 12), so it must move with them.
  cairo_move_to(cr, 36, 20);
  cairo_line_to(cr, 78, 12);
  cairo_line_to(cr, 78, 24);
  cairo_line_to(cr, 36, 32);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void CalendarIcon(cairo_t* cr) {
  RoundedRect(cr, 14, 20, 68, 62, 9);
  White(cr);
  cairo_fill(cr);
  // The header line and the day cells are cut out of the white page, not drawn on it.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 14, 36, 68, 4);
  cairo_fill(cr);
  // Twelve cells at x 22, 36, 50, 64 and y 46, 57, 68; the last ends at (73, 75), inside the page
  // that ends at (82, 82).
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      cairo_rectangle(cr, 22 + c * 14, 46 + r * 11, 9, 7);
    }
  cairo_fill(cr);
  // The binding rings are painted next and would erase the page if CLEAR were still set.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (double x : {30.0, 66.0}) RoundedRect(cr, x - 4, 12, 8, 16, 4);
  White(cr);
  cairo_fill(cr);
}

void Bars(cairo_t* cr) {
  White(cr);
  // The three bars share one foot at y 80 (50 + 30, 30 + 50, 16 + 64), just above the base line at
  // 82.
  RoundedRect(cr, 16, 50, 16, 30, 3);
  RoundedRect(cr, 40, 30, 16, 50, 3);
  RoundedRect(cr, 64, 16, 16, 64, 3);
  cairo_fill(cr);
  RoundedRect(cr, 10, 82, 76, 5, 2.5);
  cairo_fill(cr);
}

void StarShape(cairo_t* cr, bool filled) {
  // Both states start from the same outline, so the empty and the filled star match in place and
  // size.
  Star(cr, 48, 51, 40, 17, 5);
  if (filled) {
    Grad(cr, Hex(0xFFE66B), Hex(0xF2A516), 10, 90, 1.0, true);
    SetColor(cr, Hex(0xB9740B));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Star(cr, 44, 44, 12, 5, 5);
    SetColor(cr, {1, 1, 1}, 0.4);
    cairo_fill(cr);
  } else {
    SetColor(cr, Hex(0x000000), 0.25);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xD7DCE2));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

void CheckIcon(cairo_t* cr) {
  cairo_arc(cr, 48, 48, 40, 0, 2 * M_PI);
  Grad(cr, Hex(0x5FD86F), Hex(0x239A3C), 8, 88, 1.0, true);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The tick is stroked in the white set for the ring; no colour is set in between.
  cairo_move_to(cr, 28, 50);
  cairo_line_to(cr, 43, 64);
  cairo_line_to(cr, 69, 34);
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void LockIcon(cairo_t* cr) {
  cairo_set_line_width(cr, 9);
  // The shackle is a half circle from (31, 40) to (65, 40) with short legs down to 46. The body
  // starts at y 44 and is painted later, so it hides the ends of the legs.
  cairo_arc(cr, 48, 40, 17, M_PI, 2 * M_PI);
  cairo_line_to(cr, 65, 46);
  cairo_move_to(cr, 31, 46);
  cairo_line_to(cr, 31, 40);
  SetColor(cr, Hex(0xC7CDD4));
  cairo_stroke(cr);
  RoundedRect(cr, 20, 44, 56, 42, 8);
  Grad(cr, Hex(0xFFD75E), Hex(0xD9951A), 44, 86, 1.0, true);
  SetColor(cr, Hex(0x8F5E0A));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_arc(cr, 48, 60, 6, 0, 2 * M_PI);
  cairo_rectangle(cr, 45, 62, 6, 12);
  SetColor(cr, Hex(0x6B4508));
  cairo_fill(cr);
}

void Gift(cairo_t* cr) {
  RoundedRect(cr, 16, 42, 64, 44, 5);
  Grad(cr, Hex(0xFF6B6B), Hex(0xD4303A), 42, 86);
  RoundedRect(cr, 12, 30, 72, 16, 4);
  Grad(cr, Hex(0xFF8080), Hex(0xE04048), 30, 46);
  cairo_rectangle(cr, 42, 30, 12, 56);
  SetColor(cr, Hex(0xFFD54A));
  cairo_fill(cr);
  cairo_set_line_width(cr, 7);
  // The loops mirror about x 48: each leaves the knot at (48, 30), swings out, and closes back to
  // it from x 30 or 66. They use the ribbon colour set above.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 48, 30);
    cairo_curve_to(cr, 48 + side * 8, 10, 48 + side * 28, 12, 48 + side * 18, 28);
    cairo_close_path(cr);
    cairo_stroke(cr);
  }
}

void CrownIcon(cairo_t* cr) {
  // The same outline as the crown badges, so a change to CrownPath alters this icon too; the
  // jewels below are placed by hand to fit it.
  CrownPath(cr, 8, 12, 80, 72);
  Grad(cr, Hex(0xFFE066), Hex(0xE09B12), 12, 84, 1.0, true);
  SetColor(cr, Hex(0x9A5E06));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (double fx : {0.3, 0.5, 0.7}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 8 + fx * 80, 12 + 0.78 * 72, 4.5, 0, 2 * M_PI);
    SetColor(cr, Hex(0xD92C3A));
    cairo_fill(cr);
  }
}

void Restart(cairo_t* cr) {
  // A nearly closed circle; the head sits on the arc's end, pointing along it.
  const double r = 27, e = M_PI * 1.28;
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The arc sweeps from -0.42 to 1.28 pi, 306 degrees, leaving a gap of 54 for the arrowhead.
  cairo_arc(cr, 48, 50, r, -M_PI * 0.42, e);
  White(cr);
  cairo_stroke(cr);
  const double px = 48 + r * std::cos(e), py = 50 + r * std::sin(e);
  // t points along the arc at its end and n points outward. The end is near (30.8, 29.2), so the
  // tip, 15 px along t, lands near (42.4, 19.6), and the base lies 3 px back and 14 px to either
  // side.
  const double tx = -std::sin(e), ty = std::cos(e), nx = std::cos(e), ny = std::sin(e);
  cairo_move_to(cr, px + tx * 15, py + ty * 15);
  cairo_line_to(cr, px - tx * 3 + nx * 14, py - ty * 3 + ny * 14);
  cairo_line_to(cr, px - tx * 3 - nx * 14, py - ty * 3 - ny * 14);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void Mail(cairo_t* cr) {
  RoundedRect(cr, 12, 24, 72, 50, 7);
  White(cr);
  cairo_fill(cr);
  cairo_move_to(cr, 16, 30);
  cairo_line_to(cr, 48, 54);
  cairo_line_to(cr, 80, 30);
  // The flap is a V cut out of the envelope, so it shows on any background.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Globe(cairo_t* cr) {
  White(cr);
  cairo_set_line_width(cr, 6);
  cairo_arc(cr, 48, 48, 34, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 48, 48);
  cairo_scale(cr, 14, 34);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restored before the stroke because the pen is shaped by the current matrix; under the 14 x 34
  // scale the line would come out huge and uneven.
  cairo_restore(cr);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, 14, 48);
  cairo_line_to(cr, 82, 48);
  // These lines lie 17 px above and below the centre, where the circle is about 29.4 px wide to
  // each side; ending 28 px out tucks them under the ring's stroke.
  cairo_move_to(cr, 20, 31);
  cairo_line_to(cr, 76, 31);
  cairo_move_to(cr, 20, 65);
  cairo_line_to(cr, 76, 65);
  cairo_stroke(cr);
}

void Play(cairo_t* cr) {
  cairo_move_to(cr, 32, 18);
  cairo_line_to(cr, 78, 48);
  cairo_line_to(cr, 32, 78);
  cairo_close_path(cr);
  White(cr);
  // The stroke rounds the corners and adds 4 px around the triangle, so the left edge sits at x
  // 28.
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void PlusMinus(cairo_t* cr, bool plus) {
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 22, 48);
  cairo_line_to(cr, 74, 48);
  // Both signs share the horizontal bar, so plus and minus line up when shown side by side.
  if (plus) {
    cairo_move_to(cr, 48, 22);
    cairo_line_to(cr, 48, 74);
  }
  White(cr);
  cairo_stroke(cr);
}

void UpDown(cairo_t* cr, bool up) {
  cairo_save(cr);
  cairo_translate(cr, 48, 48);
  // Turns the left chevron about the icon's centre. With y down, a positive angle is clockwise, so
  // a quarter turn makes left point up.
  cairo_rotate(cr, up ? M_PI / 2 : -M_PI / 2);
  cairo_translate(cr, -48, -48);
  Chevron(cr, true, 11);
  cairo_restore(cr);
}

void Info(cairo_t* cr) {
  White(cr);
  cairo_arc(cr, 48, 48, 38, 0, 2 * M_PI);
  cairo_fill(cr);
  // The dot and the bar are holes in the disc, with 6 px between them (34 to 40).
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, 48, 28, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  RoundedRect(cr, 42, 40, 12, 34, 5);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void AddIcons(Atlas& atlas) {
  // f is a plain function pointer, so the lambdas below cannot capture; a direction or state has
  // to be written inside each one.
  auto icon = [&](const std::string& name, void (*f)(cairo_t*)) { AddShadowed(atlas, name, kIcon, kIcon, f); };
  icon("Icon-Options", Gear);
  icon("Icon-Rank", Trophy);
  icon("Icon-Game", Cards);
  icon("Icon-Hint", Bulb);
  icon("Icon-Undo", CurvedArrow);
  icon("Icon-Close", Cross);
  icon("Icon-Back", [](cairo_t* cr) { Chevron(cr, true); });
  icon("Icon-Sound", Speaker);
  icon("Icon-Music", MusicNote);
  icon("Icon-Calendar", CalendarIcon);
  icon("Icon-Stats", Bars);
  icon("Icon-Crown", CrownIcon);
  icon("Icon-Star", [](cairo_t* cr) { StarShape(cr, true); });
  icon("Icon-StarEmpty", [](cairo_t* cr) { StarShape(cr, false); });
  icon("Icon-Check", CheckIcon);
  icon("Icon-Lock", LockIcon);
  // The same chevron as Icon-Back, drawn with an 11 px line instead of the default 12.
  icon("Icon-Arrow-Left", [](cairo_t* cr) { Chevron(cr, true, 11); });
  icon("Icon-Arrow-Right", [](cairo_t* cr) { Chevron(cr, false, 11); });
  icon("Icon-Promo", Gift);
  icon("Icon-Restart", Restart);
  icon("Icon-Mail", Mail);
  icon("Icon-Language", Globe);
  icon("Icon-Play", Play);
  icon("Icon-Plus", [](cairo_t* cr) { PlusMinus(cr, true); });
  icon("Icon-Minus", [](cairo_t* cr) { PlusMinus(cr, false); });
  icon("Icon-Arrow-Up", [](cairo_t* cr) { UpDown(cr, true); });
  icon("Icon-Arrow-Down", [](cairo_t* cr) { UpDown(cr, false); });
  icon("Icon-Info", Info);
}

}  // namespace fc::art
