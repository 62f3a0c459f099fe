// Frame cost of the SDL software renderer off-screen: a synthetic frame of textured quads and
// cached labels, and whole scenes drawn by the widget toolkit at 540x960 and 1080x1920. Frames
// in which something changed (a card dragged, a card lifted, a new deal flying out) and frames
// in which nothing did (idle) are measured apart; "worst ms" is the dearest changed frame.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/Platform.h"
#include "platform/sdl/SdlRender.h"
#include "app/AttachToGame.h"
#include "game/RegisterGame.h"
#include "ui/Atlas.h"
#include "ui/Events.h"
#include "ui/Localization.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

// Counts C++ allocations, so a frame that allocates shows up in the report. Kept out of
// line: inlined, the compiler pairs malloc with operator delete and warns.
static std::atomic<long> g_news{0};
__attribute__((noinline)) void* operator new(std::size_t n) {
  g_news.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kWidth = 540, kHeight = 960;

std::unique_ptr<sdl::Platform> Offscreen(const std::string& assetRoot = {}, int width = kWidth,
                                         int height = kHeight) {
  sdl::Options o;
  o.headless = true;
  o.width = width;
  o.height = height;
  o.assetRoot = assetRoot;
  return sdl::Platform::Create(o);
}

// An atlas-like page: 8x8 cells of rounded, straight-alpha cards, drawn at half size.
std::string WriteCardPage() {
  const int size = 1024, cell = 128;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int cx = x % cell, cy = y % cell;
      const float dx = std::max(0.f, std::abs(cx - 63.5f) - 50), dy = std::max(0.f, std::abs(cy - 63.5f) - 50);
      const float a = std::clamp(13.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      const uint32_t rgb = ((x / cell * 32) << 16) | ((y / cell * 32) << 8) | 0xC0;
      px[y * (s->pitch / 4) + x] = (static_cast<uint32_t>(a * 255) << 24) | (a > 0 ? rgb : 0);
    }
  const std::string file = (std::filesystem::temp_directory_path() / "fc-bench-cards.png").string();
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  return file;
}

void BM_SyntheticFrame(benchmark::State& state) {
  eng::Log::SetConsoleLevel(eng::LogLevel::Error);
  auto platform = Offscreen();
  if (!platform) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  auto backend = platform->MakeRenderBackend();
  const std::string page = WriteCardPage();
  const eng::TextureHandle cards = backend->LoadTexture(page);
  std::filesystem::remove(page);
  // 80 cards (every eighth turned) and 20 labels, two of them Chinese.
  struct Quad {
    eng::Rect src;
    eng::Vec2 dst[4];
  };
  std::vector<Quad> quads;
  for (int i = 0; i < 80; ++i) {
    Quad q;
    q.src = {float(i % 8 * 128), float(i / 8 % 8 * 128), 128, 128};
    const float cx = 40 + (i % 8) * 65.f, cy = 60 + (i / 8) * 90.f, h = 32;
    const float turn = i % 8 == 0 ? 0.26f : 0.f, c = std::cos(turn), sn = std::sin(turn);
    const eng::Vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int k = 0; k < 4; ++k)
      q.dst[k] = {cx + corners[k].x * c - corners[k].y * sn, cy + corners[k].x * sn + corners[k].y * c};
    quads.push_back(q);
  }
  std::vector<std::string> labels;
  for (int i = 0; i < 18; ++i) labels.push_back("Label " + std::to_string(i));
  labels.push_back("新游戏");
  labels.push_back("每日挑战");
  const eng::TextStyle style{.pixelSize = 24};

  // The first card steps a pixel each frame, so every frame is drawn in full from the bottom.
  int step = 0;
  auto frame = [&] {
    const float nudge = (++step & 1) ? 1.f : -1.f;
    for (eng::Vec2& v : quads[0].dst) v.x += nudge;
    backend->BeginFrame({0.1f, 0.3f, 0.15f, 1});
    for (const Quad& q : quads) backend->DrawQuad(cards, q.src, q.dst, eng::Color::White());
    for (size_t i = 0; i < labels.size(); ++i) {
      const eng::TextureHandle t = backend->RenderText(labels[i], style);
      const float x = 20 + (i % 4) * 130.f, y = 800 + (i / 4) * 30.f;
      const eng::Vec2 dst[4] = {{x, y}, {x + t.width, y}, {x + t.width, y + t.height}, {x, y + t.height}};
      backend->DrawQuad(t, {0, 0, float(t.width), float(t.height)}, dst, {1, 1, 0.8f, 1});
    }
    backend->EndFrame();
  };
  frame();  // renders the labels into the cache
  const long before = g_news.load();
  for (auto _ : state) frame();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["news/frame"] = double(g_news.load() - before) / double(state.iterations());
}
BENCHMARK(BM_SyntheticFrame)->Unit(benchmark::kMillisecond);

// What happens between frames of a scene benchmark.
enum class Motion {
  Idle,  // nothing: every frame shows what the last one did
  Drag,  // a finger holds the first column's top card and circles it over the empty table
  Deal,  // new games are dealt (Ctrl+N), one after the other; only the frames that draw count
  Lift,  // a card is picked up: only the frame it leaves the column counts
};

