// Cost of crowd steering on a farm-sized mesh, of building that mesh, and of a path query.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using platform::NavMeshBox;
using platform::NavMeshSource;
using platform::Vector3;

// A 60 x 60 m farm with 30 facilities: a 6 x 5 grid of boxes of mixed sizes and turns, with
// lanes between them as in the farm layout.
NavMeshSource Farm() {
  NavMeshSource source;
  source.groundMin = {-30, -30};
  source.groundMax = {30, 30};
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      const int i = row * 6 + column;
      const float width = 2.0f + static_cast<float>(i % 4);
      const float depth = 2.0f + static_cast<float>((i * 7) % 3);
      const Vector3 centre(-25.0f + column * 10.0f, 1.0f, -22.0f + row * 11.0f);
      source.obstacles.push_back(NavMeshBox{centre, Vector3(width, 2, depth), static_cast<float>((i * 37) % 90)});
    }
  }
  return source;
}

Vector3 RandomWalkablePoint(const platform::NavMesh& mesh) {
  for (;;) {
    const Vector3 guess(platform::Random::Range(-29.0f, 29.0f), 0, platform::Random::Range(-29.0f, 29.0f));
    Vector3 hit;
    if (mesh.SamplePosition(guess, 3, &hit)) return hit;
  }
}

// 20 agents (customers and animals) walking to random spots; one iteration is 60 frames.
void BM_CrowdSteering(benchmark::State& state) {
  platform::Log::SetQuiet(true);
  platform::Random::InitState(11);
  platform::Engine engine;
  auto& navigation = engine.AddSystem(std::make_unique<platform::NavigationSystem>());
  engine.scenes.RegisterScene(0, "bench", [](platform::Scene&) {});
  engine.scenes.LoadScene(0);
  if (!navigation.BuildMesh(Farm())) {
    state.SkipWithError("the farm mesh did not build");
    return;
  }
  std::vector<platform::NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    auto* object = platform::GameObject::Create("agent");
    object->transform().SetPosition(RandomWalkablePoint(navigation.mesh()));
    agents.push_back(object->AddComponent<platform::NavMeshAgent>());
  }
  int arrivals = 0;
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) {
      for (platform::NavMeshAgent* agent : agents) {
        if (agent->hasPath()) continue;
        ++arrivals;
        agent->SetDestination(RandomWalkablePoint(navigation.mesh()));
      }
      engine.Tick(1.0 / 60);
    }
  }
  // Time per frame, and destinations reached per 60 frames (so the agents really walk).
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 60,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["arrivals"] =
      benchmark::Counter(arrivals - static_cast<double>(agents.size()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CrowdSteering)->Arg(20)->Unit(benchmark::kMillisecond);

// A rebuild of the whole farm mesh, as when a facility is unlocked.
// The argument is the cell size in centimetres (15 is the default).
void BM_BuildFarmMesh(benchmark::State& state) {
  platform::Log::SetQuiet(true);
  const NavMeshSource farm = Farm();
  platform::NavMeshSettings settings;
  settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  platform::NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(farm, settings));
  state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_BuildFarmMesh)->Arg(15)->Arg(25)->Unit(benchmark::kMillisecond);

// One corner-to-corner path across the farm.
void BM_PathAcrossTheFarm(benchmark::State& state) {
  platform::Log::SetQuiet(true);
  platform::NavMesh mesh;
  mesh.Build(Farm());
  std::vector<Vector3> corners;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.CalculatePath({-29, 0, -29}, {29, 0, 29}, &corners));
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_PathAcrossTheFarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
