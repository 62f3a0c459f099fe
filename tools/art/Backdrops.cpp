// Table backdrops: full-screen textures (felts, wood, gradients, patterns) written as separate PNGs.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tools/art/Art.h"
#include "tools/art/Suits.h"

namespace fc::art {

namespace {

// Paints seven 720 x 1600 table backdrops in memory and writes each as a PNG with a companion
// pixel file. Most painters lay down a gradient through cairo and then add grain and edge
// darkening in a per-pixel pass; Wood computes its whole colour in that pass. WriteBackdrops gives
// each backdrop its own surface and asynchronous job, then combines the results. Shade walks
// exactly kW x kH pixels of 4 bytes, so the surfaces must have that size and a 32-bit format.
constexpr int kW = 720, kH = 1600;

// Darkening towards the edges and corners, smooth all the way (no visible rim).
double Vignette(int x, int y, double strength) {
  const double dx = (x - kW / 2.0) / kW, dy = (y - kH * 0.45) / kH;
  const double r2 = std::min(1.0, dx * dx * 2.2 + dy * dy * 1.3);
  // The factor falls from 1 at the centre to 1 - strength at r2 = 1. In a bottom corner r2 is
  // about 0.94, so a strength of 0.32 leaves about 0.69 of the colour.
  return 1 - strength * r2 * (2 - r2) * 0.5 - strength * 0.5 * r2;
}

// Per-pixel pass over an opaque surface: f(x, y, rgb in 0..1) edits the colour.
void Shade(cairo_surface_t* s, const std::function<void(int, int, double*)>& f) {
  // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards, or it
  // may work from stale data.
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);
      double c[3] = {((px >> 16) & 0xFF) / 255.0, ((px >> 8) & 0xFF) / 255.0, (px & 0xFF) / 255.0};
      f(x, y, c);
      // Clamping comes first because f may push a channel out of range: 1.2 becomes 1.0 and then
      // 255, where the bare conversion would spill into the next channel's bits.
      auto q = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
      px = 0xFF000000u | q(c[0]) << 16 | q(c[1]) << 8 | q(c[2]);
      std::memcpy(data + y * stride + x * 4, &px, 4);
    }
  cairo_surface_mark_dirty(s);
}

void Radial(cairo_t* cr, Rgb centre, Rgb edge) {
  // The outer radius is 1200, while the farthest corner is about 951 from the centre, so the pure
  // edge colour is never reached on screen.
  cairo_pattern_t* g = cairo_pattern_create_radial(kW / 2.0, kH * 0.45, 100, kW / 2.0, kH * 0.45, kH * 0.75);
  AddStop(g, 0, centre);
  AddStop(g, 1, edge);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Felt: fine per-pixel grain, soft fibre clouds and a vignette.
void FeltGrain(cairo_surface_t* s, std::uint32_t seed, double grain = 0.035, double clouds = 0.05) {
  Shade(s, [&](int x, int y, double* c) {
    const double n = (Hash01(x, y, seed) - 0.5) * grain;
    const double f = (Fbm(x / 90.0, y / 90.0, 3, seed + 7) - 0.5) * clouds;
    const double v = Vignette(x, y, 0.32);
    // Clouds scale the colour and grain is added to it; the vignette multiplies last, so the grain
    // fades with the colour towards the edges.
    for (int k = 0; k < 3; ++k) c[k] = (c[k] * (1 + f) + n) * v;
  });
}

void Felt(cairo_surface_t* s, Rgb centre, Rgb edge, std::uint32_t seed) {
  cairo_t* cr = cairo_create(s);
  Radial(cr, centre, edge);
  cairo_destroy(cr);
  FeltGrain(s, seed);
}

void Wood(cairo_surface_t* s) {
  // Vertical planks with warped grain, each plank its own tone.
  const double plankW = kW / 4.0;
  Shade(s, [&](int x, int y, double* c) {
    // Planks are 180 pixels wide, so x = 400 falls on plank 2 at px = 40.
    const int plank = static_cast<int>(x / plankW);
    const double px = x - plank * plankW;
    // Dividing y by far more than x stretches the noise along the plank, and the plank number in
    // the seed gives each its own grain.
    const double warp = Fbm(x / 60.0, y / 400.0, 3, 300 + plank) * 6.0;
    const double ring = 0.5 + 0.5 * std::sin((px / 9.0 + warp) * 1.3 + plank * 2.1);
    const double fine = Fbm(x / 3.0, y / 80.0, 2, 400 + plank);
    const double tone = 0.9 + 0.12 * Hash01(plank, 0, 55);
    const Rgb light = Hex(0xA8713F), dark = Hex(0x6B3F1E);
    const Rgb col = Mix(dark, light, 0.35 + 0.45 * ring * ring + 0.2 * (fine - 0.5));
    double edgeShade = 1.0;
    // Both sides of a joint are darkened, 2 pixels on the left and 3 on the right, which makes a
    // seam 5 pixels wide.
    if (px < 3 || px > plankW - 3) edgeShade = 0.55;
    const double v = Vignette(x, y, 0.4);
    // The incoming colour is overwritten, not mixed, so the surface needs no base paint.
    c[0] = col.r * tone * edgeShade * v;
    c[1] = col.g * tone * edgeShade * v;
    c[2] = col.b * tone * edgeShade * v;
  });
}

void Night(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kW * 0.4, kH);
  AddStop(g, 0, Hex(0x34405A));
  AddStop(g, 0.55, Hex(0x1B2130));
  AddStop(g, 1, Hex(0x0C0F16));
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_destroy(cr);
  FeltGrain(s, 600, 0.02, 0.03);
}

