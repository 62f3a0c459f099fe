// Cairo helpers for the generated art: shapes, fitted text outlines, blur, noise and alpha conversion.
#include "tools/art/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace fc::art {

// t 0 gives a and t 1 gives b. t is not clamped, so values outside that range can push channels
// out of 0 to 1. Lighter on a channel of 0.2 with t 0.5 gives 0.6, and Darker gives 0.1.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

Surface NewSurface(int w, int h) { return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)); }

// The context lives only for the duration of the callback, which must not keep it. It is destroyed
// before the flush, so the returned surface's pixels are complete and can be read directly.
Surface Paint(int w, int h, const std::function<void(cairo_t*)>& draw) {
  Surface s = NewSurface(w, h);
  cairo_t* cr = cairo_create(s.get());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limiting the radius to half the shorter side stops the corner arcs from overlapping: a height
  // of 6 turns a radius of 12 into 3.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // Cairo joins each arc to the previous one with a straight line, which forms the sides. The
  // shape is added to the current path and left for the caller to fill, stroke or clip.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  // Vertices alternate between the outer and inner radius. Five points give ten vertices 36
  // degrees apart, the first straight up when rotation is 0.
  for (int i = 0; i < points * 2; ++i) {
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    const double px = cx + std::cos(a) * r, py = cy + std::sin(a) * r;
    if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

namespace {

// Lays the text out glyph by glyph (so tracking applies) as a path at font size 100 on `cr`.
void TextPathAtOrigin(cairo_t* cr, const std::string& text, const TextStyle& style) {
  cairo_select_font_face(cr, style.family, CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // The size is only a working scale, large enough for precise measurements; FitTextPath scales
  // the result to its box.
  cairo_set_font_size(cr, 100);
  double pen = 0;
  // Step through UTF-8 code points so multi-byte letters stay whole.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the character: 0xC3 starts a two-byte one. The text must
    // be valid UTF-8, since continuation bytes are not checked.
    if (c >= 0xF0) n = 4; else if (c >= 0xE0) n = 3; else if (c >= 0xC0) n = 2;
    const std::string glyph = text.substr(i, n);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, glyph.c_str(), &ext);
    cairo_move_to(cr, pen, 0);
    cairo_text_path(cr, glyph.c_str());
    // Each glyph is measured alone, so there is no kerning between pairs. A tracking of 0.05 adds
    // 5 units at this font size.
    pen += ext.x_advance + style.tracking * 100;
    i += n;
  }
}

struct Box {
  double x1, y1, x2, y2;
};

Box InkBox(const std::string& text, const TextStyle& style) {
  // One pixel is enough, because path extents do not depend on the surface's size. Text without
  // ink gives a box of zeros.
  Surface tmp = NewSurface(1, 1);
  cairo_t* cr = cairo_create(tmp.get());
  TextPathAtOrigin(cr, text, style);
  Box b{};
  cairo_path_extents(cr, &b.x1, &b.y1, &b.x2, &b.y2);
  cairo_destroy(cr);
  return b;
}

}  // namespace

void FitTextPath(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style) {
  // The reference must have ink, as its height is a divisor below. With a reference 80 units high,
  // a box height of 50 and heightFrac 0.8, the scale is 0.5.
  const Box ref = InkBox(style.refText, style);
  const Box ink = InkBox(text, style);
  const double sy = h * style.heightFrac / (ref.y2 - ref.y1);
  double sx = sy;
  const double inkW = ink.x2 - ink.x1;
  // Only the horizontal scale shrinks here, so long text keeps its height. Ink 100 units wide at
  // scale 0.5 in a box 40 wide exceeds 36.8, and sx becomes 0.368.
  if (inkW * sx > w * style.maxWidthFrac) sx = w * style.maxWidthFrac / inkW;
  double sy2 = sy;
  // A tail below the reference (the Q's) must still fit the box.
  const double inkH = ink.y2 - ink.y1;
  // Leaves half a unit free at the top and bottom. Ink 110 units high at scale 0.5 would need 55
  // of 50, so sy2 drops to 49 / 110, and sx follows if it was larger.
  if (inkH * sy2 > h - 1) {
    sy2 = (h - 1) / inkH;
    sx = std::min(sx, sy2);
  }
  // Centre the reference height vertically and the glyphs' own ink horizontally.
  double ty = y + h / 2 - (ref.y1 + ref.y2) / 2 * sy2;
  // Ink that sticks out is shifted back inside. The height limit above ensures that both margins
  // can be met at once.
  if (ty + ink.y2 * sy2 > y + h - 0.5) ty = y + h - 0.5 - ink.y2 * sy2;
  if (ty + ink.y1 * sy2 < y + 0.5) ty = y + 0.5 - ink.y1 * sy2;
  cairo_save(cr);
  cairo_translate(cr, x + w / 2 - (ink.x1 + inkW / 2) * sx, ty);
  cairo_scale(cr, sx, sy2);
  cairo_new_path(cr);
  TextPathAtOrigin(cr, text, style);
  // The finished path stays in place after the restore, so a later outline is not distorted by
  // unequal sx and sy2.
  cairo_restore(cr);
}

void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const char* family, bool bold) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Text starts at a baseline origin, not at the corner of its ink, so the bearings are
  // subtracted. With height 10, y_bearing -10 and cy 20, the baseline is 25 and the ink spans 15
  // to 25.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
}

