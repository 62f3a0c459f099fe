// Helpers for the front end's tests: an off-screen renderer, pixel probes and PNG writing.
#pragma once

#include "platform/sdl/Platform.h"
#include "platform/sdl/SdlRender.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Lets a test draw without a display and judge single pixels. An Offscreen sets up a headless
// platform and its backend; the test draws between BeginFrame and EndFrame, reads a pixel back
// with At and hands the result to Near. Box turns a rectangle into the corner order Fill passes to
// DrawQuad, and WritePng makes the image files that textures are loaded from.
struct Rgb {
  int r, g, b;
};

inline Rgb ToRgb(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

// The tolerance applies to each channel separately and includes its bound: with 4, a wanted 128
// accepts 124 to 132.
inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 4) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

// Screen quad corners of an axis-aligned rectangle (top-left origin).
inline std::array<eng::Vec2, 4> Box(float x, float y, float w, float h) {
  return {eng::Vec2{x, y}, eng::Vec2{x + w, y}, eng::Vec2{x + w, y + h}, eng::Vec2{x, y + h}};
}

class Offscreen {
 public:
  // If the platform cannot be created, backend stays null, so a test must check it before drawing
  // or probing.
  Offscreen(int w, int h, std::string assetRoot = {}) {
    sdl::Options o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.assetRoot = std::move(assetRoot);
    platform = sdl::Platform::Create(o);
    if (!platform) return;
    backendOwner = platform->MakeRenderBackend();
    backend = static_cast<sdl::SdlRenderBackend*>(backendOwner.get());
  }
  Rgb At(int x, int y) const {
    std::vector<uint32_t> p;
    if (!backend->ReadPixels(x, y, 1, 1, p)) return {-1, -1, -1};
    return ToRgb(p[0]);
  }
  void Fill(const eng::TextureHandle& tex, eng::Rect src, float x, float y, float w, float h, eng::Color tint) {
    auto q = Box(x, y, w, h);
    backend->DrawQuad(tex, src, q.data(), tint);
  }

  // Declared before backendOwner so that the backend is destroyed first. backend does not own; it
  // stays usable when a test moves backendOwner elsewhere.
  std::unique_ptr<sdl::Platform> platform;
  std::unique_ptr<eng::RenderBackend> backendOwner;
  sdl::SdlRenderBackend* backend = nullptr;
};

// Writes 0xAARRGGBB pixels as a PNG.
inline bool WritePng(const std::string& file, int w, int h, const std::vector<uint32_t>& argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // Copied row by row because a surface's pitch may be wider than w * 4 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &argb[static_cast<size_t>(y) * w], w * 4u);
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace test
