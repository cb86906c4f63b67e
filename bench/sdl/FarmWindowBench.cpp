// Frames of the whole farm (every facility bought and working) drawn in the window at 540 x 960
// by Mesa's software renderer: objects, triangles and draw calls sent, the share of the screen
// drawn again and heap allocations per frame. Three ways: every frame whole with every object
// sent, every frame whole without the objects outside the view, and as the window loop draws
// (only what changed, nothing when nothing did); and a new game's steady frame, whole and as the
// window loop draws it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <ctime>

#include "bench/support/AllocationCount.h"
#include "bench/support/BusyFarm.h"
#include "platform/sdl/GameWindow.h"

namespace {

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void FarmFrames(benchmark::State& state, bool cull, bool onlyChanges, bool busy = true) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  bench::Farm farm(1, busy);
  if (!farm.ready) {
    state.SkipWithError(("the farm did not build: " + farm.problem).c_str());
    return;
  }
  // The busy farm as a player keeps it, its pools grown to their use, as the farm benchmark has it.
  if (busy) farm.WarmUp();
  platform::Engine& engine = *farm.engine;
  platform::GameWindow window;
  platform::WindowOptions options;
  options.audio = false;
  std::string error;
  if (!window.Open(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  window.renderer().worldRenderer().cullOutsideView = cull;
  const auto frame = [&] {
    window.PumpEvents(engine);
    engine.Tick(1.0 / 60.0);
    const bool drawn = window.Render(engine, onlyChanges);
    if (drawn) window.Present();
    glFinish();
  };
  // Warm up: meshes, fonts and texts are made on first use. Ten seconds, so the countdown
  // labels' texts have cycled through the text cache once and left their entries for reuse.
  for (int i = 0; i < 600; ++i) frame();
  double objects = 0, culled = 0, triangles = 0, draws = 0, redrawn = 0, skipped = 0;
  int64_t frames = 0;
  const double cpuStart = ProcessCpuSeconds();
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    frame();
    const platform::FrameRenderer::Stats& stats = window.renderer().stats();
    objects += stats.world.objects;
    culled += stats.world.culled;
    triangles += static_cast<double>(stats.world.triangles);
    draws += stats.world.drawCalls + stats.uiDrawCalls;
    redrawn += static_cast<double>(stats.redrawnPixels) / (window.drawableWidth() * window.drawableHeight());
    skipped += stats.skipped ? 1 : 0;
    frames += 1;
  }
  const double n = static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / n;
  state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - cpuStart) * 1000 / n;
  state.counters["objects"] = objects / n;
  state.counters["culled"] = culled / n;
  state.counters["triangles"] = triangles / n;
  state.counters["draw_calls"] = draws / n;
  state.counters["redrawn_share"] = redrawn / n;
  state.counters["skipped_share"] = skipped / n;
}

void FarmWholeEverything(benchmark::State& state) { FarmFrames(state, false, false); }
void FarmWholeInView(benchmark::State& state) { FarmFrames(state, true, false); }
void FarmOnlyChanges(benchmark::State& state) { FarmFrames(state, true, true); }
// A new game a minute in, the farmer standing, as the window loop draws it: the steady frame in
// the window.
void NewGameOnlyChanges(benchmark::State& state) { FarmFrames(state, true, true, false); }
void NewGameWhole(benchmark::State& state) { FarmFrames(state, true, false, false); }

// Frames each case draws: 600, or PLUMBROOK_BENCH_FRAMES (6000 takes in the once-a-minute work).
int FramesToRun() {
  const char* asked = std::getenv("PLUMBROOK_BENCH_FRAMES");
  const int frames = asked != nullptr ? std::atoi(asked) : 0;
  return frames > 0 ? frames : 600;
}

}  // namespace

BENCHMARK(FarmWholeEverything)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(FramesToRun());
BENCHMARK(FarmWholeInView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(FramesToRun());
BENCHMARK(FarmOnlyChanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(FramesToRun());
BENCHMARK(NewGameWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(FramesToRun());
BENCHMARK(NewGameOnlyChanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(FramesToRun());

BENCHMARK_MAIN();
