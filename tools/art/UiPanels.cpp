// Interface sprites that frame and fill the screens: panels, buttons, bars, toggles, markers.
#include <cmath>
#include <string>

#include "tools/art/UiArt.h"

namespace fc::art {

namespace {

// The light and the dark 9-slice panel, on a soft shadow.
void AddPanelBoxes(Atlas& atlas) {
  // The body is inset by m = 8, so it spans 8 to 104 and leaves room around it for the shadow.
  // Each corner ends at 8 + 26 = 34, inside the 44 border, so the stretched middle holds only
  // straight edges.
  const int S = 112, m = 8;
  auto panel = [&](const std::string& name, Rgb top, Rgb bottom, double alpha, Rgb rim, double rimAlpha) {
    // The shadow gets a surface of its own because the blur works on a whole surface; blurred
    // together with the panel, it would soften the rim too.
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
      // The trailing true keeps the path after the fill, and the rim stroke below reuses it.
      Grad(cr, top, bottom, m, S - m, alpha, true);
      SetColor(cr, rim, rimAlpha);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      // The inner line sits 3 px inside the body, with the radius also cut by 3 (26 to 23), so
      // both corners share a centre.
      RoundedRect(cr, m + 3, m + 3, S - 2 * m - 6, S - 2 * m - 6, 23);
      // The highlight fades with the rim: 0.35 on the light panel, 0.35 * 0.8 = 0.28 on the dark
      // one.
      SetColor(cr, {1, 1, 1}, 0.35 * rimAlpha);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    });
    atlas.Add(name, s.get(), Border{44, 44, 44, 44});
  };
  panel("UI-Panel", Hex(0xFFFDF8), Hex(0xEDE6D8), 1.0, Hex(0xCFC3AE), 1.0);
  panel("UI-Panel-Dark", Hex(0x2A3444), Hex(0x171D27), 0.94, Hex(0x6B7A92), 0.8);
}

// Every button is the same stack of lip, face, gloss and outline. All shades but the white gloss
// derive from the one base colour, so a new button needs only a name and a base.
void AddButtons(Atlas& atlas) {
  auto button = [&](const std::string& name, Rgb base) {
    const int w = 128, h = 104;
    atlas.Add(name, w, h, [&](cairo_t* cr) {
      // Lip under the face gives the button its press depth.
      RoundedRect(cr, 4, 10, w - 8, h - 14, 28);
      SetColor(cr, Darker(base, 0.45));
      cairo_fill(cr);
      // The face ends at y 92 and the lip at y 100, which leaves 8 px of the darker lip showing
      // below.
      RoundedRect(cr, 4, 4, w - 8, h - 16, 28);
      Grad(cr, Lighter(base, 0.28), Darker(base, 0.08), 4, h - 12);
      // Gloss on the upper half.
      RoundedRect(cr, 12, 9, w - 24, (h - 16) * 0.42, 20);
      // Both stops are the same white, so this is an even film. It is (104 - 16) * 0.42 = about 37
      // px high and ends near y 46, just above the middle of the face.
      Grad(cr, {1, 1, 1}, {1, 1, 1}, 9, 9 + (h - 16) * 0.42, 0.28);
      // A 1.5 px stroke reaches 0.75 px to each side of its path, so starting at 4.75 puts its
      // outer edge exactly on the face edge at 4.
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
}

// The top and bottom bars, and the plain dimming shade.
void AddBars(Atlas& atlas) {
  atlas.Add("UI-TopBar", 64, 96, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 64, 96);
    Grad(cr, Hex(0x0B1A12), Hex(0x0B1A12), 0, 96, 0.0);
    // The two stops need different alphas, while Grad takes one alpha for both, so the gradient is
    // built by hand.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 96);
    AddStop(g, 0, Hex(0x000000), 0.62);
    AddStop(g, 1, Hex(0x000000), 0.30);
    cairo_rectangle(cr, 0, 0, 64, 96);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to its source, so this drops only the one held here.
    cairo_pattern_destroy(g);
    // The light edge fills rows 94 to 96, within the 6 px the border keeps, so it stays thin when
    // the bar is stretched.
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
    // Here the light edge is on top, so this border has its 6 on that side.
    cairo_rectangle(cr, 0, 0, 64, 2);
    SetColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
  }, Border{4, 6, 4, 4});
  // One flat colour survives any stretching, so 8 px is enough.
  atlas.Add("UI-Shade", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_paint(cr);
  }, Border{2, 2, 2, 2});
}

