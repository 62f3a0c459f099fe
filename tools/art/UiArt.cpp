// Interface sprites: 9-slice panels and buttons, bar icons, toggles, progress bars, crowns, ribbons, language badges.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/Art.h"
#include "tools/art/Suits.h"

namespace fc::art {

namespace {

using Border = std::array<int, 4>;

void Grad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0, bool preserve = false) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0, top, alpha);
  AddStop(g, 1, bottom, alpha);
  cairo_set_source(cr, g);
  if (preserve) cairo_fill_preserve(cr); else cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Draws `draw` (white shapes) over its own soft shadow so icons read on light and dark grounds.
void AddShadowed(Atlas& atlas, const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw,
                 double shadow = 0.45) {
  Surface art = Paint(w, h, draw);
  Surface sh = Paint(w, h, [&](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0, 0, 0, shadow);
    cairo_mask_surface(cr, art.get(), 0, 2.5);
  });
  Blur(sh.get(), 3);
  Surface out = Paint(w, h, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, sh.get(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, art.get(), 0, 0);
    cairo_paint(cr);
  });
  atlas.Add(name, out.get());
}

void White(cairo_t* cr) { cairo_set_source_rgb(cr, 1, 1, 1); }

// ---- Panels and buttons ----

void AddPanels(Atlas& atlas) {
  const int S = 112, m = 8;
  auto panel = [&](const std::string& name, Rgb top, Rgb bottom, double alpha, Rgb rim, double rimAlpha) {
    Surface sh = Paint(S, S, [&](cairo_t* cr) {
      RoundedRect(cr, m, m + 3, S - 2 * m, S - 2 * m, 26);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
      cairo_fill(cr);
    });
    Blur(sh.get(), 4);
    Surface s = Paint(S, S, [&](cairo_t* cr) {
      cairo_set_source_surface(cr, sh.get(), 0, 0);
      cairo_paint(cr);
      RoundedRect(cr, m, m, S - 2 * m, S - 2 * m, 26);
      Grad(cr, top, bottom, m, S - m, alpha, true);
      SetColor(cr, rim, rimAlpha);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      RoundedRect(cr, m + 3, m + 3, S - 2 * m - 6, S - 2 * m - 6, 23);
      SetColor(cr, {1, 1, 1}, 0.35 * rimAlpha);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    });
    atlas.Add(name, s.get(), Border{44, 44, 44, 44});
  };
  panel("UI-Panel", Hex(0xFFFDF8), Hex(0xEDE6D8), 1.0, Hex(0xCFC3AE), 1.0);
  panel("UI-Panel-Dark", Hex(0x2A3444), Hex(0x171D27), 0.94, Hex(0x6B7A92), 0.8);

  auto button = [&](const std::string& name, Rgb base) {
    const int w = 128, h = 104;
    atlas.Add(name, w, h, [&](cairo_t* cr) {
      // Lip under the face gives the button its press depth.
      RoundedRect(cr, 4, 10, w - 8, h - 14, 28);
      SetColor(cr, Darker(base, 0.45));
      cairo_fill(cr);
      RoundedRect(cr, 4, 4, w - 8, h - 16, 28);
      Grad(cr, Lighter(base, 0.28), Darker(base, 0.08), 4, h - 12);
      // Gloss on the upper half.
      RoundedRect(cr, 12, 9, w - 24, (h - 16) * 0.42, 20);
      Grad(cr, {1, 1, 1}, {1, 1, 1}, 9, 9 + (h - 16) * 0.42, 0.28);
      RoundedRect(cr, 4.75, 4.75, w - 9.5, h - 17.5, 27);
      SetColor(cr, Darker(base, 0.3), 0.8);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }, Border{40, 36, 40, 44});
  };
  button("UI-Btn-Green", Hex(0x3DB358));
  button("UI-Btn-Blue", Hex(0x2F86E0));
  button("UI-Btn-Red", Hex(0xE04848));
  button("UI-Btn-Gray", Hex(0x9AA1AB));

  atlas.Add("UI-TopBar", 64, 96, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 64, 96);
    Grad(cr, Hex(0x0B1A12), Hex(0x0B1A12), 0, 96, 0.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 96);
    AddStop(g, 0, Hex(0x000000), 0.62);
    AddStop(g, 1, Hex(0x000000), 0.30);
    cairo_rectangle(cr, 0, 0, 64, 96);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, 94, 64, 2);
    SetColor(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
  }, Border{4, 4, 4, 6});
  atlas.Add("UI-BottomBar", 64, 128, [](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 128);
    AddStop(g, 0, Hex(0x0E141C), 0.82);
    AddStop(g, 1, Hex(0x05080C), 0.94);
    cairo_rectangle(cr, 0, 0, 64, 128);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, 0, 64, 2);
    SetColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
  }, Border{4, 6, 4, 4});
  atlas.Add("UI-Shade", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_paint(cr);
  }, Border{2, 2, 2, 2});

  atlas.Add("UI-Progress-BG", 64, 36, [](cairo_t* cr) {
    RoundedRect(cr, 1, 1, 62, 34, 17);
    Grad(cr, Hex(0x1A1F26), Hex(0x343B46), 1, 35, 0.85, true);
    SetColor(cr, {1, 1, 1}, 0.25);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }, Border{17, 17, 17, 17});
  atlas.Add("UI-Progress-Fill", 64, 36, [](cairo_t* cr) {
    RoundedRect(cr, 3, 3, 58, 30, 15);
    Grad(cr, Hex(0x9BEA6A), Hex(0x2F9E3A), 3, 33);
    RoundedRect(cr, 8, 5, 48, 10, 5);
    SetColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
  }, Border{17, 17, 17, 17});

  auto toggle = [&](const std::string& name, bool on) {
    atlas.Add(name, 120, 68, [on](cairo_t* cr) {
      RoundedRect(cr, 2, 4, 116, 60, 30);
      if (on) Grad(cr, Hex(0x4CD26A), Hex(0x2A9E45), 4, 64, 1.0, true);
      else Grad(cr, Hex(0xB9BFC7), Hex(0x8C939C), 4, 64, 1.0, true);
      SetColor(cr, {0, 0, 0}, 0.25);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      const double kx = on ? 88 : 32;
      cairo_arc(cr, kx, 36, 25, 0, 2 * M_PI);
      SetColor(cr, {0, 0, 0}, 0.2);
      cairo_fill(cr);
      cairo_arc(cr, kx, 34, 24, 0, 2 * M_PI);
      Grad(cr, Hex(0xFFFFFF), Hex(0xE3E6EA), 10, 58, 1.0, true);
      SetColor(cr, {0, 0, 0}, 0.15);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    });
  };
  toggle("UI-Toggle-On", true);
  toggle("UI-Toggle-Off", false);

  // Win-screen ribbon: the middle stretches, the folded tails keep their shape.
  atlas.Add("UI-Ribbon", 480, 132, [](cairo_t* cr) {
    const Rgb red = Hex(0xD63A3A);
    for (double side : {-1.0, 1.0}) {
      const double x0 = side < 0 ? 0 : 480;
      cairo_move_to(cr, x0, 40);
      cairo_line_to(cr, x0 - side * 78, 40);
      cairo_line_to(cr, x0 - side * 78, 120);
      cairo_line_to(cr, x0, 120);
      cairo_line_to(cr, x0 - side * 24, 80);
      cairo_close_path(cr);
      Grad(cr, Darker(red, 0.15), Darker(red, 0.35), 40, 120);
      // Fold shadow.
      cairo_move_to(cr, x0 - side * 60, 104);
      cairo_line_to(cr, x0 - side * 78, 120);
      cairo_line_to(cr, x0 - side * 78, 104);
      cairo_close_path(cr);
      SetColor(cr, Darker(red, 0.6));
      cairo_fill(cr);
    }
    cairo_rectangle(cr, 60, 12, 360, 92);
    Grad(cr, Lighter(red, 0.15), Darker(red, 0.1), 12, 104);
    cairo_rectangle(cr, 60, 18, 360, 3);
    SetColor(cr, Hex(0xFFE08A), 0.85);
    cairo_fill(cr);
    cairo_rectangle(cr, 60, 95, 360, 3);
    cairo_fill(cr);
  }, Border{100, 40, 100, 40});

  // New-record seal: a gold rosette (the caption is a label on top).
  atlas.Add("UI-NewRecord", 168, 168, [](cairo_t* cr) {
    const double c = 84;
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, c + side * 10, c + 20);
      cairo_line_to(cr, c + side * 44, c + 80);
      cairo_line_to(cr, c + side * 28, c + 74);
      cairo_line_to(cr, c + side * 20, c + 84);
      cairo_line_to(cr, c - side * 6, c + 28);
      cairo_close_path(cr);
      SetColor(cr, side < 0 ? Hex(0xD63A3A) : Hex(0xB82C2C));
      cairo_fill(cr);
    }
    Star(cr, c, c - 4, 66, 56, 18);
    Grad(cr, Hex(0xFFE27A), Hex(0xE0A21C), 18, 146);
    cairo_arc(cr, c, c - 4, 48, 0, 2 * M_PI);
    Grad(cr, Hex(0xFFD44D), Hex(0xF0A81C), 36, 132, 1.0, true);
    SetColor(cr, Hex(0xA86E0A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, c, c - 4, 41, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFF2C0), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Star(cr, c, c - 4, 24, 10, 5);
    SetColor(cr, Hex(0xFFFFFF), 0.95);
    cairo_fill(cr);
  });
}

