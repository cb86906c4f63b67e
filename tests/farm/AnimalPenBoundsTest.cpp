// Every animal of the shipped farm stays inside its fence through ten minutes of game time,
// wandering on the navigation mesh with the farmer walking through its pen now and then.
#include <cmath>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalAutoMove.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "scenes/GameScenes.h"

namespace {

TEST(AnimalPenBoundsTest, EveryAnimalStaysInsideItsPenForTenMinutes) {
  platform::Engine engine;
  SetUpShippedGame(engine);
  platform::Random::InitState(16);
  for (const char* pen : {"HenHouse", "CowPen", "PigPen"}) PlayerPrefSave::UnlockItem(pen);
  PlayerPrefSave::SetLevelCurrent(10);
  PlayerPrefSave::SetIdMissionCurrent(9);
  engine.scenes.LoadScene(0);
  const auto seconds = [&engine](double span) {
    const double end = engine.time.unscaledTime + span - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  };
  seconds(8);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);

  std::vector<AnimalAutoMove*> animals;
  for (const char* name : {"HenHouse", "CowPen", "PigPen"}) {
    platform::GameObject* pen = platform::GameObject::Find(name);
    ASSERT_NE(pen, nullptr) << name;
    for (AnimalAutoMove* animal : pen->GetComponentsInChildren<AnimalAutoMove>()) {
      animal->ChangeStatusMove();  // fed: every animal wanders
      animals.push_back(animal);
    }
  }
  ASSERT_GE(animals.size(), 7u);
  platform::Transform& farmer = *GameManager::instance->player.Get();
  for (int second = 0; second < 600; ++second) {
    // Every half minute the farmer stands in the middle of another pen, among its animals.
    if (second % 30 == 0) {
      const platform::Vector3 at = animals[static_cast<size_t>(second / 30) % animals.size()]->areaCenter;
      farmer.SetPosition({at.x, farmer.position().y, at.z});
    }
    seconds(1);
    for (const AnimalAutoMove* animal : animals) {
      const platform::Vector3 at = animal->transform().position();
      // The fence stands on the floor's edge, 0.8 beyond the area the animal picks spots in.
      const float halfX = animal->areaHalfSize.x + 0.8f, halfZ = animal->areaHalfSize.y + 0.8f;
      ASSERT_LE(std::abs(at.x - animal->areaCenter.x), halfX)
          << animal->gameObject()->parent()->name << " at second " << second;
      ASSERT_LE(std::abs(at.z - animal->areaCenter.z), halfZ)
          << animal->gameObject()->parent()->name << " at second " << second;
    }
  }
  engine.Shutdown();
}

}  // namespace