// A woven damask of faint suit marks on coloured felt.
void Damask(cairo_surface_t* s, Rgb centre, Rgb edge, std::uint32_t seed) {
  cairo_t* cr = cairo_create(s);
  Radial(cr, centre, edge);
  const double step = 90;
  for (int row = 0; row * step < kH + step; ++row)
    for (int col = 0; col * step < kW + step; ++col) {
      const double x = col * step + (row % 2) * step / 2, y = row * step;
      // The suit changes with each step along a row or a column, so direct neighbours in the grid
      // differ.
      const Suit suit = static_cast<Suit>((row + col * 3) % 4);
      SuitPath(cr, suit, x - 14, y - 14, 28, 28);
      SetColor(cr, {1, 1, 1}, 0.05);
      cairo_fill(cr);
      cairo_move_to(cr, x, y - 40);
      cairo_line_to(cr, x + 40, y);
      cairo_line_to(cr, x, y + 40);
      cairo_line_to(cr, x - 40, y);
      cairo_close_path(cr);
      SetColor(cr, {1, 1, 1}, 0.035);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  cairo_destroy(cr);
  FeltGrain(s, seed);
}

}  // namespace

bool WriteBackdrops(const std::string& dir) {
  const struct {
    const char* name;
    std::function<void(cairo_surface_t*)> draw;
  } backdrops[] = {
      {"BG01", [](cairo_surface_t* s) { Felt(s, Hex(0x2F8E50), Hex(0x12502B), 101); }},
      {"BG02", [](cairo_surface_t* s) { Felt(s, Hex(0x2F73B8), Hex(0x102E5C), 102); }},
      {"BG03", [](cairo_surface_t* s) { Felt(s, Hex(0xA52A32), Hex(0x4E0C12), 103); }},
      {"BG04", Wood},
      {"BG05", Night},
      {"BG06", [](cairo_surface_t* s) { Damask(s, Hex(0x6A3D9A), Hex(0x2A1242), 106); }},
      {"BG07", [](cairo_surface_t* s) { Damask(s, Hex(0x1F8A84), Hex(0x0A3C3A), 107); }},
  };
  // Each backdrop is independent and pixel-heavy: draw them on all cores.
  std::vector<std::future<bool>> jobs;
  // The jobs hold references to the table entry and to dir, which is sound because they are all
  // waited for before the function returns.
  for (const auto& b : backdrops)
    jobs.push_back(std::async(std::launch::async, [&b, &dir] {
      Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH));
      b.draw(s.get());
      // RGB24 leaves the alpha byte undefined; force opaque before converting.
      Shade(s.get(), [](int, int, double*) {});
      const RgbaImage image = ToStraight(s.get());
      const std::string file = dir + "/" + b.name + ".png";
      return WritePng(file, image) && WritePixelFile(PixelFileFor(file), image);
    }));
  bool ok = true;
  // get() stands before ok so that it is called even after a failure; the other way round, &&
  // would skip the remaining results.
  for (auto& j : jobs) ok = j.get() && ok;
  return ok;
}

}  // namespace fc::art
