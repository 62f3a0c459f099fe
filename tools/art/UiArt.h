// The interface art's parts and the drawing helpers they share.
#pragma once

#include <array>
#include <string>

#include "tools/art/Atlas.h"

namespace fc::art {

using Border = std::array<int, 4>;

// Fills the current path (keeps it with `preserve`) with a vertical gradient from y0 to y1.
void Grad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0, bool preserve = false);
inline void White(cairo_t* cr) { cairo_set_source_rgb(cr, 1, 1, 1); }
// The outline of a crown (base band and three points) in the box at x, y of size w x h.
void CrownPath(cairo_t* cr, double x, double y, double w, double h);

void AddPanels(Atlas& atlas);   // 9-slice panels, buttons, bars, progress bars, toggles, ribbon, seal
void AddMarkers(Atlas& atlas);  // markers and cells for lists, calendars and highlights
void AddCrowns(Atlas& atlas);
void AddIcons(Atlas& atlas);
void AddFlags(Atlas& atlas);    // language badges

}  // namespace fc::art
