// A harvest storm, headless: 50 UI flights, 20 world bursts handing over to flights of their own
// and 200 UI particles locking onto the gold icon, all at once. Measures the game logic of one
// frame while the storm is in the air, and counts heap allocations in those frames once the
// pool is warm, against the same frame with no effects.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/support/AllocationCount.h"
#include "core/DataManager.h"
#include "core/GameDataLoader.h"
#include "core/SCR_Pool.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TweenSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/effects/ParticleFlyUI.h"
#include "presentation/effects/ParticleLockAt.h"
#include "scenes/GameScenes.h"
#include "scenes/hud/HudBuild.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kStormFrames = 100;  // the longest part of a storm, the UI particles, lasts 1.6 s

struct Storm {
  platform::Engine engine;
  EffectManager* effects = nullptr;
  GameObject* field = nullptr;

  Storm() {
    platform::Log::SetQuiet(true);
    engine.SetStore(std::make_shared<platform::MemoryPreferenceStore>());
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    engine.AddSystem(std::make_unique<platform::UiSystem>());
    engine.scenes.RegisterScene(0, "bench", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
    engine.Tick(kFrame);
    platform::Random::InitState(1);
    std::string error;
    static const std::optional<GameContent> content = LoadGameContent(PLUMBROOK_DATA_DIR, &error, false);
    GameObject::Create("Services")->AddComponent<DataManager>(content->data);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0, 20, -20};
    eye->transform().SetLocalEulerAngles({45, 0, 0});
    eye->AddComponent<platform::Camera>();
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
    BuildMainHud(canvas, content->data);
    BuildEffects(canvas);
    canvas->FindChild("UIMain/TopBar")->SetActive(true);
    canvas->FindChild("UIMain/FarmButtons")->SetActive(true);
    effects = EffectManager::instance;
    field = GameObject::Create("Field");
    Run(2);
  }
  ~Storm() { SCR_Pool::Flush(); }

  static int InUse(const platform::Template* source) {
    int used = 0;
    for (const auto& entry : SCR_Pool::Entries()) {
      if (entry.templateSource != source) continue;
      for (const auto& copy : entry.list) used += copy.Get() && copy->activeSelf() ? 1 : 0;
    }
    return used;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }

  void SpawnFlightsAndBursts() {
    for (int i = 0; i < 50; ++i) {
      effects->SpawnFxProductOnUI(
          Vector3(platform::Random::Range(-8.0f, 8.0f), 0, platform::Random::Range(-4.0f, 8.0f)), i % 6);
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* burst = SCR_Pool::GetFreeObject(*effects->fxProduct);
      burst->transform().SetPosition(Vector3(static_cast<float>(i % 5) * 2.0f, 0, static_cast<float>(i / 5) * 2.0f));
      burst->GetComponent<ParticleFlyUI>()->SetInfoProduct(i % 6);
    }
  }
};

// The engine's own frame, with nothing in the scene: what every frame allocates anyway.
void BM_EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  engine.AddSystem(std::make_unique<platform::TweenSystem>());
  engine.AddSystem(std::make_unique<platform::UiSystem>());
  engine.scenes.RegisterScene(0, "empty", [](platform::Scene&) {});
  engine.scenes.LoadScene(0);
  for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
  long frames = 0;
  const long before = static_cast<long>(bench::AllocationCount());
  for (auto _ : state) {
    engine.Tick(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(static_cast<long>(bench::AllocationCount()) - before) / static_cast<double>(frames);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

void BM_HudFrameWithoutEffects(benchmark::State& state) {
  Storm storm;
  storm.Run(60);
  long frames = 0;
  const long before = static_cast<long>(bench::AllocationCount());
  for (auto _ : state) {
    storm.engine.Tick(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(static_cast<long>(bench::AllocationCount()) - before) / static_cast<double>(frames);
}
BENCHMARK(BM_HudFrameWithoutEffects)->Unit(benchmark::kMicrosecond);

// The frames in which everything is in the air together: the 200 UI particles start first, the
// flights and bursts 0.6 s later, and from then on only the frames until the flights land are
// timed. Everything around them (the spawning, the frames before and after) runs untimed.
void BM_HarvestStormFrame(benchmark::State& state) {
  Storm storm;
  constexpr int kLead = 58;    // frames between the stream and the flights: all 200 are out
  constexpr int kSettle = 2;   // frames after the flights start, before timing
  constexpr int kWindow = 30;  // timed frames: the flights last 36
  const auto start = [&storm] {
    storm.Run(kStormFrames);  // the previous storm is over
    storm.effects->SpawnIncomeUI(0, 200);
    storm.Run(kLead);
    storm.SpawnFlightsAndBursts();
    storm.Run(kSettle);
  };
  // Two storms warm the pool: every copy the busiest moment needs exists afterwards.
  start();
  start();
  long frames = 0, allocs = 0, quietFrames = 0, maxFrame = 0;
  double flights = 0, bursts = 0, particles = 0;
  int inWindow = kWindow;
  for (auto _ : state) {
    if (inWindow == kWindow) {
      state.PauseTiming();
      start();
      flights = storm.InUse(storm.effects->fxProductOnUi) + storm.InUse(storm.effects->fxExpOnUi);
      bursts = storm.InUse(storm.effects->fxProduct);
      particles = storm.effects->goldFxUI->particle->particleCount();
      inWindow = 0;
      state.ResumeTiming();
    }
    const long before = static_cast<long>(bench::AllocationCount());
    storm.engine.Tick(kFrame);
    const long made = static_cast<long>(bench::AllocationCount()) - before;
    allocs += made;
    maxFrame = std::max(maxFrame, made);
    quietFrames += made <= 4 ? 1 : 0;
    ++frames;
    ++inWindow;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["maxAllocsInAFrame"] = static_cast<double>(maxFrame);
  state.counters["framesAtBaseline%"] = 100.0 * static_cast<double>(quietFrames) / static_cast<double>(frames);
  // What was in the air as the timed frames began, to show the storm is what was measured.
  state.counters["flights"] = flights;
  state.counters["bursts"] = bursts;
  state.counters["uiParticles"] = particles;
}
BENCHMARK(BM_HarvestStormFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