// Groove and fill share one size and border, so they line up when laid in the same rectangle. The
// fill spans 3 to 33 inside the groove's 1 to 35, leaving 2 px of groove around it.
void AddProgressBars(Atlas& atlas) {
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
}

void AddToggles(Atlas& atlas) {
  // Both states use the same canvas and track, so swapping the sprites moves only the knob and
  // changes the track colour.
  auto toggle = [&](const std::string& name, bool on) {
    atlas.Add(name, 120, 68, [on](cairo_t* cr) {
      RoundedRect(cr, 2, 4, 116, 60, 30);
      if (on) Grad(cr, Hex(0x4CD26A), Hex(0x2A9E45), 4, 64, 1.0, true);
      else Grad(cr, Hex(0xB9BFC7), Hex(0x8C939C), 4, 64, 1.0, true);
      SetColor(cr, {0, 0, 0}, 0.25);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      // The knob centres match those of the track's round ends: 2 + 30 = 32 and 118 - 30 = 88.
      const double kx = on ? 88 : 32;
      // The shadow disc is 1 px larger and 2 px lower than the knob, so it shows 3 px below it and
      // nothing above.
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
}

// Win-screen ribbon: the middle stretches, the folded tails keep their shape.
void AddRibbon(Atlas& atlas) {
  atlas.Add("UI-Ribbon", 480, 132, [](cairo_t* cr) {
    const Rgb red = Hex(0xD63A3A);
    // The sign of side mirrors one set of offsets: x0 - side * 78 gives 78 on the left and 402 on
    // the right.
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
      // The triangle hangs from the body's lower edge at y 104, between the body's side at 60 and
      // the tail's inner end at 78, and reads as the back of the fold.
      SetColor(cr, Darker(red, 0.6));
      cairo_fill(cr);
    }
    // The body is drawn last to cover the tails' inner ends. Tails and folds end at 78 from each
    // side, inside the 100 px border, so only the plain body stretches.
    cairo_rectangle(cr, 60, 12, 360, 92);
    Grad(cr, Lighter(red, 0.15), Darker(red, 0.1), 12, 104);
    cairo_rectangle(cr, 60, 18, 360, 3);
    SetColor(cr, Hex(0xFFE08A), 0.85);
    cairo_fill(cr);
    // Filling clears the path but not the source, so the second gold line keeps the colour set
    // above.
    cairo_rectangle(cr, 60, 95, 360, 3);
    cairo_fill(cr);
  }, Border{100, 40, 100, 40});
}

// New-record seal: a gold rosette (the caption is a label on top).
void AddNewRecordSeal(Atlas& atlas) {
  atlas.Add("UI-NewRecord", 168, 168, [](cairo_t* cr) {
    const double c = 84;
    // The tails come first, so the rosette hides their upper ends. Their tips reach c + 84 = 168,
    // the very bottom of the sprite.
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
    // The rosette's centre is 4 px above the sprite's, which leaves more of the tails in view.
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

}  // namespace

// Each sprite is painted on its own canvas, so these calls don't depend on one another.
void AddPanels(Atlas& atlas) {
  AddPanelBoxes(atlas);
  AddButtons(atlas);
  AddBars(atlas);
  AddProgressBars(atlas);
  AddToggles(atlas);
  AddRibbon(atlas);
  AddNewRecordSeal(atlas);
}

// Markers and cells the screens build lists, calendars and highlights from.
void AddMarkers(Atlas& atlas) {
  atlas.Add("UI-Badge-Dot", 40, 40, [](cairo_t* cr) {
    cairo_arc(cr, 20, 21, 17, 0, 2 * M_PI);
    SetColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, 20, 20, 17, 0, 2 * M_PI);
    Grad(cr, Hex(0xFF6A5C), Hex(0xD92A2A), 3, 37, 1.0, true);
    // This white serves the ring, the bar and the dot of the exclamation mark. The ring's outer
    // edge lies at 17 + 1.5 = 18.5 from the centre, inside the 20 available.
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
  // The same outline is stroked twice: 9 px faint, then 4.5 px strong, so 2.25 px of halo shows on
  // each side. The middle stays clear.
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
  // Shape and border match the selected cell below, so switching between them doesn't shift the
  // layout.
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
  // Black at 6% darkens whatever lies beneath, so the row has no colour of its own.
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
  // Alpha reaches zero at radius 64, where the circle touches the sprite's sides. The corners lie
  // further out and take the last stop, so no square edge shows.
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
    // Radius 31 leaves 1 px free around the disc for its smoothed edge.
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    White(cr);
    cairo_fill(cr);
  });
}

}  // namespace fc::art