// ---- Crowns ----

void CrownPath(cairo_t* cr, double x, double y, double w, double h) {
  // Base band plus three points; coordinates relative to a w x h box.
  auto P = [&](double fx, double fy) { return std::pair{x + fx * w, y + fy * h}; };
  auto [ax, ay] = P(0.1, 0.86);
  cairo_move_to(cr, ax, ay);
  for (auto [fx, fy] : {std::pair{0.04, 0.3}, {0.3, 0.55}, {0.5, 0.12}, {0.7, 0.55}, {0.96, 0.3}, {0.9, 0.86}}) {
    auto [px, py] = P(fx, fy);
    cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void AddCrown(Atlas& atlas, const std::string& name, Rgb light, Rgb dark, Rgb edge, Rgb jewel, bool empty, int w = 120,
              int h = 100) {
  atlas.Add(name, w, h, [=](cairo_t* cr) {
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
      cairo_arc(cr, x + fx * cw, y + (fx == 0.5 ? 0.1 : 0.28) * ch, 6, 0, 2 * M_PI);
      Grad(cr, Lighter(light, 0.4), light, y, y + 0.3 * ch, 1.0, true);
      SetColor(cr, edge);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    }
    for (double fx : {0.3, 0.5, 0.7}) {
      cairo_new_sub_path(cr);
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

void AddCrowns(Atlas& atlas) {
  AddCrown(atlas, "Crown-Gold", Hex(0xFFE066), Hex(0xE09B12), Hex(0x9A5E06), Hex(0xD92C3A), false);
  AddCrown(atlas, "Crown-Silver", Hex(0xF4F6F8), Hex(0xA7B0BA), Hex(0x5E6773), Hex(0x2F7DDB), false);
  AddCrown(atlas, "Crown-Platinum", Hex(0xEAFBFF), Hex(0x8FD3EA), Hex(0x3C7E96), Hex(0xB455E0), false);
  AddCrown(atlas, "Crown-Empty", {}, {}, {}, {}, true);
}

// ---- Icons (96 x 96, white on their own shadow) ----

constexpr int kIcon = 96;

void Gear(cairo_t* cr) {
  const double c = 48;
  const int teeth = 8;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
    const double r = i % 2 ? 26 : 35;
    cairo_arc(cr, c, c, r, a0 + (i % 2 ? 0.0 : 0.06), a1 - (i % 2 ? 0.0 : 0.06));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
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
    if (side < 0) cairo_arc_negative(cr, 26, 30, 11, M_PI * 1.5, M_PI * 0.5);
    else cairo_arc(cr, 70, 30, 11, M_PI * 1.5, M_PI * 0.5);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 43, 58, 10, 14);
  RoundedRect(cr, 30, 72, 36, 10, 3);
  cairo_fill(cr);
}

void Cards(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 40, 52);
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
  SuitPath(cr, Suit::Spades, -10, -12, 20, 20);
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
  RoundedRect(cr, 37, 66, 22, 6, 3);
  RoundedRect(cr, 38, 75, 20, 6, 3);
  RoundedRect(cr, 42, 84, 12, 5, 2.5);
  cairo_fill(cr);
  // Glint.
  cairo_arc(cr, 48, 34, 14, M_PI * 1.1, M_PI * 1.5);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void CurvedArrow(cairo_t* cr) {
  // A U-turn: back along the top, round the right side, and down to the bottom.
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 56, 32);
  cairo_arc(cr, 56, 53, 21, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 30, 74);
  White(cr);
  cairo_stroke(cr);
  cairo_move_to(cr, 12, 32);
  cairo_line_to(cr, 34, 15);
  cairo_line_to(cr, 34, 49);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 4);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void Cross(cairo_t* cr) {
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
    cairo_restore(cr);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 36, 20, 6, 50);
  cairo_rectangle(cr, 72, 12, 6, 50);
  cairo_fill(cr);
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
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 14, 36, 68, 4);
  cairo_fill(cr);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      cairo_rectangle(cr, 22 + c * 14, 46 + r * 11, 9, 7);
    }
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (double x : {30.0, 66.0}) RoundedRect(cr, x - 4, 12, 8, 16, 4);
  White(cr);
  cairo_fill(cr);
}

