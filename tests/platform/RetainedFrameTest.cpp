// Frames the renderer keeps: however a frame comes about (redrawn above a cached layer, or not
// drawn at all because nothing changed), the screen and its screenshots show exactly the frame.
#include "engine/Engine.h"
#include "platform/sdl/Platform.h"
#include "tests/platform/Offscreen.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using test::Near;
using test::Offscreen;
using test::Rgb;

// Checks that a renderer which reuses earlier output still shows the right frame. Scenes are sent
// in full every time, from a list of quads, from toolkit widgets or from the running game, and the
// backend decides how much to draw. After EndFrame the tests ask LastFrameDrew and RedrawnPixels
// what it did, then compare the pixels with a fresh renderer's, a fresh redraw or known colours.
// The retained state lives in the backend, so a test keeps one backend across its frames and the
// order of those frames matters.
constexpr int kW = 120, kH = 200;

// A smooth gradient, so a quad drawn a pixel off or filtered differently shows.
std::string WriteGradient(const test::TempDir& dir) {
  // Red is 8 times the column and green 8 times the row, so texel (2, 3) is 0xFF101840. The
  // largest value, 31 * 8 = 248, still fits its byte and cannot spill into the next channel.
  std::vector<uint32_t> px(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) px[y * 32 + x] = 0xFF000000u | (x * 8) << 16 | (y * 8) << 8 | 0x40;
  const std::string file = dir.File("gradient.png");
  EXPECT_TRUE(test::WritePng(file, 32, 32, px));
  return file;
}

// A table of quads as the toolkit would send them: a backdrop, then cards, some clipped.
struct Card {
  // The centre of a 30 x 40 card in pixels, and its turn about that centre in radians, clockwise
  // on screen because y points down.
  float x, y, turn = 0;
  eng::Color tint = eng::Color::White();
  bool clipped = false;
  bool mirrored = false;
  bool solid = false;  // no texture: a tinted rectangle
};
struct Frame {
  eng::Color clear = eng::Color::Black();
  eng::Color backdrop{0.2f, 0.6f, 0.3f, 1};
  // Drawn in order, so the last card is on top.
  std::vector<Card> cards;
};

// Sends the complete frame whether or not it differs from the last one; leaving work out is up to
// the backend. The same function draws the retained and the fresh version, so a difference between
// them can only come from what the backend kept.
void Draw(sdl::SdlRenderBackend& b, const eng::TextureHandle& tex, const Frame& f) {
  b.BeginFrame(f.clear);
  // Leaves a border of 4 pixels where the clear colour shows, which makes a change of that colour
  // visible.
  const auto box = test::Box(4, 4, kW - 8, kH - 8);
  b.DrawQuad(tex, {0, 0, 32, 32}, box.data(), f.backdrop);
  // In force for x 10 to 59 and y 10 to 69. The clipped card at (50, 80) spans x 35 to 65 and y 60
  // to 100, so only its top strip shows, up to x = 59.
  const eng::Rect clip{10, 10, 50, 60};
  for (const Card& c : f.cards) {
    b.SetClip(c.clipped ? &clip : nullptr);
    const float cs = std::cos(c.turn), sn = std::sin(c.turn);
    eng::Vec2 q[4];
    const eng::Vec2 corner[4] = {{-15, -20}, {15, -20}, {15, 20}, {-15, 20}};
    for (int k = 0; k < 4; ++k)
      q[k] = {c.x + corner[k].x * cs - corner[k].y * sn, c.y + corner[k].x * sn + corner[k].y * cs};
    // The mirrored source starts at x = 24 with width -16 and so reads the same texels, 8 to 23,
    // from right to left. A solid card passes an empty handle, and its source rectangle then has
    // no texture to select from.
    b.DrawQuad(c.solid ? eng::TextureHandle{} : tex, c.mirrored ? eng::Rect{24, 8, -16, 16} : eng::Rect{8, 8, 16, 16}, q,
               c.tint);
  }
  b.SetClip(nullptr);
  b.EndFrame();
}

std::vector<uint32_t> Pixels(sdl::SdlRenderBackend& b) {
  std::vector<uint32_t> px;
  EXPECT_TRUE(b.ReadPixels(0, 0, kW, kH, px));
  return px;
}

