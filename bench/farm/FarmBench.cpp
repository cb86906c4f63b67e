// Game-logic time and heap allocations per frame of the whole farm with every facility unlocked
// and working (after three rounds of a player keeping it busy), the same with the layout ten times over, a new game's
// steady frame, and restoring the farm after a minute and after thirty days away. The save is a SQLite file, as in the
// game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/BusyFarm.h"

namespace {

using bench::Farm;

void FrameTimes(benchmark::State& state, int copies, bool busy = true) {
  Farm farm(copies, busy);
  if (!farm.ready) {
    state.SkipWithError(("the farm did not build: " + farm.problem).c_str());
    return;
  }
  // The busy farm in its steady state, not in its first minutes of filling up.
  if (busy) farm.WarmUp();
  std::vector<double> times;
  times.reserve(static_cast<size_t>(state.max_iterations));
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    farm.engine->Tick(1.0 / 60);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["machines"] = farm.machines;
}

// Frames each frame benchmark runs: 3000, or PLUMBROOK_BENCH_FRAMES. Instructions per frame are
// the difference of two callgrind runs with different counts, divided by the difference.
int FramesToRun() {
  const char* asked = std::getenv("PLUMBROOK_BENCH_FRAMES");
  const int frames = asked != nullptr ? std::atoi(asked) : 0;
  return frames > 0 ? frames : 3000;
}

void BM_FarmFrame(benchmark::State& state) { FrameTimes(state, 1); }
BENCHMARK(BM_FarmFrame)->Iterations(FramesToRun());

void BM_FarmFrameTenFarms(benchmark::State& state) { FrameTimes(state, 10); }
BENCHMARK(BM_FarmFrameTenFarms)->Iterations(FramesToRun());

// A new game a minute in, the farmer standing: the steady headless frame.
void BM_NewGameSteadyFrame(benchmark::State& state) { FrameTimes(state, 1, false); }
BENCHMARK(BM_NewGameSteadyFrame)->Iterations(FramesToRun());

// The farm scene built again over a save left `away` seconds ago, through the facilities' own
// catch-up (machines restore 1.5 s after they wake).
void Restore(benchmark::State& state, double away) {
  Farm farm(1);
  if (!farm.ready) {
    state.SkipWithError("the farm did not build");
    return;
  }
  auto& scenes = farm.engine->scenes;
  for (auto _ : state) {
    state.PauseTiming();
    farm.engine->NotifyPause(true);  // stores the time of leaving
    auto clock = std::make_shared<platform::ManualWallClock>();
    farm.engine->SetWallClock(clock);
    farm.engine->NotifyPause(true);
    clock->AdvanceSeconds(away);
    scenes.UnloadSceneAsync(1);
    farm.engine->Tick(1.0 / 60);
    state.ResumeTiming();
    scenes.LoadSceneAsync(1);
    for (int i = 0; i < 100; ++i) farm.engine->Tick(1.0 / 60);
  }
}

void BM_RestoreAfterOneMinute(benchmark::State& state) { Restore(state, 60); }
BENCHMARK(BM_RestoreAfterOneMinute)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RestoreAfterThirtyDays(benchmark::State& state) { Restore(state, 30 * 86400.0); }
BENCHMARK(BM_RestoreAfterThirtyDays)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
