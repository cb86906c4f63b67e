// Trigger checks per fixed step: a few moving colliders against a farm's worth of static triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Gives each zone a receiver for the enter callback whose body is one increment, so a step pays
// for the dispatch and hardly for what the callback does.
class EnterCounter : public platform::Behaviour {
 public:
  void OnTriggerEnter(platform::Collider&) override { ++entered; }
  int entered = 0;
};

struct Farm {
  // Builds the whole farm inside its own engine, which takes ownership of the physics system; the
  // pointer kept here is only for calling it directly.
  explicit Farm(int triggers) {
    platform::Log::SetQuiet(true);
    physics = &engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
    engine.scenes.RegisterScene(0, "bench", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
    // Plots and zones on a lattice 3 units apart, every third one turned.
    const int columns = 20;
    for (int i = 0; i < triggers; ++i) {
      GameObject* zone = GameObject::Create("zone");
      // Column first, then row: i = 47 gives column 7, row 2, so (21, 0.5, 6). A box is 2 wide,
      // and one turned by 30 degrees reaches about 1.37 from its centre, so neighbours 3 apart
      // never overlap.
      zone->transform().localPosition = Vector3(3.0f * (i % columns), 0.5f, 3.0f * (i / columns));
      if (i % 3 == 0) zone->transform().SetLocalEulerAngles(Vector3(0, 30, 0));
      auto* box = zone->AddComponent<platform::BoxCollider>();
      box->size = Vector3(2, 1, 2);
      box->isTrigger = true;
      zone->AddComponent<EnterCounter>();
    }
    // The player (motor capsule), its action collider, and a walking worker.
    player = GameObject::Create("player");
    player->tag = "MainPlayer";
    player->AddComponent<platform::CharacterController>()->center = Vector3(0, 1, 0);
    // A child of the player, so Move carries it along: placing two objects moves three colliders.
    GameObject* action = GameObject::Create("action", player);
    action->AddComponent<platform::SphereCollider>()->isTrigger = true;
    worker = GameObject::Create("worker");
    worker->tag = "FarmStaff";
    worker->AddComponent<platform::Rigidbody>()->isKinematic = true;
    auto* capsule = worker->AddComponent<platform::CapsuleCollider>();
    capsule->center = Vector3(0, 1, 0);
    // One whole tick before measuring, so that setup work is not left for the first timed step.
    engine.Tick(0.02);
  }

  // Walks the movers along circles over the lattice.
  void Move(int step) {
    const float t = step * 0.02f;
    // x runs from 10 to 50 and z from 5 to 35, within the 57 by 42 lattice that 300 triggers make.
    // A lap takes about 628 steps.
    player->transform().localPosition = Vector3(30 + 20 * std::cos(t * 0.5f), 0, 20 + 15 * std::sin(t * 0.5f));
    worker->transform().localPosition = Vector3(25 + 10 * std::sin(t * 0.7f), 0, 25 + 10 * std::cos(t * 0.7f));
  }

  platform::Engine engine;
  platform::PhysicsSystem* physics = nullptr;
  GameObject* player = nullptr;
  GameObject* worker = nullptr;
};

// One physics step (body moves, pair search, callbacks) with 3 moving colliders.
void BM_TriggerStep(benchmark::State& state) {
  Farm farm(static_cast<int>(state.range(0)));
  int step = 0;
  // Taken after the constructor's tick, so the counter below holds only rebuilds made during the
  // measured loop, as a total and not per step.
  const int rebuildsBefore = farm.physics->StaticRebuilds();
  for (auto _ : state) {
    farm.Move(++step);
    farm.physics->OnFixedStep(0.02);
  }
  state.counters["static"] = static_cast<double>(farm.physics->StaticCount());
  state.counters["moving"] = static_cast<double>(farm.physics->MovingCount());
  state.counters["rebuilds"] = farm.physics->StaticRebuilds() - rebuildsBefore;
}
// 3000 triggers add rows, 150 instead of 15, while the movers keep to the same area, so the extra
// ones are mostly far from them.
BENCHMARK(BM_TriggerStep)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