// One edit to a running frame and what is expected of the backend. A null change also means that
// the frame must not be drawn at all.
struct Step {
  const char* what;
  std::function<void(Frame&)> change;  // nullptr: the same frame again
  int redrawn = -1;                     // >= 0: at most this many pixels drawn afresh
};

TEST(RetainedFrames, EachFrameIsWhatDrawingItAfreshGives) {
  test::TempDir dir;
  const std::string file = WriteGradient(dir);
  Offscreen kept(kW, kH);
  ASSERT_TRUE(kept.backend);
  const eng::TextureHandle tex = kept.backend->LoadTexture(file);
  ASSERT_TRUE(tex.valid());
  Frame f;
  // The centres are 15 and 20 pixels apart, less than the card size, so neighbours overlap and a
  // change to a lower card has to come out correctly beneath those above it.
  for (int i = 0; i < 6; ++i) f.cards.push_back({20.f + i * 15, 40.f + i * 20, 0, eng::Color::White(), i == 2});

  // The steps build on one another, so their order and indexes matter: the rectangle inserted at
  // index 2 is the one that cards[2] moves in the next step. The first step has an empty function,
  // not nullptr, because the first frame must be drawn although nothing was edited. For the
  // bounded step, a card turned by 0.3 fills a box of about 41 x 47; moved by 11.25 it touches
  // some 41 x 58 = 2400 pixels, which leaves room below 4000 of the screen's 24000.
  const Step steps[] = {
      {"first frame", [](Frame&) {}},
      {"unchanged", nullptr},
      {"top card lifted and turned", [](Frame& g) { g.cards.back().turn = 0.3f; }},
      {"top card moves on", [](Frame& g) { g.cards.back().x += 7.5f; }},
      // Only around the card's old and new place, not the whole 120 x 200.
      {"top card moves again", [](Frame& g) { g.cards.back().y -= 11.25f; }, 4000},
      {"unchanged after moving", nullptr},
      {"a card under the cached layer's top changes", [](Frame& g) { g.cards[1].tint = {1, 0.5f, 0.5f, 1}; }},
      {"a clipped card moves", [](Frame& g) { g.cards[2].x += 20; }},
      {"a card is gone", [](Frame& g) { g.cards.erase(g.cards.begin() + 3); }},
      {"a card is dealt on top", [](Frame& g) { g.cards.push_back({90, 150, 0.1f, {1, 1, 1, 0.5f}}); }},
      {"a card is mirrored", [](Frame& g) { g.cards[0].mirrored = true; }},
      {"a see-through rectangle moves over the cards",
       [](Frame& g) { g.cards.insert(g.cards.begin() + 2, {50, 70, 0, {0.9f, 0.2f, 0.1f, 0.4f}, false, false, true}); }},
      {"the rectangle moves on", [](Frame& g) { g.cards[2].x += 13; }},
      {"the backdrop changes", [](Frame& g) { g.backdrop = {0.3f, 0.3f, 0.6f, 1}; }},
      {"the clear colour changes", [](Frame& g) { g.clear = {0.5f, 0, 0, 1}; }},
      {"top card moves over the new backdrop", [](Frame& g) { g.cards.back().x -= 30; }},
      {"everything goes", [](Frame& g) { g.cards.clear(); }},
      {"unchanged at the end", nullptr},
  };
  for (const Step& s : steps) {
    if (s.change) s.change(f);
    Draw(*kept.backend, tex, f);
    EXPECT_EQ(kept.backend->LastFrameDrew(), s.change != nullptr) << s.what;
    if (s.redrawn >= 0) {
      EXPECT_LE(kept.backend->RedrawnPixels(), s.redrawn) << s.what;
    }
    // A new renderer for each step has no earlier frame to reuse. It loads the texture itself
    // because a handle belongs to the backend that issued it.
    Offscreen fresh(kW, kH);
    ASSERT_TRUE(fresh.backend);
    Draw(*fresh.backend, fresh.backend->LoadTexture(file), f);
    const std::vector<uint32_t> got = Pixels(*kept.backend), want = Pixels(*fresh.backend);
    int wrong = 0;
    // Compares colour without alpha and allows no tolerance: one pixel off by one level counts as
    // wrong.
    for (size_t i = 0; i < got.size(); ++i) wrong += (got[i] & 0xFFFFFF) != (want[i] & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << s.what;
  }
}

// A toolkit scene: a white square over a grey backdrop, and a label.
class IdleScene : public ::testing::Test {
 public:
  // The order matters: backend_ is taken before its owner moves into the engine, and the PNG is
  // written before the engine's renderer loads it. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    view_ = std::make_unique<Offscreen>(kW, kH, assets_.path());
    ASSERT_TRUE(view_->backend);
    backend_ = view_->backend;
    std::vector<uint32_t> white(16, 0xFFFFFFFFu);
    ASSERT_TRUE(test::WritePng(assets_.File("white.png"), 4, 4, white));
    eng::EngineServices s;
    s.render = std::move(view_->backendOwner);
    s.assetRoot = assets_.path();
    s.screenWidth = kW;
    s.screenHeight = kH;
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    root_ = engine_->CreateObject("UIRoot");
    // A design height equal to the screen height makes one toolkit unit one pixel. The origin is
    // the screen centre with y up, so (-30, 50) lands at pixel (60 - 30, 100 - 50) = (30, 50).
    root_->AddComponent<ui::UIRoot>()->designHeight = kH;
    white_ = engine_->render().LoadTexture(assets_.File("white.png"));
    const eng::TextureHandle tex = white_;
    backdrop_ = Square("backdrop", tex, {0, 0}, kW, kH, {0.5f, 0.5f, 0.5f, 1});
    square_ = Square("square", tex, {-30, 50}, 20, 20, eng::Color::White());  // screen 20..40 x 40..60
    auto* l = engine_->CreateObject("label", root_);
    l->localPosition = {0, -60};
    label_ = l->AddComponent<ui::UILabel>();
    label_->SetText("Idle");
    label_->fontSize = 24;
    label_->width = 100;
    label_->height = 30;
  }
  // Sets no depth, so the tests count on a widget made later being drawn above the earlier ones.
  ui::UITexture* Square(const char* name, const eng::TextureHandle& tex, eng::Vec2 at, float w, float h,
                        eng::Color c) {
    auto* o = engine_->CreateObject(name, root_);
    o->localPosition = {at.x, at.y};
    auto* t = o->AddComponent<ui::UITexture>();
    t->SetTexture(tex);
    t->width = w;
    t->height = h;
    t->color = c;
    return t;
  }
  // Updates the engine before drawing, so the scene sent to the renderer is this frame's. The
  // whole scene is submitted even when idle, and LastFrameDrew then tells whether the backend had
  // to draw it.
  void Frame() {
    engine_->Frame(1.0 / 60);
    engine_->render().BeginFrame(eng::Color::Black());
    ui::RenderScene(*engine_, engine_->render());
    engine_->render().EndFrame();
  }
  Rgb At(int x, int y) { return view_->At(x, y); }

  // Members are destroyed from the bottom up: the engine, which owns the backend, goes before
  // view_ with its platform, and the asset folder goes last.
  test::TempDir assets_;
  std::unique_ptr<Offscreen> view_;
  sdl::SdlRenderBackend* backend_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  eng::GameObject* root_ = nullptr;
  ui::UITexture* backdrop_ = nullptr;
  ui::UITexture* square_ = nullptr;
  ui::UILabel* label_ = nullptr;
  eng::TextureHandle white_;
};

