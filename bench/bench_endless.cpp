// Endless deals: the time to find and grade deal N of a level (a number not looked at before),
// and the time a new game waits for its endless deal once the grading worker had its head start.
#include "game/CardSolvableRound_kd.h"
#include "game/EndlessDeals.h"
#include "game/EndlessGrader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Each benchmark asks for its own stretch of numbers, so no answer comes from the run's memory.
uint32_t FreshStretch(int bench, int level) { return 1000000u * static_cast<uint32_t>(bench) + 100000u * static_cast<uint32_t>(level); }

void BM_EndlessDeal(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  uint32_t from = FreshStretch(1, level);
  uint32_t skipped = 0;
  double worst = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto deal = endless::Find(level, from);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (!deal) {
      state.SkipWithError("no deal found");
      break;
    }
    skipped += deal->number - from;
    from = deal->number + 5000;
  }
  state.counters["numbers_skipped"] = benchmark::Counter(skipped, benchmark::Counter::kAvgIterations);
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_EndlessDeal)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(40);

// What a new game of the endless source does for its deal after the worker graded ahead (while
// the player played the game before, or in an earlier run whose ready numbers were kept): the
// deal from memory, read into the round that is dealt.
void BM_NewGameWaitAfterHeadStart(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  EndlessGrader grader;
  uint32_t from = FreshStretch(2, level);
  for (auto _ : state) {
    state.PauseTiming();
    std::array<uint32_t, 3> follow{};
    follow[static_cast<size_t>(level - 1)] = from;
    grader.Follow(follow, level);
    while (!grader.Idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    state.ResumeTiming();
    endless::Deal deal;
    if (endless::FindKnown(level, from, &deal) != endless::Known::ready) {
      state.SkipWithError("the worker did not grade ahead");
      break;
    }
    std::string why;
    auto round = CardSolvableRound_kd::Parse(deal.text, &why);
    benchmark::DoNotOptimize(round);
    from = deal.number + 1;  // the next new game's: graded ahead with this one
  }
}
BENCHMARK(BM_NewGameWaitAfterHeadStart)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