// A whole scene drawn each frame, as the main loop does: the demo scene (backdrop, titles in
// four scripts, a fan of cards, a button) and the game scene once its deal is laid out.
void BM_Scene(benchmark::State& state, const char* scene, int warmFrames, Motion motion, int width, int height) {
  eng::Log::SetConsoleLevel(eng::LogLevel::Error);
  const std::string assets = FC_ASSET_DIR;
  if (!std::filesystem::exists(assets + "/Scenes/" + scene + ".json")) {
    state.SkipWithError("scene missing from the build's assets");
    return;
  }
  auto platform = Offscreen(assets, width, height);
  if (!platform) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  eng::EngineServices s;
  s.render = platform->MakeRenderBackend();
  s.assetRoot = assets;
  s.screenWidth = width;
  s.screenHeight = height;
  eng::Engine engine(std::move(s));
  ui::RegisterUiComponents();
  RegisterGameComponents();
  RegisterAppComponents();
  AttachToGame(engine);
  ui::EventSystem events;  // taps and drags reach the widgets, as in the game
  ui::Atlas::Main().Load();
  ui::Localization::Main().Load();
  if (!engine.LoadSceneNow(scene)) {
    state.SkipWithError("scene did not load");
    return;
  }
  int64_t frames = 0;
  auto frame = [&] {
    ++frames;
    engine.Frame(1.0 / 60);
    engine.render().BeginFrame(eng::Color::Black());
    ui::RenderScene(engine, engine.render());
    engine.render().EndFrame();
  };
  for (int i = 0; i < warmFrames; ++i) frame();  // dealt, labels rendered and cached
  // Screen positions as shares of the screen, so both sizes drag the same card the same way.
  const float sx = width / 540.f, sy = height / 960.f;
  int tick = 0;
  auto move = [&] {
    const float a = 0.15f * static_cast<float>(++tick);
    engine.QueueInput({eng::InputType::PointerMove, {(270 + 120 * std::cos(a)) * sx, (650 + 120 * std::sin(a)) * sy}});
  };
  if (motion == Motion::Drag) {
    engine.QueueInput({eng::InputType::PointerDown, {40 * sx, 410 * sy}});
    frame();
    for (int i = 0; i < 20; ++i) {  // the card is lifted and follows the finger
      move();
      frame();
    }
  }
  auto lift = [&] {
    engine.QueueInput({eng::InputType::PointerDown, {40 * sx, 410 * sy}});
    frame();
    engine.QueueInput({eng::InputType::PointerMove, {60 * sx, 450 * sy}});
  };
  auto drop = [&] {
    engine.QueueInput({eng::InputType::PointerUp, {60 * sx, 450 * sy}});
    for (int i = 0; i < 600; ++i) {
      frame();
      if (!engine.render().LastFrameDrew()) break;
    }
  };
  auto deal = [&] {
    engine.QueueInput({eng::InputType::KeyDown, {}, 'n', /*ctrl=*/true});
    engine.QueueInput({eng::InputType::KeyUp, {}, 'n', /*ctrl=*/true});
  };
  if (motion == Motion::Deal) {
    deal();
    for (int i = 0; i < 20; ++i) frame();
  }
  if (const char* shot = std::getenv("FC_BENCH_SCREENSHOT")) engine.render().SaveScreenshot(shot);
  auto& backend = static_cast<sdl::SdlRenderBackend&>(engine.render());
  double worst = 0;
  int64_t redrawn = 0;
  int64_t drew = 0;
  auto timed = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (backend.LastFrameDrew()) {
      worst = std::max(worst, t);
      redrawn += backend.RedrawnPixels();
      ++drew;
    }
    return t;
  };
  const long before = g_news.load();
  const int64_t framesBefore = frames;
  for (auto _ : state) {
    if (motion == Motion::Drag) move();
    if (motion == Motion::Lift) {
      state.PauseTiming();
      lift();
      state.ResumeTiming();
      state.SetIterationTime(timed());
      state.PauseTiming();
      drop();
      state.ResumeTiming();
      continue;
    }
    if (motion != Motion::Deal) {
      timed();
      continue;
    }
    // Timed by hand: the settled frames between two deals are not deal frames.
    for (int tries = 0;; ++tries) {
      const double t = timed();
      if (engine.render().LastFrameDrew() || tries > 600) {
        state.SetIterationTime(t);
        break;
      }
      deal();
    }
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // Over every frame run, the untimed ones of lifts and deals too (settling, waiting for a deal).
  state.counters["news/frame"] = double(g_news.load() - before) / double(std::max<int64_t>(frames - framesBefore, 1));
  state.counters["drew"] = double(drew) / double(state.iterations());  // 1: every frame changed, 0: none
  if (drew) {
    state.counters["worst ms"] = worst * 1000;
    state.counters["redrawn px"] = double(redrawn) / double(drew);
  }
}
BENCHMARK_CAPTURE(BM_Scene, demo, "Demo", 1, Motion::Idle, 540, 960)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_drag_540x960, "kongdang", 240, Motion::Drag, 540, 960)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_deal_540x960, "kongdang", 240, Motion::Deal, 540, 960)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_lift_540x960, "kongdang", 240, Motion::Lift, 540, 960)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_idle_540x960, "kongdang", 240, Motion::Idle, 540, 960)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_drag_1080x1920, "kongdang", 240, Motion::Drag, 1080, 1920)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_deal_1080x1920, "kongdang", 240, Motion::Deal, 1080, 1920)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_lift_1080x1920, "kongdang", 240, Motion::Lift, 1080, 1920)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, game_idle_1080x1920, "kongdang", 240, Motion::Idle, 1080, 1920)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