// The pixel has to be one whose colour the change alters, otherwise the test could pass on a stale
// frame.
struct LateChange {
  const char* name;
  std::function<void(IdleScene&)> change;
  int x, y;  // a pixel that shows it
  Rgb want;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one from IdleScene.
class ChangeAfterIdle : public IdleScene, public ::testing::WithParamInterface<LateChange> {};

TEST_P(ChangeAfterIdle, AppearsInTheNextFrame) {
  const LateChange& c = GetParam();
  Frame();
  ASSERT_TRUE(Near(At(30, 50), {255, 255, 255}));
  // The scene has to settle first: thirty frames with nothing drawn show that the backend is
  // really idle, so the change below has to wake it.
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_FALSE(backend_->LastFrameDrew()) << "idle frame " << i << " drew";
  }
  c.change(*this);
  Frame();
  EXPECT_TRUE(backend_->LastFrameDrew());
  EXPECT_TRUE(Near(At(c.x, c.y), c.want)) << c.name;
  // One change costs one drawn frame. The next is skipped again and must still show the new
  // colour, not the frame from before the change.
  Frame();
  EXPECT_FALSE(backend_->LastFrameDrew()) << "idle again";
  EXPECT_TRUE(Near(At(c.x, c.y), c.want)) << c.name;
}

