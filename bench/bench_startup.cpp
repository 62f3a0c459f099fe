// Start-up time: from process start to the first frame of the game scene, and the peak memory,
// for the real program; then the same start step by step in this process, to show what costs.
// Usage: bench_startup [runs [program]]   (by default the game program built beside this benchmark)
#include "app/AttachToGame.h"
#include "game/GameControl_kd.h"
#include "game/RegisterGame.h"
#include "game/SolvableData_kd.h"
#include "platform/sdl/Platform.h"
#include "ui/Atlas.h"
#include "ui/Localization.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
std::string program = FC_FREECELL_BIN;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Run {
  double ms = 0;
  long maxRssKb = 0;
  int status = -1;
};

// One run of the program as a player's first frame would see it: the game scene at once
// (a chosen deal skips the start-up scene and its deliberate wait), one frame, quit.
Run RunProgram(bool headless) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("fc-bench-start-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<std::string> args{program, "--data-dir", dir, "--deal", "easy:1", "--frames", "1"};
  if (headless) args.push_back("--headless");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run r;
  const auto t0 = Clock::now();
  std::fflush(nullptr);  // what is printed so far must not be printed again by the child
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  r.ms = Ms(t0, Clock::now());
  r.maxRssKb = ru.ru_maxrss;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove_all(dir);
  return r;
}

void Whole(const char* what, bool headless, int runs) {
  std::vector<double> ms;
  long rss = 0;
  for (int i = 0; i < runs; ++i) {
    Run r = RunProgram(headless);
    if (r.status != 0) {
      std::printf("%-9s not measured (the program exited with %d%s)\n", what, r.status,
                  headless ? "" : "; no display?");
      return;
    }
    ms.push_back(r.ms);
    rss = std::max(rss, r.maxRssKb);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-9s start to first game frame: median %.1f ms (best %.1f, worst %.1f) over %d runs; peak memory %.1f MB\n",
              what, ms[ms.size() / 2], ms.front(), ms.back(), runs, rss / 1024.0);
}

// The program's start, step by step, in this process (headless).
void Parts() {
  eng::Log::SetConsoleLevel(eng::LogLevel::Error);
  std::vector<std::pair<std::string, double>> parts;
  auto t = Clock::now();
  auto mark = [&](const char* name) {
    const auto now = Clock::now();
    parts.emplace_back(name, Ms(t, now));
    t = now;
  };
  sdl::Options o;
  o.headless = true;
  o.frames = 1;
  o.assetRoot = FC_ASSET_DIR;
  auto platform = sdl::Platform::Create(o);
  if (!platform) {
    std::printf("parts: no off-screen renderer\n");
    return;
  }
  mark("SDL, fonts and the off-screen renderer");
  eng::EngineServices s;
  s.clock = platform->MakeClock();
  s.render = platform->MakeRenderBackend();
  s.audio = platform->MakeAudio();
  s.prefs = std::make_unique<eng::MemoryStore>();
  s.host = std::make_unique<eng::RecordingHost>();
  s.assetRoot = FC_ASSET_DIR;
  eng::Engine engine(std::move(s));
  ui::RegisterUiComponents();
  RegisterGameComponents();
  RegisterAppComponents();
  AttachToGame(engine);
  mark("engine and its services");
  ui::Atlas::Main().Load();
  mark("atlas index and the pages in use");
  ui::Localization::Main().Load();
  mark("text table");
  GameControl_kd::SetFirstDeal(SolvableData_kd::Deals(1).front());
  engine.LoadSceneNow("kongdang");
  mark("game scene: objects, 52 cards, screens");
  engine.Frame(1.0 / 60);
  mark("first frame: deal tables, sounds, the deal begins");
  ui::RenderScene(engine, engine.render());
  mark("first render: textures drawn, labels set in type");
  double total = 0;
  for (auto& [n, ms] : parts) total += ms;
  std::printf("parts (in this process, headless, %.1f ms in all):\n", total);
  for (auto& [n, ms] : parts) std::printf("  %7.1f ms  %s\n", ms, n.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  if (argc > 2) program = argv[2];  // another build of the game, to compare
  Whole("headless", true, runs);
  Whole("window", false, runs);
  Parts();
  return 0;
}
