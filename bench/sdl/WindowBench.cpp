// Frames per second of the demo scene under load (about 5,000 lit triangles and 200 interface
// rows with text) at 540 x 960, drawn by Mesa's software renderer offscreen or under Xvfb; and the
// CPU the real-time window loop takes while nothing happens, focused and unfocused.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "app/DemoScene.h"
#include "bench/support/AllocationCount.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/WindowRunner.h"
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

// Seconds each idle-window case runs: 20, or PLUMBROOK_IDLE_SECONDS.
double IdleSeconds() {
  const char* asked = std::getenv("PLUMBROOK_IDLE_SECONDS");
  const double seconds = asked != nullptr ? std::atof(asked) : 0;
  return seconds > 0 ? seconds : 20;
}

// The window loop as a player runs it (pacing, sleeps, drawing) over the demo scene; unfocused,
// the focus is taken away on the first frame. Reports the whole process's CPU as a share of one
// core, the frames the loop went through and the heap allocations per frame after the first 30.
void IdleWindow(benchmark::State& state, bool focused) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::Log::SetQuiet(true);
  const double seconds = IdleSeconds();
  double share = 0;
  // Heap allocations between the frame loop's 30th frame (meshes, fonts and texts made) and its
  // last, counted where each frame begins.
  constexpr int kWarmFrames = 30;
  int64_t frames = 0;
  uint64_t allocationsAtWarm = 0, allocationsAtLast = 0;
  for (auto _ : state) {
    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
    engine.scenes.RegisterScene(0, "Demo", [](platform::Scene& built) { BuildDemoScene(built, DemoSceneOptions{}); });
    engine.scenes.LoadScene(0);
    platform::WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.audio = false;
    bool first = true;
    frames = 0;
    options.beforeFrame = [&first, focused, &frames, &allocationsAtWarm, &allocationsAtLast] {
      const uint64_t allocations = bench::AllocationCount();
      if (++frames == kWarmFrames) allocationsAtWarm = allocations;
      allocationsAtLast = allocations;
      if (first && !focused) {
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&lost);
      }
      first = false;
    };
    // The window's own close request ends the run, as a player's would.
    std::thread closer([seconds] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    const double cpuStart = ProcessCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    platform::RunWindow(engine, options);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    share = (ProcessCpuSeconds() - cpuStart) / wall;
    closer.join();
  }
  state.counters["cpu_share_of_a_core"] = share;
  state.counters["frames"] = static_cast<double>(frames);
  if (frames > kWarmFrames) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationsAtLast - allocationsAtWarm) / static_cast<double>(frames - kWarmFrames);
  }
}

void IdleWindowFocused(benchmark::State& state) { IdleWindow(state, true); }
void IdleWindowUnfocused(benchmark::State& state) { IdleWindow(state, false); }

}  // namespace

BENCHMARK(IdleWindowFocused)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(IdleWindowUnfocused)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(DemoScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(DemoSceneUnderLoad)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