// Half grey reads as 128, the colour that appears once the square is gone from (30, 50). Moving it
// by 40 puts it at x 60 to 80. The backdrop is probed at x = 80, clear of the square, and the late
// widget at 60 + 30 = 90. These functions live outside the fixture, which is why its members are
// public.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeAfterIdle,
    ::testing::Values(
        LateChange{"Moved", [](IdleScene& s) { s.square_->gameObject->localPosition.x += 40; }, 30, 50, {128, 128, 128}},
        LateChange{"Recoloured", [](IdleScene& s) { s.square_->color = {1, 0, 0, 1}; }, 30, 50, {255, 0, 0}},
        LateChange{"Faded", [](IdleScene& s) { s.square_->SetAlpha(0); }, 30, 50, {128, 128, 128}},
        LateChange{"Hidden", [](IdleScene& s) { s.square_->gameObject->SetActive(false); }, 30, 50, {128, 128, 128}},
        LateChange{"Destroyed", [](IdleScene& s) { s.engine_->Destroy(s.square_->gameObject); }, 30, 50,
                   {128, 128, 128}},
        LateChange{"BackdropBelowIt", [](IdleScene& s) { s.backdrop_->color = {0, 0, 1, 1}; }, 80, 50, {0, 0, 255}},
        LateChange{"NewWidgetOnTop",
                   [](IdleScene& s) { s.Square("late", s.white_, {30, 50}, 20, 20, {0, 1, 0, 1}); }, 90, 50,
                   {0, 255, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleScene, NewTextAfterAnIdleSpellIsDrawn) {
  Frame();
  std::vector<uint32_t> before;
  // The label's centre is at y = 100 + 60 = 160, within rows 130 to 169, and the square ends at
  // 60. Only the text can make the two strips differ.
  ASSERT_TRUE(backend_->ReadPixels(0, 130, kW, 40, before));
  for (int i = 0; i < 10; ++i) Frame();
  label_->SetText("Busy!");
  Frame();
  std::vector<uint32_t> after;
  ASSERT_TRUE(backend_->ReadPixels(0, 130, kW, 40, after));
  EXPECT_NE(before, after);
}

// A PNG's pixel, read back as the player would see it.
Rgb PngAt(const std::string& file, int x, int y) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {-1, -1, -1};
  // Converted so that the pixel has the layout ToRgb expects, whatever format the PNG was loaded
  // in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  const Rgb c = test::ToRgb(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
  SDL_FreeSurface(s);
  return c;
}

TEST_F(IdleScene, ScreenshotsAfterAnIdleSpellShowTheCurrentFrame) {
  // Idle frames come both before and after the recolouring. A screenshot taken from an older kept
  // image would show the square white instead of blue.
  for (int i = 0; i < 10; ++i) Frame();
  square_->color = {0, 0, 1, 1};
  Frame();
  for (int i = 0; i < 10; ++i) Frame();
  // Between frames, and inside one (as the script's shot does) when nothing changed.
  const std::string between = assets_.File("between.png"), inside = assets_.File("inside.png");
  ASSERT_TRUE(engine_->render().SaveScreenshot(between));
  engine_->render().BeginFrame(eng::Color::Black());
  ui::RenderScene(*engine_, engine_->render());
  // Taken before EndFrame, when the backend has been sent the scene but has not finished the
  // frame.
  ASSERT_TRUE(engine_->render().SaveScreenshot(inside));
  engine_->render().EndFrame();
  for (const std::string& f : {between, inside}) {
    EXPECT_TRUE(Near(PngAt(f, 30, 50), {0, 0, 255})) << f;
    EXPECT_TRUE(Near(PngAt(f, 80, 50), {128, 128, 128})) << f;
  }
}

}  // namespace

