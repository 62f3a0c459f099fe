// The off-screen SDL renderer: solid and tinted quads, rotation, textures from PNG files,
// clipping, screenshots and the stale-handle rule, checked pixel by pixel.
#include "tests/platform/Offscreen.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>


namespace {

using test::Near;
using test::Offscreen;
using test::Rgb;

// Draws small scenes through the off-screen backend and compares the pixels read back with colours
// worked out by hand. The tests share no state: each makes its own Offscreen, gives up if the
// backend is null, draws one or more complete frames and probes after EndFrame. Probe points sit
// close to the edges of what was drawn, so a shape that is shifted, too large or not clipped fails
// as well as one of the wrong colour.
struct SolidCase {
  const char* name;
  eng::Color clear;
  eng::Color tint;
  Rgb inside;
};

class SolidQuad : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidQuad, BlendsOverTheClearColourOnlyInsideItsRectangle) {
  const SolidCase& c = GetParam();
  Offscreen o(64, 64);
  ASSERT_TRUE(o.backend);
  o.backend->BeginFrame(c.clear);
  o.Fill({}, {}, 10, 20, 30, 16, c.tint);
  o.backend->EndFrame();
  // Rounded to the nearest byte: 0.5 * 255 + 0.5 = 128 after truncation, while 0 and 1 give 0 and
  // 255.
  const Rgb clear{int(c.clear.r * 255 + .5f), int(c.clear.g * 255 + .5f), int(c.clear.b * 255 + .5f)};
  // The rectangle covers x 10 to 39 and y 20 to 35. These two probes lie one pixel in from
  // opposite corners, the next four just outside the four sides.
  EXPECT_TRUE(Near(o.At(11, 21), c.inside));
  EXPECT_TRUE(Near(o.At(38, 34), c.inside));
  EXPECT_TRUE(Near(o.At(9, 25), clear));   // left of it
  EXPECT_TRUE(Near(o.At(41, 25), clear));  // right of it
  EXPECT_TRUE(Near(o.At(20, 19), clear));  // above
  EXPECT_TRUE(Near(o.At(20, 37), clear));  // below
}

