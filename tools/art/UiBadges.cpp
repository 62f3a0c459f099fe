// Interface badges: the gold, silver, platinum and empty crowns, and the language badges.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/art/UiArt.h"

namespace fc::art {

// ---- Crowns ----

void CrownPath(cairo_t* cr, double x, double y, double w, double h) {
  // Base band plus three points; coordinates relative to a w x h box.
  auto P = [&](double fx, double fy) { return std::pair{x + fx * w, y + fy * h}; };
  // The path starts at the left end of the base, so closing it draws the base line. In the 108 x
  // 88 box of a default badge at (6, 6), this corner is (16.8, 81.68).
  auto [ax, ay] = P(0.1, 0.86);
  cairo_move_to(cr, ax, ay);
  // Tips and valleys from left to right: outer tips at 0.3 of the height, the middle one higher at
  // 0.12, valleys at 0.55.
  for (auto [fx, fy] : {std::pair{0.04, 0.3}, {0.3, 0.55}, {0.5, 0.12}, {0.7, 0.55}, {0.96, 0.3}, {0.9, 0.86}}) {
    auto [px, py] = P(fx, fy);
    cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

namespace {

// Paints one crown in layers: body, band, balls on the tips, jewels, shine. With empty set it
// stops after a faint body and outline and reads none of the colours, which is why Crown-Empty can
// pass blank ones.
void AddCrown(Atlas& atlas, const std::string& name, Rgb light, Rgb dark, Rgb edge, Rgb jewel, bool empty, int w = 120,
              int h = 100) {
  atlas.Add(name, w, h, [=](cairo_t* cr) {
    // The 6 px margin holds what sticks out of the path: the left ball is centred at x 10.32 with
    // radius 6, so it reaches 4.32, or about 3.5 with its stroke.
    const double x = 6, y = 6, cw = w - 12, ch = h - 12;
    CrownPath(cr, x, y, cw, ch);
    if (empty) {
      SetColor(cr, {1, 1, 1}, 0.18);
      cairo_fill_preserve(cr);
      SetColor(cr, Hex(0xFFFFFF), 0.55);
      cairo_set_line_width(cr, 3.5);
      cairo_stroke(cr);
      return;
    }
    // The path is kept so that the edge stroke follows the body just filled.
    Grad(cr, light, dark, y, y + ch, 1.0, true);
    SetColor(cr, edge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, x + cw * 0.08, y + ch * 0.74, cw * 0.84, ch * 0.2, 4);
    Grad(cr, Lighter(dark, 0.1), Darker(dark, 0.2), y + ch * 0.74, y + ch * 0.94, 1.0, true);
    SetColor(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double fx : {0.04, 0.5, 0.96}) {
      cairo_new_sub_path(cr);
      // The balls sit 0.02 of the height above the tips CrownPath draws at 0.12 and 0.3, so a
      // change to the tips there must be carried over here.
      cairo_arc(cr, x + fx * cw, y + (fx == 0.5 ? 0.1 : 0.28) * ch, 6, 0, 2 * M_PI);
      Grad(cr, Lighter(light, 0.4), light, y, y + 0.3 * ch, 1.0, true);
      SetColor(cr, edge);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    }
    for (double fx : {0.3, 0.5, 0.7}) {
      cairo_new_sub_path(cr);
      // 0.84 is the middle of the band, which spans 0.74 to 0.94 of the height.
      cairo_arc(cr, x + fx * cw, y + 0.84 * ch, fx == 0.5 ? 5.5 : 4, 0, 2 * M_PI);
      SetColor(cr, jewel);
      cairo_fill(cr);
    }
    // Shine.
    cairo_move_to(cr, x + 0.2 * cw, y + 0.66 * ch);
    cairo_line_to(cr, x + 0.12 * cw, y + 0.4 * ch);
    SetColor(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
}

}  // namespace

void AddCrowns(Atlas& atlas) {
  AddCrown(atlas, "Crown-Gold", Hex(0xFFE066), Hex(0xE09B12), Hex(0x9A5E06), Hex(0xD92C3A), false);
  AddCrown(atlas, "Crown-Silver", Hex(0xF4F6F8), Hex(0xA7B0BA), Hex(0x5E6773), Hex(0x2F7DDB), false);
  AddCrown(atlas, "Crown-Platinum", Hex(0xEAFBFF), Hex(0x8FD3EA), Hex(0x3C7E96), Hex(0xB455E0), false);
  AddCrown(atlas, "Crown-Empty", {}, {}, {}, {}, true);
}

namespace {

// ---- Language badges ----

struct Language {
  const char* name;   // as the text table names the language
  const char* label;  // short label on the badge
  std::uint32_t colour;
};

// AddFlags makes one badge for each row: the name becomes the sprite name after "Flag_", and the
// bytes of the label choose the font.
const Language kLanguages[] = {
    {"English", "EN", 0x2F6FD6},   {"ChineseSimplified", "简", 0xD93A32}, {"ChineseTraditional", "繁", 0xC2493A},
    {"Chinese", "中", 0xD93A32},    {"Japanese", "日", 0xE24C5B},          {"Korean", "KO", 0x2C5BB8},
    {"German", "DE", 0x3A3A3A},    {"French", "FR", 0x2E55B5},            {"Spanish", "ES", 0xE0A100},
    {"Russian", "RU", 0x3F6FC9},   {"Portuguese", "PT", 0x1E8F4E},        {"Italian", "IT", 0x2E9E55},
    {"Dutch", "NL", 0xE8742A},     {"Turkish", "TR", 0xD9303A},           {"Polish", "PL", 0xC93A4C},
    {"Thai", "TH", 0x3A4FA8},      {"Indonesian", "ID", 0xCC3333},        {"Vietnamese", "VI", 0xD83C2C},
    {"Arabic", "AR", 0x1E7D4A},
};

// Characters outside ASCII have UTF-8 bytes of 0x80 and up, so one such byte settles it. The cast
// matters where char is signed, as those bytes would then be negative and pass. An empty string
// counts as ASCII.
bool IsAscii(const char* s) {
  for (; *s; ++s)
    if (static_cast<unsigned char>(*s) >= 0x80) return false;
  return true;
}

}  // namespace

void AddFlags(Atlas& atlas) {
  for (const Language& l : kLanguages) {
    atlas.Add(std::string("Flag_") + l.name, 96, 96, [&](cairo_t* cr) {
      const Rgb c = Hex(l.colour);
      // Three stacked discs: the shadow sits 2 px lower than the white one and shows as a
      // crescent, and the colour disc of radius 39 leaves a 5 px white ring inside radius 44.
      cairo_arc(cr, 48, 49, 44, 0, 2 * M_PI);
      SetColor(cr, {0, 0, 0}, 0.25);
      cairo_fill(cr);
      cairo_arc(cr, 48, 47, 44, 0, 2 * M_PI);
      SetColor(cr, {1, 1, 1});
      cairo_fill(cr);
      cairo_arc(cr, 48, 47, 39, 0, 2 * M_PI);
      // 8 and 86 are the top and bottom of this disc, 47 - 39 and 47 + 39.
      Grad(cr, Lighter(c, 0.2), Darker(c, 0.15), 8, 86);
      // Gloss.
      cairo_save(cr);
      cairo_arc(cr, 48, 47, 39, 0, 2 * M_PI);
      // The gloss ellipse spans x 8 to 88 and y -2 to 46, beyond the colour disc, so the clip
      // keeps it off the white ring. The outer restore lifts the clip before the label is drawn.
      cairo_clip(cr);
      cairo_save(cr);
      cairo_translate(cr, 48, 22);
      cairo_scale(cr, 40, 24);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetColor(cr, {1, 1, 1}, 0.16);
      cairo_fill(cr);
      cairo_restore(cr);
      TextStyle t;
      // The label alone decides the style: ASCII gets a bold font with slightly tighter letters,
      // other scripts a different font, not bold, at a larger height fraction.
      const bool latin = IsAscii(l.label);
      t.family = latin ? "DejaVu Sans" : "Droid Sans Fallback";
      t.bold = latin;
      t.heightFrac = latin ? 0.42 : 0.56;
      t.maxWidthFrac = 0.8;
      t.refText = latin ? "E" : l.label;
      t.tracking = latin ? -0.02 : 0;
      FitTextPath(cr, l.label, 8, 8, 80, 78, t);
      SetColor(cr, {1, 1, 1});
      cairo_fill(cr);
    });
  }
}

}  // namespace fc::art
