// A widget scene drawn by the toolkit through the SDL renderer off-screen: a sprite, a
// 9-slice frame and labels in English and Chinese land where and how the layout says.
#include "engine/Engine.h"
#include "tests/platform/Offscreen.h"
#include "tests/support/TempDir.h"
#include "ui/Atlas.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

using test::Near;
using test::Rgb;

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;

// A 64x32 atlas page drawn at 2x: "red" (16x16 at 0,0) and "frame" (24x24 at 20,0: an
// 8-pixel blue border around green), two pixels apart so filtering does not mix them.
void WriteAtlas(const test::TempDir& dir) {
  std::vector<uint32_t> px(64 * 32, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * 64 + x] = kRed;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool border = x < 8 || y < 8 || x >= 16 || y >= 16;
      px[y * 64 + 20 + x] = border ? kBlue : kGreen;
    }
  std::filesystem::create_directories(dir.File("Atlas"));
  ASSERT_TRUE(test::WritePng(dir.File("Atlas/page0.png"), 64, 32, px));
  dir.Write("Atlas/atlas.json", R"({"scale": 2, "pages": ["page0.png"], "sprites": {
    "red": {"page": 0, "x": 0, "y": 0, "w": 16, "h": 16},
    "frame": {"page": 0, "x": 20, "y": 0, "w": 24, "h": 24, "border": [8, 8, 8, 8]}}})");
}

struct LitBox {
  int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// Pixels in a screen rectangle that differ from the background, where they lie, and the
// strongest of them.
LitBox Lit(const std::vector<uint32_t>& frame, int width, int x0, int y0, int x1, int y1, Rgb background,
           Rgb* sample = nullptr) {
  LitBox b;
  int strongest = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb c = test::ToRgb(frame[y * width + x]);
      if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) < 200) continue;
      ++b.count;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x);
      b.y1 = std::max(b.y1, y);
      if (sample && c.r + c.g + c.b > strongest) {
        strongest = c.r + c.g + c.b;
        *sample = c;
      }
    }
  return b;
}

TEST(Scene, SpritesSlicedFramesAndLabelsInTwoScriptsDrawWhereLaidOut) {
  test::TempDir assets;
  WriteAtlas(assets);
  constexpr int kW = 540, kH = 960;
  test::Offscreen view(kW, kH, assets.path());
  ASSERT_TRUE(view.backend);
  if (!view.backend->HasCjkFont()) GTEST_SKIP() << "no CJK font installed";
  eng::EngineServices s;
  s.render = std::move(view.backendOwner);
  s.assetRoot = assets.path();
  s.screenWidth = kW;
  s.screenHeight = kH;
  eng::Engine engine(std::move(s));
  ASSERT_TRUE(ui::Atlas::Main().Load());

  // One design unit is one pixel; the root's origin is the screen centre (270, 480), y up.
  auto* root = engine.CreateObject("UIRoot");
  root->AddComponent<ui::UIRoot>()->designHeight = kH;
  auto sprite = [&](const char* name, const char* spriteName, eng::Vec2 at, float w, float h, bool sliced) {
    auto* o = engine.CreateObject(name, root);
    o->localPosition = {at.x, at.y};
    auto* sp = o->AddComponent<ui::UISprite>();
    sp->SetSprite(spriteName);
    sp->width = w;
    sp->height = h;
    if (sliced) sp->type = ui::UISprite::Type::Sliced;
  };
  sprite("red", "red", {-200, 300}, 64, 64, false);       // screen 38..102 x 148..212
  sprite("frame", "frame", {0, 0}, 200, 100, true);       // screen 170..370 x 430..530
  auto label = [&](const char* name, const char* text, eng::Vec2 at, eng::Color colour) {
    auto* o = engine.CreateObject(name, root);
    o->localPosition = {at.x, at.y};
    auto* l = o->AddComponent<ui::UILabel>();
    l->SetText(text);
    l->fontSize = 40;
    l->width = 400;
    l->height = 60;
    l->color = colour;
  };
  label("english", "Hello", {0, -200}, {1, 1, 0, 1});    // screen y 650..710
  label("chinese", "你好", {0, -320}, eng::Color::White());  // screen y 770..830

  const eng::Color clear{0.1f, 0.1f, 0.1f, 1};
  const Rgb background{26, 26, 26};
  engine.Frame(1.0 / 60);
  engine.render().BeginFrame(clear);
  ui::RenderScene(engine, engine.render());
  engine.render().EndFrame();
  auto& backend = static_cast<sdl::SdlRenderBackend&>(engine.render());
  std::vector<uint32_t> frame;
  ASSERT_TRUE(backend.ReadPixels(0, 0, kW, kH, frame));
  auto at = [&](int x, int y) { return test::ToRgb(frame[y * kW + x]); };

  EXPECT_TRUE(Near(at(70, 180), {255, 0, 0}));
  EXPECT_TRUE(Near(at(40, 150), {255, 0, 0}, 40));
  EXPECT_TRUE(Near(at(110, 180), background));
  EXPECT_TRUE(Near(at(70, 220), background));

  // The frame's border keeps its 4-pixel width (8 atlas pixels at 2x) however far the
  // frame is stretched; only the middle grows.
  for (auto [x, y] : {std::pair{171, 480}, {368, 480}, {270, 431}, {270, 528}, {171, 431}})
    EXPECT_TRUE(Near(at(x, y), {0, 0, 255}, 12)) << x << "," << y;
  for (auto [x, y] : {std::pair{177, 480}, {362, 480}, {270, 437}, {270, 522}, {270, 480}})
    EXPECT_TRUE(Near(at(x, y), {0, 255, 0}, 12)) << x << "," << y;
  EXPECT_TRUE(Near(at(166, 480), background));
  EXPECT_TRUE(Near(at(270, 535), background));

  // Labels: tinted text centred in their boxes, about one em per CJK character.
  Rgb hello{};
  const LitBox en = Lit(frame, kW, 0, 640, kW, 720, background, &hello);
  EXPECT_GT(en.count, 200);
  EXPECT_NEAR((en.x0 + en.x1) / 2.0, 270, 8);
  EXPECT_GT(en.x1 - en.x0, 80);
  EXPECT_LT(en.x1 - en.x0, 160);
  EXPECT_GT(hello.r, 150);
  EXPECT_GT(hello.g, 150);
  EXPECT_LT(hello.b, 100);  // yellow
  const LitBox zh = Lit(frame, kW, 0, 760, kW, 840, background);
  EXPECT_GT(zh.count, 200);
  EXPECT_NEAR((zh.x0 + zh.x1) / 2.0, 270, 8);
  EXPECT_GT(zh.x1 - zh.x0, 60);
  EXPECT_LT(zh.x1 - zh.x0, 90);
  EXPECT_GT(zh.y1 - zh.y0, 25);
  // Nothing else was drawn.
  EXPECT_EQ(Lit(frame, kW, 0, 560, kW, 640, background).count, 0);
  EXPECT_EQ(Lit(frame, kW, 0, 850, kW, kH, background).count, 0);
}

}  // namespace