void Blur(cairo_surface_t* s, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Floats keep the six sweeps from adding up rounding errors. The loops expect four bytes per
  // pixel.
  std::vector<float> buf(static_cast<std::size_t>(w) * h * 4), tmp(buf.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) buf[(static_cast<std::size_t>(y) * w + x) * 4 + c] = data[y * stride + x * 4 + c];
  // Three box passes approximate a Gaussian; each pass is a running sum along rows, then columns.
  auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    const float norm = 1.0f / (2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
      auto idx = [&](int i) {
        // The clamp only keeps the index in range. Samples beyond the edge are weighted with zero
        // below, so the outside counts as transparent and borders fade out.
        i = std::clamp(i, 0, len - 1);
        return horizontal ? (static_cast<std::size_t>(line) * w + i) * 4 : (static_cast<std::size_t>(i) * w + line) * 4;
      };
      for (int c = 0; c < 4; ++c) {
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += src[idx(i) + c] * (i < 0 || i >= len ? 0.0f : 1.0f);
        for (int i = 0; i < len; ++i) {
          dst[idx(i) + c] = sum * norm;
          // Moves the window one step: with radius 2, going on from i 5 adds sample 8 and drops
          // sample 3. The cost per pixel therefore does not grow with the radius.
          const int add = i + radius + 1, sub = i - radius;
          if (add < len) sum += src[idx(add) + c];
          if (sub >= 0) sum -= src[idx(sub) + c];
        }
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    // tmp is only scratch space; after each round the result is back in buf.
    pass(buf, tmp, true);
    pass(tmp, buf, false);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        data[y * stride + x * 4 + c] = static_cast<unsigned char>(
            std::clamp(buf[(static_cast<std::size_t>(y) * w + x) * 4 + c] + 0.5f, 0.0f, 255.0f));
  // Keep colour channels within alpha, as premultiplied pixels must be.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = data + y * stride + x * 4;
      // Takes byte 3 as alpha, which holds for ARGB32 on little-endian machines.
      for (int c = 0; c < 3; ++c) p[c] = std::min(p[c], p[3]);
    }
  cairo_surface_mark_dirty(s);
}

double Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Unsigned overflow wraps by definition, so results are the same on every platform. The low 24
  // bits are divided by their maximum, which makes both 0 and 1 possible.
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double ValueNoise(double x, double y, std::uint32_t seed) {
  // Floor rather than truncation keeps the cells even below zero: x -0.25 lies in cell -1 at 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  // Converting a negative double straight to unsigned is undefined, hence the step through a
  // signed integer. Cell -1 wraps to the largest value, and adding 1 wraps on to cell 0, its true
  // neighbour.
  const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
  const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
  double tx = x - fx, ty = y - fy;
  // Eases the blend so that its slope is zero at cell borders and no creases show; 0.25 becomes
  // about 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fbm(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  // Dividing by the summed weights keeps the result in 0 to 1: three octaves weigh 0.5, 0.25 and
  // 0.125, together 0.875. At least one octave is needed, or the division is 0 by 0. The factor
  // 2.03 keeps the octaves' grids from lining up.
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i * 101) * amp;
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

RgbaImage ToStraight(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t px;
      // Read as one native 32-bit value, the pixel has its alpha in the top byte whatever the byte
      // order.
      std::memcpy(&px, data + y * stride + x * 4, 4);
      const unsigned a = px >> 24;
      std::uint8_t* o = img.At(x, y);
      o[3] = static_cast<std::uint8_t>(a);
      if (a == 0) continue;
      // Adding half of a rounds to nearest: colour 64 at alpha 128 gives 128. The cap handles a
      // colour larger than its alpha.
      o[0] = static_cast<std::uint8_t>(std::min(255u, (((px >> 16) & 0xFF) * 255 + a / 2) / a));
      o[1] = static_cast<std::uint8_t>(std::min(255u, (((px >> 8) & 0xFF) * 255 + a / 2) / a));
      o[2] = static_cast<std::uint8_t>(std::min(255u, ((px & 0xFF) * 255 + a / 2) / a));
    }
  // Bleed visible colours outwards a few pixels into the transparent area.
  std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h);
  for (int i = 0; i < w * h; ++i) known[i] = img.pixels[i * 4 + 3] > 0;
  for (int pass = 0; pass < 3; ++pass) {
    // New pixels are marked in a copy, so they do not feed their neighbours within the same pass
    // and the colour grows by one pixel each time.
    std::vector<std::uint8_t> next = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (known[y * w + x]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[ny * w + nx]) continue;
            const std::uint8_t* p = img.At(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++n;
          }
        if (n == 0) continue;
        std::uint8_t* o = img.At(x, y);
        // Alpha stays 0, so the picture itself looks unchanged.
        for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / n);
        next[y * w + x] = 1;
      }
    known.swap(next);
  }
  return img;
}

Surface FromStraight(const RgbaImage& img) {
  Surface s = NewSurface(img.width, img.height);
  cairo_surface_flush(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.At(x, y);
      const unsigned a = p[3];
      // Premultiplies with rounding: 128 at alpha 128 gives 64, the reverse of the example in
      // ToStraight. Colours under zero alpha become black again here.
      const std::uint32_t px = (a << 24) | (((p[0] * a + 127) / 255) << 16) | (((p[1] * a + 127) / 255) << 8) |
                               ((p[2] * a + 127) / 255);
      std::memcpy(data + y * stride + x * 4, &px, 4);
    }
  cairo_surface_mark_dirty(s.get());
  return s;
}

}  // namespace fc::art
