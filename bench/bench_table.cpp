// How fast the game scene runs headless (no drawing) through a deal and a played game, and
// whether a frame of steady play allocates: a global operator new counter watches every frame.
#include "game/GameControl_kd.h"
#include "app/AttachToGame.h"
#include "game/RegisterGame.h"
#include "game/SolvableData_kd.h"
#include "solver/Solver.h"
#include "table/CardSlot_kd.h"
#include "ui/Atlas.h"
#include "ui/Events.h"
#include "ui/Localization.h"
#include "ui/Widgets.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// The counting operator new hands out malloc'd memory, so its deletes free it (the compiler
// cannot see that the two belong together).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game scene, headless, with the first easy deal and its solution.
struct Game {
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<ui::EventSystem> events;
  std::string deal;
  std::vector<solver::Move> solution;
  long long frames = 0;

  Game() {
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::EngineServices s;
    s.clock = std::make_unique<eng::ManualClock>(1.7e9, 0, true);
    s.prefs = std::make_unique<eng::MemoryStore>();
    s.assetRoot = FC_ASSET_DIR;
    engine = std::make_unique<eng::Engine>(std::move(s));
    ui::RegisterUiComponents();
    RegisterGameComponents();
    RegisterAppComponents();
    AttachToGame(*engine);
    ui::Atlas::Main().Load();
    ui::Localization::Main().Load();
    events = std::make_unique<ui::EventSystem>();
    deal = SolvableData_kd::Deals(1).front();
    solution = solver::Solve(*solver::ParseDealText(deal)).moves;
    GameControl_kd::SetFirstDeal(deal);
    engine->LoadSceneNow("kongdang");
  }
  ~Game() {
    events.reset();
    engine.reset();
  }
  GameControl_kd& ctrl() { return *GameControl_kd::gameControl; }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    frames += n;
  }
  bool Busy() {
    if (ctrl().gameInit || ctrl().IsDealing() || ctrl().autoPlaying) return true;
    for (CardSlot_kd* s : ctrl().allCardSlot)
      if (s->needRefresh || s->moveCtrl->state != MoveCardCtrl_kd::State::none) return true;
    for (CardBase_kd* c : ctrl().deck)
      if (c->state != CardBase_kd::State::ide) return true;
    return false;
  }
  void Settle() {
    for (int i = 0; i < 600 && Busy(); ++i) Step();
    Step(2);
  }
  eng::Vec2 Screen(eng::Vec3 u) { return ui::UIRoot::Active()->RootToScreen({u.x, u.y}); }
  // One solver move played as a player's drag: press, six moves, release. False when the
  // table does not hold the move's cards (the game and the solver disagree).
  bool Play(const solver::Move& m) {
    CardSlot_kd* src = ctrl().allCardSlot[m.src];
    CardSlot_kd* dst = ctrl().allCardSlot[m.dst];
    if (src->Count() < m.count) return false;
    const int before = dst->Count();
    CardBase_kd* card = src->cardStack[src->cardStack.size() - m.count];
    const CardBase_kd* top = dst->GetTopCard();
    eng::Vec3 to = top ? top->GetPosition() : dst->Position();
    to.y += m.dst < 10 ? 60 : -40;  // clear of the neighbouring row's empty piles
    const eng::Vec3 from = card->GetPosition();
    const eng::Vec2 a = Screen({from.x, from.y + 30, 0}), b = Screen({to.x, to.y + 30, 0});
    engine->QueueInput({eng::InputType::PointerDown, a});
    Step();
    for (int i = 1; i <= 6; ++i) {
      const float t = i / 6.f;
      engine->QueueInput({eng::InputType::PointerMove, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}});
      Step();
    }
    engine->QueueInput({eng::InputType::PointerUp, b});
    Step();
    Settle();
    return dst->Count() == before + m.count;
  }
  bool Won() { return ctrl().isWin; }
  static long long allocations() { return g_allocations.load(std::memory_order_relaxed); }
};

// A whole game per iteration: a new deal of the first easy deal with its animation, then the
// solver's solution dragged card by card to four Kings. Items are frames.
void BM_DealAndPlayAGame(benchmark::State& state) {
  Game g;
  g.Settle();
  long long frames = 0, allocations = 0, moves = 0;
  bool allWon = true;
  for (auto _ : state) {
    GameControl_kd::SetFirstDeal(g.deal);
    g.ctrl().StartNewGame(false, 0);
    const long long f0 = g.frames, a0 = g.allocations();
    g.Settle();
    for (const solver::Move& m : g.solution)
      if (!g.Play(m)) {
        state.SkipWithError("a move of the solution was refused");
        return;
      }
    allWon = allWon && g.Won();
    frames += g.frames - f0;
    allocations += g.allocations() - a0;
    moves += static_cast<long long>(g.solution.size());
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocs_per_move"] = static_cast<double>(allocations) / static_cast<double>(moves);
  state.counters["won"] = allWon ? 1 : 0;
}

// Steady play: the table laid out after the deal and after moves, nobody touching it.
// Items are frames; the counter is the allocations per frame (it must be 0).
void BM_SteadyFrames(benchmark::State& state) {
  Game g;
  g.Settle();
  for (size_t i = 0; i < 10 && i < g.solution.size(); ++i)
    if (!g.Play(g.solution[i])) {
      state.SkipWithError("a move of the solution was refused");
      return;
    }
  g.Settle();
  // 20 s untouched first: the one automatic hint of an idle spell comes and goes (it is an
  // event of the spell, not of each frame).
  g.Step(1200);
  // Counted around each frame only, so the benchmark library's own bookkeeping is left out.
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    const long long before = g.allocations();
    g.Step();
    allocations += g.allocations() - before;
    ++frames;
  }
  state.SetItemsProcessed(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames));
  state.counters["allocs_total"] = static_cast<double>(allocations);
}

}  // namespace

BENCHMARK(BM_DealAndPlayAGame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SteadyFrames)->MinTime(1.0);
BENCHMARK_MAIN();
