// The event bus post against a plain loop over function pointers and Boost.Signals2, and the
// start-up from nothing to the farm scene built.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/EventDispatcher.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "scenes/GameScenes.h"
#ifdef PLUMBROOK_HAVE_BOOST
#include <boost/signals2.hpp>
#endif

namespace {

int sink = 0;

struct Listener {
  int seen = 0;
  void OnEvent(const Observer::Payload& payload) { seen += payload.GetOr<int>(1); }
};

// Every contender hands its handlers the same payload, built before the timed loop, they all do
// the same work with it and end each round with the same memory barrier, so the figures compare
// the dispatch alone.
void FreeHandler(const Observer::Payload& payload) { sink += payload.GetOr<int>(1); }

struct Bench {
  Bench() {
    platform::Log::SetQuiet(true);
    engine.scenes.RegisterScene(0, "bench", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
  }
  platform::Engine engine;
};

void BM_EventBusPost(benchmark::State& state) {
  Bench bench;
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  auto& bus = Observer::EventDispatcher::Instance();
  for (Listener& listener : listeners) {
    bus.RegisterListener(Observer::EventID::OnChangeGold, Observer::Callback::Bind<&Listener::OnEvent>(&listener));
  }
  // Built once outside the timed loop, as the other contenders' payloads are.
  const int value = 1;
  const Observer::Payload payload(value);
  for (auto _ : state) {
    bus.PostEvent(Observer::EventID::OnChangeGold, payload);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().seen);
}
BENCHMARK(BM_EventBusPost)->Arg(1)->Arg(10);

void BM_PlainLoop(benchmark::State& state) {
  std::vector<void (*)(const Observer::Payload&)> handlers(static_cast<size_t>(state.range(0)), &FreeHandler);
  benchmark::DoNotOptimize(handlers.data());
  const int value = 1;
  const Observer::Payload payload(value);
  for (auto _ : state) {
    for (auto* handler : handlers) handler(payload);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(10);

#ifdef PLUMBROOK_HAVE_BOOST
void BM_BoostSignals2(benchmark::State& state) {
  boost::signals2::signal<void(const Observer::Payload&)> signal;
  for (int i = 0; i < state.range(0); ++i) signal.connect(&FreeHandler);
  const int value = 1;
  const Observer::Payload payload(value);
  for (auto _ : state) {
    signal(payload);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BoostSignals2)->Arg(1)->Arg(10);
#endif

// Content read and checked, engine set up, start-up scene and farm scene built, without the
// boot's own waits, as a headless run starts (its clips are silent).
void BM_StartUpToFarm(benchmark::State& state) {
  platform::Log::SetQuiet(true);
  for (auto _ : state) {
    std::string error;
    auto content = LoadGameContent(PLUMBROOK_DATA_DIR, &error, false);
    if (!content) {
      state.SkipWithError(error.c_str());
      return;
    }
    platform::Engine engine;
    engine.SetStore(std::make_shared<platform::MemoryPreferenceStore>());
    SetUpGame(engine, *content);
    engine.scenes.LoadScene(0);
    engine.scenes.LoadScene(1);
    benchmark::DoNotOptimize(engine.scenes.GetSceneByBuildIndex(1));
  }
}
BENCHMARK(BM_StartUpToFarm)->Unit(benchmark::kMillisecond);

// The content alone with the sounds synthesised, as the window starts.
void BM_LoadContentWithSound(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(LoadGameContent(PLUMBROOK_DATA_DIR, &error, true));
  }
}
BENCHMARK(BM_LoadContentWithSound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
