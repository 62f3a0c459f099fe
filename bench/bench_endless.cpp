// Endless deals: the time to find and grade deal N of a level (a number not looked at before).
#include "game/EndlessDeals.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EndlessDeal(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  // Each iteration asks for a fresh stretch of numbers, so no answer comes from the run's memory.
  uint32_t from = 100000u * static_cast<uint32_t>(level);
  uint32_t skipped = 0;
  for (auto _ : state) {
    auto deal = endless::Find(level, from);
    if (!deal) {
      state.SkipWithError("no deal found");
      break;
    }
    skipped += deal->number - from;
    from = deal->number + 5000;
  }
  state.counters["numbers_skipped"] = benchmark::Counter(skipped, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EndlessDeal)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