// The expected colour is tint * alpha + clear * (1 - alpha). A quarter blue over white keeps 255 *
// 0.75 = 191 of red and green, while blue stays at 255. Alpha 0 must leave the clear colour as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Colours, SolidQuad,
    ::testing::Values(SolidCase{"OpaqueRedOnBlack", eng::Color::Black(), {1, 0, 0, 1}, {255, 0, 0}},
                      SolidCase{"HalfWhiteOnBlack", eng::Color::Black(), {1, 1, 1, 0.5f}, {128, 128, 128}},
                      SolidCase{"QuarterBlueOnWhite", eng::Color::White(), {0, 0, 1, 0.25f}, {191, 191, 255}},
                      SolidCase{"InvisibleOnGrey", {0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 0}, {128, 128, 128}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlRender, RotatedQuadCoversItsDiamondAndNotItsBoundingBoxCorners) {
  Offscreen o(64, 64);
  ASSERT_TRUE(o.backend);
  // A square of side 28 turned 45 degrees about (32, 32): its corners point up, right,
  // down and left.
  const eng::Vec2 tips[4] = {{32, 12}, {52, 32}, {32, 52}, {12, 32}};
  o.backend->BeginFrame(eng::Color::Black());
  o.backend->DrawQuad({}, {}, tips, {0, 1, 0, 1});
  o.backend->EndFrame();
  for (auto [x, y] : {std::pair{32, 32}, {32, 14}, {50, 32}, {32, 50}, {14, 32}})
    EXPECT_TRUE(Near(o.At(x, y), {0, 255, 0})) << x << "," << y;
  // The quad holds the points where |x - 32| + |y - 32| is at most 20. (16, 16) gives 16 + 16 = 32
  // and is outside, though still within the bounding box from 12 to 52; (32, 14) above gives 18
  // and is inside.
  for (auto [x, y] : {std::pair{16, 16}, {48, 16}, {48, 48}, {16, 48}})
    EXPECT_TRUE(Near(o.At(x, y), {0, 0, 0})) << x << "," << y;
}

// A 4x4 image of four 2x2 quadrants: red, green / blue, white.
std::vector<uint32_t> Quadrants() {
  std::vector<uint32_t> px(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      px[y * 4 + x] = y < 2 ? (x < 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 2 ? 0xFF0000FFu : 0xFFFFFFFFu);
  return px;
}

TEST(SdlRender, PngTextureIsLoadedOnceAndDrawnFromItsSourceRectangle) {
  test::TempDir dir;
  const std::string file = dir.File("quadrants.png");
  ASSERT_TRUE(test::WritePng(file, 4, 4, Quadrants()));
  Offscreen o(64, 64);
  ASSERT_TRUE(o.backend);
  const eng::TextureHandle tex = o.backend->LoadTexture(file);
  ASSERT_TRUE(tex.valid());
  EXPECT_EQ(tex.width, 4);
  EXPECT_EQ(tex.height, 4);
  // The second load of the same path must return the same handle id, and a file that does not
  // exist gives an invalid handle.
  EXPECT_EQ(o.backend->LoadTexture(file).id, tex.id);
  EXPECT_FALSE(o.backend->LoadTexture(dir.File("missing.png")).valid());

  o.backend->BeginFrame(eng::Color::Black());
  // Each texel becomes 10 x 10 pixels and each quadrant 20 x 20. The probes near the outer corners
  // have neighbouring texels of their own colour, so filtering hardly changes them; the tolerance
  // of 8 takes up the rest.
  o.Fill(tex, {0, 0, 4, 4}, 0, 0, 40, 40, eng::Color::White());
  // Only the top-right (green) quadrant, tinted to half strength, mirrored the other way too.
  o.Fill(tex, {2, 0, 2, 2}, 44, 0, 20, 20, {1, 1, 1, 0.5f});
  // A negative width runs from x = 4 back to 2, so the same two columns are read right to left.
  // White times the red tint is pure red.
  o.Fill(tex, {4, 2, -2, 2}, 44, 40, 20, 20, {1, 0, 0, 1});  // white quadrant tinted red
  o.backend->EndFrame();
  EXPECT_TRUE(Near(o.At(5, 5), {255, 0, 0}, 8));
  EXPECT_TRUE(Near(o.At(35, 5), {0, 255, 0}, 8));
  EXPECT_TRUE(Near(o.At(5, 35), {0, 0, 255}, 8));
  EXPECT_TRUE(Near(o.At(35, 35), {255, 255, 255}, 8));
  EXPECT_TRUE(Near(o.At(54, 10), {0, 128, 0}, 8));
  EXPECT_TRUE(Near(o.At(54, 50), {255, 0, 0}, 8));
}

TEST(SdlRender, StretchedEdgesOfTransparentArtDoNotDarken) {
  // One white pixel beside an empty one: filtering between them must fade the white out,
  // not blend in the empty pixel's black.
  test::TempDir dir;
  const std::string file = dir.File("edge.png");
  ASSERT_TRUE(test::WritePng(file, 2, 1, {0xFFFFFFFFu, 0x00000000u}));
  Offscreen o(64, 8);
  ASSERT_TRUE(o.backend);
  const eng::TextureHandle tex = o.backend->LoadTexture(file);
  ASSERT_TRUE(tex.valid());
  o.backend->BeginFrame(eng::Color::White());
  o.Fill(tex, {0, 0, 2, 1}, 0, 0, 64, 8, eng::Color::White());
  o.backend->EndFrame();
  // Halfway between the two texels, filtering colour and alpha separately would give grey 128 at
  // alpha 0.5, which over white is 64 + 128 = about 191. That is far outside the tolerance of 3,
  // so a dark fringe at any x of the row is caught.
  for (int x = 0; x < 64; ++x) EXPECT_TRUE(Near(o.At(x, 4), {255, 255, 255}, 3)) << "x=" << x;
}

TEST(SdlRender, ClipLimitsDrawingAndAnEmptyClipHidesEverything) {
  Offscreen o(64, 64);
  ASSERT_TRUE(o.backend);
  o.backend->BeginFrame(eng::Color::Black());
  const eng::Rect clip{8, 8, 16, 16};
  // The clip stays in force until the next SetClip. The red fill covers the whole target but may
  // reach only pixels 8 to 23 both ways, which is why (23, 23) is probed as the last one inside.
  o.backend->SetClip(&clip);
  o.Fill({}, {}, 0, 0, 64, 64, {1, 0, 0, 1});
  const eng::Rect empty{40, 40, 0, 0};
  // A rectangle of zero size means draw nothing, unlike nullptr, which lifts the clip. Were the
  // two confused, the blue fill would cover the target and show at (4, 4) and (30, 30).
  o.backend->SetClip(&empty);
  o.Fill({}, {}, 0, 0, 64, 64, {0, 0, 1, 1});
  o.backend->SetClip(nullptr);
  o.Fill({}, {}, 48, 48, 8, 8, {0, 1, 0, 1});
  // A turned quad is cut by its clip too (the renderer draws turned quads another way).
  const eng::Rect turnedClip{36, 4, 12, 12};
  o.backend->SetClip(&turnedClip);
  eng::Vec2 turned[4];
  for (int k = 0; k < 4; ++k) {
    const float a = 0.5f + k * 1.5707963f;
    turned[k] = {42 + 14.14f * std::cos(a), 10 + 14.14f * std::sin(a)};
  }
  o.backend->DrawQuad({}, {}, turned, {1, 1, 0, 1});
  o.backend->SetClip(nullptr);
  o.backend->EndFrame();
  EXPECT_TRUE(Near(o.At(42, 10), {255, 255, 0}));
  // Nine pixels below the centre is within the turned square, whose sides are 10 away from it, but
  // below the clip's last row, 15. So black here comes from the clip and not from the quad's
  // shape.
  EXPECT_TRUE(Near(o.At(42, 19), {0, 0, 0}));
  EXPECT_TRUE(Near(o.At(10, 10), {255, 0, 0}));
  EXPECT_TRUE(Near(o.At(23, 23), {255, 0, 0}));
  EXPECT_TRUE(Near(o.At(4, 4), {0, 0, 0}));
  EXPECT_TRUE(Near(o.At(30, 30), {0, 0, 0}));
  EXPECT_TRUE(Near(o.At(50, 50), {0, 255, 0}));
}

TEST(SdlRender, ScreenshotIsAPngOfTheFrame) {
  test::TempDir dir;
  Offscreen o(48, 32);
  ASSERT_TRUE(o.backend);
  o.backend->BeginFrame({0, 0, 0.5f, 1});
  o.Fill({}, {}, 0, 0, 24, 32, {1, 1, 0, 1});
  o.backend->EndFrame();
  const std::string file = dir.File("shots/frame.png");  // the folder is made on the way
  ASSERT_TRUE(o.backend->SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 48);
  EXPECT_EQ(s->h, 32);
  // Rows are found through the pitch, which may be wider than the image; dividing by 4 turns its
  // bytes into pixels.
  auto px = [&](int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; };
  EXPECT_EQ(px(5, 5), 0xFFFFFF00u);
  EXPECT_TRUE(Near(test::ToRgb(px(40, 20)), {0, 0, 128}));
  EXPECT_EQ(px(40, 20) >> 24, 0xFFu);  // opaque
  SDL_FreeSurface(s);
}

TEST(SdlRender, TrimmedTextIsFreedAndItsOldHandleDrawsNothing) {
  Offscreen o(128, 64);
  ASSERT_TRUE(o.backend);
  const eng::TextStyle style{.pixelSize = 20};
  o.backend->BeginFrame(eng::Color::Black());
  const eng::TextureHandle idle = o.backend->RenderText("Idle", style);
  const eng::TextureHandle busy = o.backend->RenderText("Busy", style);
  o.backend->EndFrame();
  ASSERT_TRUE(idle.valid() && busy.valid());
  // One frame more than the idle limit, drawing only the busy text. Each draw renews that text's
  // last use, while the idle one is never drawn and so passes the limit by the time TrimCaches
  // runs.
  for (int64_t f = 0; f <= sdl::SdlRenderBackend::kTextIdleFrames; ++f) {
    o.backend->BeginFrame(eng::Color::Black());
    o.Fill(busy, {0, 0, float(busy.width), float(busy.height)}, 0, 0, float(busy.width), float(busy.height),
           eng::Color::White());
    o.backend->EndFrame();
  }
  o.backend->TrimCaches();
  EXPECT_FALSE(o.backend->IsLive(idle));
  EXPECT_TRUE(o.backend->IsLive(busy));
  EXPECT_EQ(o.backend->CachedTextCount(), 1u);

  // The freed slot is reused; the stale handle must not draw the new text (or a solid box).
  const eng::TextureHandle again = o.backend->RenderText("Other", style);
  // The new text must get a different id, since an equal one would make the stale handle valid
  // again and draw "Other" in its place.
  EXPECT_NE(again.id, idle.id);
  o.backend->BeginFrame(eng::Color::Black());
  o.Fill(idle, {0, 0, float(idle.width), float(idle.height)}, 0, 0, 128, 64, eng::Color::White());
  o.backend->EndFrame();
  std::vector<uint32_t> px;
  ASSERT_TRUE(o.backend->ReadPixels(0, 0, 128, 64, px));
  // Alpha is masked off because the cleared target is opaque. ASSERT stops at the first bad pixel
  // instead of reporting up to 8192 of them.
  for (uint32_t p : px) ASSERT_EQ(p & 0xFFFFFF, 0u);
}

}  // namespace
