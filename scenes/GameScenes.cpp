// Engine subsystems and scene builders of a run.
#include "scenes/GameScenes.h"

#include <memory>

#include "platform/Reachability.h"
#include "platform/TweenSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BootScene.h"
#include "scenes/DecoScene.h"
#include "scenes/FarmScene.h"

void SetUpGame(platform::Engine& engine, const GameData& data, std::shared_ptr<const platform::SoundBank> sounds,
               const GameSceneSettings& settings) {
  // Input and the interface first: a frame starts with the pointer's hit test.
  engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
  engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
  engine.AddSystem(std::make_unique<platform::NavigationSystem>());
  engine.AddSystem(std::make_unique<platform::TweenSystem>());
  engine.AddSystem(std::make_unique<platform::AudioSystem>(engine.time, std::move(sounds)));
  auto& reachability = engine.AddSystem(std::make_unique<platform::Reachability>(settings.offline));
  engine.AddSystem(std::make_unique<platform::ServiceHub>(engine, settings.services, settings.eventLogPath));

  BootSettings boot{data, [&reachability] { return reachability.IsOnline(); }};
  engine.scenes.RegisterScene(0, "Start", [boot](platform::Scene& scene) { BuildBootScene(scene, boot); });
  engine.scenes.RegisterScene(1, "Farm", [data](platform::Scene& scene) { BuildFarmScene(scene, data); });
  engine.scenes.RegisterScene(2, "DecoRoom", [data](platform::Scene& scene) { BuildDecoScene(scene, data); });
}