void Bars(cairo_t* cr) {
  White(cr);
  RoundedRect(cr, 16, 50, 16, 30, 3);
  RoundedRect(cr, 40, 30, 16, 50, 3);
  RoundedRect(cr, 64, 16, 16, 64, 3);
  cairo_fill(cr);
  RoundedRect(cr, 10, 82, 76, 5, 2.5);
  cairo_fill(cr);
}

void StarShape(cairo_t* cr, bool filled) {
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
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 48, 30);
    cairo_curve_to(cr, 48 + side * 8, 10, 48 + side * 28, 12, 48 + side * 18, 28);
    cairo_close_path(cr);
    cairo_stroke(cr);
  }
}

void CrownIcon(cairo_t* cr) {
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
  cairo_arc(cr, 48, 50, r, -M_PI * 0.42, e);
  White(cr);
  cairo_stroke(cr);
  const double px = 48 + r * std::cos(e), py = 50 + r * std::sin(e);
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
  cairo_restore(cr);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, 14, 48);
  cairo_line_to(cr, 82, 48);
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
  cairo_rotate(cr, up ? M_PI / 2 : -M_PI / 2);
  cairo_translate(cr, -48, -48);
  Chevron(cr, true, 11);
  cairo_restore(cr);
}

void Info(cairo_t* cr) {
  White(cr);
  cairo_arc(cr, 48, 48, 38, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, 48, 28, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  RoundedRect(cr, 42, 40, 12, 34, 5);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void AddIcons(Atlas& atlas) {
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

// Markers and cells the screens build lists, calendars and highlights from.
void AddMarkers(Atlas& atlas) {
  atlas.Add("UI-Badge-Dot", 40, 40, [](cairo_t* cr) {
    cairo_arc(cr, 20, 21, 17, 0, 2 * M_PI);
    SetColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, 20, 20, 17, 0, 2 * M_PI);
    Grad(cr, Hex(0xFF6A5C), Hex(0xD92A2A), 3, 37, 1.0, true);
    SetColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 17.5, 9, 5, 14, 2.5);
    cairo_fill(cr);
    cairo_arc(cr, 20, 28.5, 3, 0, 2 * M_PI);
    cairo_fill(cr);
  });
  atlas.Add("Icon-New", 72, 72, [](cairo_t* cr) {
    Star(cr, 36, 36, 34, 27, 14);
    Grad(cr, Hex(0xFF6A5C), Hex(0xD92A2A), 2, 70, 1.0, true);
    SetColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Star(cr, 36, 37, 15, 6.5, 5);
    cairo_fill(cr);
  });
  atlas.Add("UI-SelectFrame", 96, 96, [](cairo_t* cr) {
    RoundedRect(cr, 5, 5, 86, 86, 18);
    SetColor(cr, Hex(0xFFC93C), 0.35);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    RoundedRect(cr, 5, 5, 86, 86, 18);
    SetColor(cr, Hex(0xFFD54A));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
  }, Border{30, 30, 30, 30});
  atlas.Add("UI-Cell", 64, 64, [](cairo_t* cr) {
    RoundedRect(cr, 2, 2, 60, 60, 12);
    SetColor(cr, Hex(0xFFFFFF), 0.92);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xD8D0C0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }, Border{20, 20, 20, 20});
  atlas.Add("UI-Cell-Selected", 64, 64, [](cairo_t* cr) {
    RoundedRect(cr, 2, 2, 60, 60, 12);
    Grad(cr, Hex(0x5AA8F5), Hex(0x2F78D6), 2, 62, 1.0, true);
    SetColor(cr, Hex(0x1E5AA8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }, Border{20, 20, 20, 20});
  atlas.Add("UI-Row", 64, 48, [](cairo_t* cr) {
    RoundedRect(cr, 1, 1, 62, 46, 10);
    SetColor(cr, Hex(0x000000), 0.06);
    cairo_fill(cr);
  }, Border{16, 16, 16, 16});
  atlas.Add("UI-Divider", 32, 4, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 1, 32, 2);
    SetColor(cr, Hex(0x000000), 0.14);
    cairo_fill(cr);
  }, Border{2, 1, 2, 1});
  atlas.Add("UI-Glow", 128, 128, [](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 0, 64, 64, 64);
    AddStop(g, 0, Hex(0xFFF6C8), 0.9);
    AddStop(g, 0.4, Hex(0xFFE07A), 0.45);
    AddStop(g, 1, Hex(0xFFD040), 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  });
  atlas.Add("UI-Circle", 64, 64, [](cairo_t* cr) {
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    White(cr);
    cairo_fill(cr);
  });
}

// ---- Language badges ----

struct Language {
  const char* name;   // as the text table names the language
  const char* label;  // short label on the badge
  std::uint32_t colour;
};

const Language kLanguages[] = {
    {"English", "EN", 0x2F6FD6},   {"ChineseSimplified", "简", 0xD93A32}, {"ChineseTraditional", "繁", 0xC2493A},
    {"Chinese", "中", 0xD93A32},    {"Japanese", "日", 0xE24C5B},          {"Korean", "KO", 0x2C5BB8},
    {"German", "DE", 0x3A3A3A},    {"French", "FR", 0x2E55B5},            {"Spanish", "ES", 0xE0A100},
    {"Russian", "RU", 0x3F6FC9},   {"Portuguese", "PT", 0x1E8F4E},        {"Italian", "IT", 0x2E9E55},
    {"Dutch", "NL", 0xE8742A},     {"Turkish", "TR", 0xD9303A},           {"Polish", "PL", 0xC93A4C},
    {"Thai", "TH", 0x3A4FA8},      {"Indonesian", "ID", 0xCC3333},        {"Vietnamese", "VI", 0xD83C2C},
    {"Arabic", "AR", 0x1E7D4A},
};

bool IsAscii(const char* s) {
  for (; *s; ++s)
    if (static_cast<unsigned char>(*s) >= 0x80) return false;
  return true;
}

void AddFlags(Atlas& atlas) {
  for (const Language& l : kLanguages) {
    atlas.Add(std::string("Flag_") + l.name, 96, 96, [&](cairo_t* cr) {
      const Rgb c = Hex(l.colour);
      cairo_arc(cr, 48, 49, 44, 0, 2 * M_PI);
      SetColor(cr, {0, 0, 0}, 0.25);
      cairo_fill(cr);
      cairo_arc(cr, 48, 47, 44, 0, 2 * M_PI);
      SetColor(cr, {1, 1, 1});
      cairo_fill(cr);
      cairo_arc(cr, 48, 47, 39, 0, 2 * M_PI);
      Grad(cr, Lighter(c, 0.2), Darker(c, 0.15), 8, 86);
      // Gloss.
      cairo_save(cr);
      cairo_arc(cr, 48, 47, 39, 0, 2 * M_PI);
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

}  // namespace

void AddInterface(Atlas& atlas) {
  AddPanels(atlas);
  AddCrowns(atlas);
  AddIcons(atlas);
  AddMarkers(atlas);
  AddFlags(atlas);
}

}  // namespace fc::art
