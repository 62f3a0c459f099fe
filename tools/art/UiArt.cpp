// Interface sprites: the gradient fill they share, and the order the parts go into the atlas.
#include "tools/art/UiArt.h"

#include "tools/art/Art.h"

namespace fc::art {

void Grad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha, bool preserve) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0, top, alpha);
  AddStop(g, 1, bottom, alpha);
  cairo_set_source(cr, g);
  if (preserve) cairo_fill_preserve(cr); else cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void AddInterface(Atlas& atlas) {
  AddPanels(atlas);
  AddCrowns(atlas);
  AddIcons(atlas);
  AddMarkers(atlas);
  AddFlags(atlas);
}

}  // namespace fc::art
