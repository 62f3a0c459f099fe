// Small cairo drawing kit shared by every piece of generated art: colours, shapes, text fitting, blur, noise.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tools/art/Png.h"

namespace fc::art {

struct Rgb {
  double r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb Hex(std::uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// A surface that frees itself.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
Surface NewSurface(int w, int h);

// Draws into a fresh transparent surface of the given size.
Surface Paint(int w, int h, const std::function<void(cairo_t*)>& draw);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// Replaces the current path by the outline of `text` fitted into the box: the height of `refText`
// (so digits and letters of one set share a size) fills `heightFrac` of the box height, and text
// wider than `maxWidthFrac` of the box is squeezed horizontally. `tracking` adds to each advance,
// in units of the font size.
struct TextStyle {
  const char* family = "DejaVu Sans";
  bool bold = true;
  double heightFrac = 0.8;
  double maxWidthFrac = 0.92;
  double tracking = 0.0;
  const char* refText = "8";
};
void FitTextPath(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style);

// Plain centred text at a font size, for labels drawn into sprites.
void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const char* family, bool bold);

// Gaussian-like blur (three box passes) of a whole surface, in place.
void Blur(cairo_surface_t* s, int radius);

// Smooth value noise in [0, 1] and its fractal sum, deterministic for a seed.
double ValueNoise(double x, double y, std::uint32_t seed);
double Fbm(double x, double y, int octaves, std::uint32_t seed);
double Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Converts cairo's premultiplied pixels to straight alpha and gives fully transparent pixels the
// colour of their visible neighbours, so linear filtering never drags black into an edge.
RgbaImage ToStraight(cairo_surface_t* s);

// Loads straight RGBA back into a cairo surface (premultiplying), for composing previews.
Surface FromStraight(const RgbaImage& img);

}  // namespace fc::art
