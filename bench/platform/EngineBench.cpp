// Frame dispatch cost per behaviour, and the cost of many live timers and sequences.
#include <benchmark/benchmark.h>

#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

class Ticker : public platform::Behaviour {
 public:
  void Update() override { ++count; }
  int count = 0;
};

class Sleeper : public platform::Behaviour {};

struct World {
  World() {
    platform::Log::SetQuiet(true);
    engine.scenes.RegisterScene(0, "bench", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
  }
  platform::Engine engine;
};

// One frame with N updating behaviours; the counter reports the cost per behaviour.
void BM_UpdateDispatch(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    platform::GameObject::Create("ticker")->AddComponent<Ticker>();
    // Idle behaviours beside them must cost nothing per frame.
    platform::GameObject::Create("sleeper")->AddComponent<Sleeper>();
  }
  world.engine.Tick(1.0 / 60);
  for (auto _ : state) world.engine.frameLists.Run(platform::FrameLists::Update);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// A whole frame of the loop with N behaviours (fixed steps, timers, flush included).
void BM_WholeFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) platform::GameObject::Create("ticker")->AddComponent<Ticker>();
  for (auto _ : state) world.engine.Tick(1.0 / 60);
}
BENCHMARK(BM_WholeFrame)->Arg(10000);

// A frame with N live one-second repeating timers, as facilities count down; about 1/60 of them
// fire each frame.
void BM_LiveTimers(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  int fired = 0;
  for (int i = 0; i < count; ++i) {
    world.engine.timers.Every(1.0 + (i % 60) / 60.0, [&fired] { ++fired; });
  }
  for (auto _ : state) world.engine.Tick(1.0 / 60);
  benchmark::DoNotOptimize(fired);
  state.counters["ns_per_timer"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiveTimers)->Arg(10000);

platform::Routine Blinker(int* flips) {
  for (;;) {
    co_await platform::Wait(0.5);
    ++*flips;
  }
}

// A frame with N sequences waiting on game time.
void BM_LiveSequences(benchmark::State& state) {
  World world;
  int flips = 0;
  for (int i = 0; i < state.range(0); ++i) world.engine.coroutines.Start(Blinker(&flips));
  for (auto _ : state) world.engine.Tick(1.0 / 60);
  benchmark::DoNotOptimize(flips);
}
BENCHMARK(BM_LiveSequences)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
