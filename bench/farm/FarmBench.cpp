// Game-logic time and heap allocations per frame of the whole farm with every facility unlocked
// and working, the same with the layout ten times over, a new game's steady frame, and restoring
// the farm after a minute and after thirty days away. The save is a SQLite file, as in the game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "core/TextForms.h"
#include "farm/AnimalController.h"
#include "farm/MachineController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/SqlitePreferenceStore.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The shipped layout, or `copies` of it side by side (each copy 100 m further east).
fs::path LayoutCopies(int copies) {
  const fs::path folder = fs::temp_directory_path() / ("plumbrook-bench-layout-" + std::to_string(copies));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& file : fs::directory_iterator(fs::path(PLUMBROOK_DATA_DIR) / "layout")) {
    std::ifstream in(file.path());
    json root = json::parse(in);
    json entries = json::array();
    for (int copy = 0; copy < copies; ++copy) {
      for (json entry : root["entries"]) {
        // One farmer and one set of houses is enough; facilities are what is copied.
        if (copy > 0 && (entry["kind"] == "Player" || entry["kind"] == "MainHouse" || entry["kind"] == "StorageHouse" ||
                         entry["kind"] == "OderHouse")) {
          continue;
        }
        if (copy > 0) {
          entry["name"] = entry["name"].get<std::string>() + "Copy" + std::to_string(copy);
          if (entry.contains("position")) entry["position"][0] = entry["position"][0].get<double>() + 100.0 * copy;
          if (entry.contains("plots")) {
            for (json& plot : entry["plots"])
              plot["name"] = plot["name"].get<std::string>() + "Copy" + std::to_string(copy);
          }
        }
        entries.push_back(entry);
      }
    }
    root["entries"] = entries;
    std::ofstream(folder / file.path().filename()) << root.dump();
  }
  return folder;
}

// A save in which every facility is bought and busy: fields and trees growing, stock for feeding.
void BusySave(platform::PreferenceStore& store, const LayoutDocument& layout) {
  store.SetInt("CountPlayGame", 5);
  store.SetInt("IdMissionCurrent", 9);
  store.SetInt("LevelCurrent", 30);
  store.SetString("Gold", "10000000");
  store.SetString("Gem", "100000");
  for (int id = 0; id < 40; ++id) store.SetInt("TotalProduct" + std::to_string(id), 100000);
  for (const LayoutEntry& entry : layout.AllEntries()) {
    store.SetInt("UnlockItem" + entry.name(), 1);
    const platform::Vector3 p = entry.Position();
    const std::string at = TextForms::FloatText(p.x) + TextForms::FloatText(p.z);
    if (entry.kind() == "CropField") {
      store.SetString("statusField" + at, "growing");
      store.SetFloat("TimeCooldown" + at, 1e6f);
      for (const LayoutEntry& plot : entry.Children("plots")) {
        const platform::Vector3 q = p + plot.Position();
        store.SetString("StatusItemOnField" + TextForms::FloatText(q.x) + TextForms::FloatText(q.z), "True");
      }
    } else if (entry.kind() == "FruitTree") {
      store.SetString("statusTree" + at, "growing");
      store.SetFloat("timeGrow" + at, 1e6f);
    }
  }
}

// A save file of its own in the temporary folder, new each time.
std::shared_ptr<platform::SqlitePreferenceStore> FreshSave(const std::string& name, std::string* error) {
  // The process id keeps benchmark programs running side by side apart.
  const fs::path file =
      fs::temp_directory_path() / ("plumbrook-bench-" + name + "-" + std::to_string(getpid()) + ".db");
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  return platform::SqlitePreferenceStore::Open(file.string(), error);
}

struct Farm {
  // busy: every facility bought and working; otherwise a new game's first minute.
  explicit Farm(int copies, bool busy = true) {
    platform::Log::SetQuiet(true);
    std::string error;
    auto loaded = LoadGameContent(PLUMBROOK_DATA_DIR, &error);
    if (!loaded) return;
    content = std::move(*loaded);
    if (copies > 1) {
      auto layout = LayoutDocument::Load(LayoutCopies(copies).string(), &error);
      if (!layout) {
        problem = error;
        return;
      }
      content.layout = std::make_shared<const LayoutDocument>(std::move(*layout));
    }
    engine = std::make_unique<platform::Engine>();
    std::shared_ptr<platform::SqlitePreferenceStore> store =
        FreshSave("farm-" + std::to_string(copies) + (busy ? "-busy" : "-new"), &error);
    if (!store) {
      problem = error;
      return;
    }
    if (busy) BusySave(*store, *content.layout);
    engine->SetStore(store);
    SetUpGame(*engine, content);
    engine->GetSystem<platform::Reachability>()->SetOverride(true);
    engine->scenes.LoadScene(0);
    for (int i = 0; i < 60 * 8; ++i) engine->Tick(1.0 / 60);
    if (!busy) {
      for (int i = 0; i < 60 * 60; ++i) engine->Tick(1.0 / 60);
      ready = engine->scenes.GetSceneByBuildIndex(1) != nullptr;
      return;
    }
    // Pens fed and every machine line queued, as a busy player leaves them.
    platform::Scene* farm = engine->scenes.GetSceneByBuildIndex(1);
    if (!farm) return;
    for (platform::GameObject* root : farm->GetRootGameObjects()) {
      for (AnimalController* pen : root->GetComponentsInChildren<AnimalController>()) pen->FeedAnimal();
      for (MachineController* machine : root->GetComponentsInChildren<MachineController>()) {
        for (size_t line = 0; line < machine->listProduce.size(); ++line) {
          machine->GetMaterialAndProduce(static_cast<int>(line));
        }
        ++machines;
      }
    }
    for (int i = 0; i < 60; ++i) engine->Tick(1.0 / 60);
    ready = true;
  }
  GameContent content;
  std::unique_ptr<platform::Engine> engine;
  bool ready = false;
  int machines = 0;
  std::string problem;
};

void FrameTimes(benchmark::State& state, int copies, bool busy = true) {
  Farm farm(copies, busy);
  if (!farm.ready) {
    state.SkipWithError(("the farm did not build: " + farm.problem).c_str());
    return;
  }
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
