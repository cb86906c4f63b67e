// Cost of one frame with many live tweens (moves on transforms), reported per tween.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TweenSystem.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::TweenSystem;
using platform::Vector3;

// An engine with `count` objects, each moving back and forth for ever.
struct MovingScene {
  explicit MovingScene(int count) {
    platform::Log::SetQuiet(true);
    system = &engine.AddSystem(std::make_unique<TweenSystem>());
    engine.scenes.RegisterScene(0, "bench", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
    for (int i = 0; i < count; ++i) {
      GameObject* box = GameObject::Create("box");
      box->transform().localPosition = Vector3(static_cast<float>(i), 0, 0);
      platform::DOMove(box->transform(), Vector3(static_cast<float>(i), 5, 3), 1.0f + 0.001f * static_cast<float>(i))
          ->SetEase(platform::Ease::InOutSine)
          ->SetLoops(-1, platform::LoopType::Yoyo);
    }
    engine.Tick(1.0 / 60.0);  // past start-up: every tween has read its start value
  }
  Engine engine;
  TweenSystem* system = nullptr;
};

void PerTween(benchmark::State& state, int count) {
  state.counters["per_tween"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole engine frame: the tween point plus the rest of the (otherwise idle) frame loop.
void BM_FrameWithMovingTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MovingScene scene(count);
  for (auto _ : state) scene.engine.Tick(1.0 / 60.0);
  PerTween(state, count);
}
BENCHMARK(BM_FrameWithMovingTweens)->Arg(1000)->Arg(10000);

// The tween point alone.
void BM_TweenStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MovingScene scene(count);
  for (auto _ : state) scene.system->OnAfterUpdate();
  PerTween(state, count);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