// In a window the presented frame cannot be read back: a screenshot asked for between two
// unchanged frames must still get the frame, drawn once more. SDL's dummy video driver
// stands in for a display.
TEST(RetainedFrames, WindowScreenshotAfterAnIdleSpellIsTheFrame) {
  // Set before Create, because SDL picks its video driver when video starts. headless is left
  // alone here, so the platform takes its window path.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  sdl::Options o;
  o.width = kW;
  o.height = kH;
  auto platform = sdl::Platform::Create(o);
  if (!platform) GTEST_SKIP() << "no dummy video driver";
  auto owner = platform->MakeRenderBackend();
  auto& b = static_cast<sdl::SdlRenderBackend&>(*owner);
  test::TempDir dir;
  const eng::TextureHandle tex = b.LoadTexture(WriteGradient(dir));
  Frame f;
  f.cards.push_back({60, 100, 0, {1, 0, 0, 1}});
  for (int i = 0; i < 5; ++i) Draw(b, tex, f);
  EXPECT_FALSE(b.LastFrameDrew());
  const std::string file = dir.File("window.png");
  ASSERT_TRUE(b.SaveScreenshot(file));
  // The frame is the same as before, yet the pending screenshot must force a real draw. The file
  // is read only after this call.
  Draw(b, tex, f);
  EXPECT_TRUE(b.LastFrameDrew());
  Offscreen fresh(kW, kH);
  ASSERT_TRUE(fresh.backend);
  Draw(*fresh.backend, fresh.backend->LoadTexture(dir.File("gradient.png")), f);
  // The card's centre and two points of the bare backdrop: the card covers only x 45 to 75 and y
  // 80 to 120.
  for (auto [x, y] : {std::pair{60, 100}, {10, 10}, {100, 180}})
    EXPECT_TRUE(Near(PngAt(file, x, y), fresh.At(x, y), 2)) << x << "," << y;
  // A window uncovered after an idle spell is drawn again even though nothing changed.
  b.Invalidate();
  Draw(b, tex, f);
  EXPECT_TRUE(b.LastFrameDrew());
}

// The real table through the real renderer: every frame of a deal flying out and of a card
// lifted, dragged about and dropped is exactly what drawing it from nothing gives.
TEST(RetainedFrames, GameFramesAreWhatDrawingThemAfreshGives) {
  sdl::Options o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  o.assetRoot = FC_ASSET_DIR;
  auto platform = sdl::Platform::Create(o);
  ASSERT_TRUE(platform);
  test::GameOptions g;
  g.waitForDeal = false;
  sdl::Platform* p = platform.get();
  // The harness gets its backend from this platform through a plain pointer. The platform is
  // declared first and so outlives the harness and its engine.
  g.makeRender = [p] { return p->MakeRenderBackend(); };
  test::GameHarness h(g);
  eng::Engine& e = h.app().engine();
  auto& backend = static_cast<sdl::SdlRenderBackend&>(e.render());
  int drawn = 0, partly = 0;
  // Steps the game once, draws it and checks the result. A skipped frame returns early, as there
  // is no new drawing to compare, and stays out of both counts.
  auto frame = [&](const char* what, int i) {
    h.Step();
    e.render().BeginFrame(eng::Color::Black());
    ui::RenderScene(e, e.render());
    e.render().EndFrame();
    if (!backend.LastFrameDrew()) return;
    ++drawn;
    // Adds 1 when fewer than all 518400 pixels were redrawn.
    partly += backend.RedrawnPixels() < 540 * 960;
    EXPECT_TRUE(backend.LastFrameMatchesFreshDraw()) << what << " frame " << i;
  };
  for (int i = 0; i < 90; ++i) frame("deal", i);
  // Queued input is not handled here but waits for the step in the next frame call.
  e.QueueInput({eng::InputType::PointerDown, {40, 410}});
  for (int i = 0; i < 30; ++i) {
    const float a = 0.2f * static_cast<float>(i);
    // The pointer circles (270, 650) at radius 120, starting at (390, 650). Thirty steps of 0.2
    // reach 5.8 radians, a little short of a full turn, so the card travels in changing
    // directions.
    e.QueueInput({eng::InputType::PointerMove, {270 + 120 * std::cos(a), 650 + 120 * std::sin(a)}});
    frame("drag", i);
  }
  e.QueueInput({eng::InputType::PointerUp, {270, 650}});
  for (int i = 0; i < 60; ++i) frame("drop", i);
  // Guards against an empty pass. The match is tested only on drawn frames, so without these
  // bounds a renderer that skipped the 180 frames, or redrew the whole screen each time, would
  // pass unnoticed.
  EXPECT_GT(drawn, 60);
  EXPECT_GT(partly, 40);  // most frames redrew only a part of the screen
}
