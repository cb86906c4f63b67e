// The main view leans towards the mission's place: the tutorial field beside a new farmer is on
// screen with him, and a goal across the farm leaves the view on the farmer.
#include <memory>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Camera.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "presentation/CameraLookAhead.h"
#include "scenes/GameScenes.h"

namespace {

TEST(CameraLookAheadTest, TheViewLeansTowardsANearGoalOnlyAndByAtMostItsLimit) {
  platform::Engine engine;
  SetUpShippedGame(engine);
  engine.scenes.LoadScene(0);
  const auto seconds = [&engine](double span) {
    const double end = engine.time.unscaledTime + span - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  };
  seconds(8);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  CameraLookAhead* lookAhead = platform::GameObject::Find("MainView")->GetComponent<CameraLookAhead>();
  ASSERT_NE(lookAhead, nullptr);

  // A new game: the wheat field lies to the farmer's left; the view leans that way.
  const platform::Transform& field = *GameManager::instance->targetMissionLookat.at(0).Get();
  platform::Transform& farmer = *GameManager::instance->player.Get();
  const platform::Vector3 toField = field.position() - farmer.position();
  EXPECT_GT(glm::dot(lookAhead->Lean(), toField), 0);
  EXPECT_LE(glm::length(lookAhead->Lean()), lookAhead->maxLean + 1e-3f);
  const platform::Vector3 onScreen = platform::Camera::main()->WorldToViewportPoint(field.position());
  EXPECT_GT(onScreen.x, 0.05f);
  EXPECT_LT(onScreen.x, 0.95f);

  // Far from the goal the lean eases back to nothing.
  farmer.SetPosition({field.position().x + 40, farmer.position().y, field.position().z + 20});
  seconds(4);
  EXPECT_LT(glm::length(lookAhead->Lean()), 0.1f);
  engine.Shutdown();
}

}  // namespace
