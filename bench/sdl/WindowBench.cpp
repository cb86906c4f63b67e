// Frames per second of the demo scene under load (about 5,000 lit triangles and 200 interface
// rows with text) at 540 x 960, drawn by Mesa's software renderer offscreen or under Xvfb.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/DemoScene.h"
#include "bench/support/AllocationCount.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/GameWindow.h"
#include "platform/ui/UiSystem.h"

namespace {

// CPU seconds of the whole process: the main thread and the rasteriser's threads.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RunFrames(benchmark::State& state, const DemoSceneOptions& scene) {
  // Offscreen unless the caller picked a driver (SDL_VIDEODRIVER=x11 under xvfb-run).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::Log::SetQuiet(true);
  platform::Engine engine;
  engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
  engine.scenes.RegisterScene(0, "Demo", [scene](platform::Scene& built) { BuildDemoScene(built, scene); });
  engine.scenes.LoadScene(0);
  platform::GameWindow window;
  platform::WindowOptions options;
  std::string error;
  if (!window.Open(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Warm up: meshes, fonts and texts are made on first use.
  for (int i = 0; i < 5; ++i) {
    window.PumpEvents(engine);
    engine.Tick(1.0 / 60.0);
    window.Render(engine);
    window.Present();
  }
  double rendererMs = 0, tickMs = 0;
  int64_t frames = 0;
  const double cpuStart = ProcessCpuSeconds();
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    window.PumpEvents(engine);
    const auto start = std::chrono::steady_clock::now();
    engine.Tick(1.0 / 60.0);
    tickMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    window.Render(engine);
    rendererMs += window.renderer().stats().cpuMilliseconds;
    window.Present();
    // The software rasteriser works behind the calls; wait for it so a frame is a whole frame.
    glFinish();
    frames += 1;
  }
  const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
  // Mesa's allocations are counted too where they go through operator new (few do: it is C).
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
  const auto& stats = window.renderer().stats();
  state.counters["process_cpu_ms"] = cpuSeconds * 1000 / static_cast<double>(frames);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["renderer_cpu_ms"] = rendererMs / static_cast<double>(frames);
  state.counters["game_tick_ms"] = tickMs / static_cast<double>(frames);
  state.counters["triangles"] = static_cast<double>(stats.world.triangles);
  state.counters["objects"] = stats.world.objects;
  state.counters["world_draws"] = stats.world.drawCalls;
  state.counters["ui_quads"] = stats.uiQuads;
  state.counters["ui_draws"] = stats.uiDrawCalls;
}

void DemoScene(benchmark::State& state) { RunFrames(state, DemoSceneOptions{}); }

void DemoSceneUnderLoad(benchmark::State& state) {
  DemoSceneOptions options;
  options.extraCrates = static_cast<int>(state.range(0));
  options.extraWidgets = 200;
  RunFrames(state, options);
}

}  // namespace

BENCHMARK(DemoScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(DemoSceneUnderLoad)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
