// The content of a run, the engine subsystems and the scene builders.
#include "scenes/GameScenes.h"

#include <memory>

#include "core/GameDataLoader.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/TweenSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/content/ContentFile.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceSettingsLoader.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BootScene.h"
#include "scenes/ContentPictures.h"
#include "scenes/DecoScene.h"
#include "scenes/FarmScene.h"
#include "scenes/deco/DecoModels.h"
#include "scenes/layout/LayoutRules.h"

// Loads a content folder, connects it to an engine, and can rehearse the result. LoadGameContent
// works in stages and gives up at the first problem, so a returned GameContent has passed them
// all. SetUpGame adds the subsystems and registers the scene builders without loading a scene.
// CheckFarmLayout runs that same setup in a scratch engine, then asks the shared layout what went
// wrong.
std::optional<GameContent> LoadGameContent(const std::string& folder, std::string* error, bool withSound) {
  std::string problem;
  std::optional<GameData> data = GameDataLoader::Load(folder, &problem);
  if (!data) {
    if (error) *error = problem;
    return std::nullopt;
  }
  GameContent content{std::move(*data), nullptr, {}, nullptr};
  // Messages name the files as a modder knows them, relative to the content folder.
  std::string text;
  // A failed read leaves sounds null, so the single check below reports read and parse failures
  // alike through problem.
  if (platform::ReadContentFile(folder + "/sounds.json", "sounds.json", text, problem)) {
    content.sounds = platform::SoundBank::LoadText(text, "sounds.json", problem, withSound);
  }
  if (!content.sounds) {
    if (error) *error = problem;
    return std::nullopt;
  }
  // Code plays these sounds by number, so a missing one is refused here instead of surfacing
  // during play.
  for (int id : kSoundIdsUsedByCode) {
    if (!content.sounds->Clip(id)) {
      if (error)
        *error = "sounds.json: field \"sounds\": has no sound with id " + std::to_string(id) + ", which the game plays";
      return std::nullopt;
    }
  }
  for (size_t i = 0; i < content.data.animalKinds.size(); ++i) {
    const AnimalKind& kind = content.data.animalKinds[i];
    // These ids come from the animals table, so they need their own check. The message counts
    // animals from 0.
    for (int id : kind.sounds) {
      if (content.sounds->Clip(id)) continue;
      if (error) {
        *error = "animals.json: animal " + std::to_string(i) + " (\"" + kind.name +
                 "\"): field \"sounds\": names sound " + std::to_string(id) + ", which sounds.json does not have";
      }
      return std::nullopt;
    }
  }
  // The order matters: text still holds the sounds file until this read succeeds, and || keeps
  // Parse from running when it fails.
  if (!platform::ReadContentFile(folder + "/settings.json", "settings.json", text, problem) ||
      !platform::ServiceSettingsLoader::Parse(text, "settings.json", content.services, problem)) {
    if (error) *error = problem;
    return std::nullopt;
  }
  std::optional<LayoutDocument> layout = LayoutDocument::Load(folder + "/layout", &problem);
  if (!layout) {
    if (error) *error = problem;
    return std::nullopt;
  }
  // These checks compare the layout and the catalogue with the loaded data, so they come after it.
  // An empty string means no problem, and the second check runs only if the first found none.
  problem = CheckPlayableLayout(*layout, content.data);
  if (problem.empty()) problem = DecoModels::CheckCatalogue(content.data);
  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  content.layout = std::make_shared<const LayoutDocument>(std::move(*layout));
  return content;
}

void SetUpGame(platform::Engine& engine, const GameContent& content, const GameSceneSettings& settings) {
  // Input and the interface first: a frame starts with the pointer's hit test.
  engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
  engine.AddSystem(std::make_unique<platform::PhysicsSystem>());
  engine.AddSystem(std::make_unique<platform::NavigationSystem>());
  engine.AddSystem(std::make_unique<platform::TweenSystem>());
  engine.AddSystem(std::make_unique<platform::AudioSystem>(engine.time, content.sounds));
  // The reference is kept for the start-up scene's online check below. The engine owns the object,
  // so the check is valid only while the engine lives.
  auto& reachability = engine.AddSystem(std::make_unique<platform::Reachability>(settings.offline));
  engine.AddSystem(std::make_unique<platform::ServiceHub>(engine, content.services, settings.eventLogPath));
  ContentPictures::AddAll(content.data, engine.AddSystem(std::make_unique<platform::SpritePictures>()));

  // The start-up scene gets its own copy of the data, unlike the two scenes below, which read the
  // caller's.
  BootSettings boot{content.data, [&reachability] { return reachability.IsOnline(); }};
  engine.scenes.RegisterScene(0, "Start", [boot](platform::Scene& scene) { BuildBootScene(scene, boot); });
  // Only the address is captured, so the caller's GameContent must stay alive and unmoved for as
  // long as the farm or decoration scene can be built. The layout is shared and needs no such
  // care.
  const GameData* data = &content.data;
  std::shared_ptr<const LayoutDocument> layout = content.layout;
  engine.scenes.RegisterScene(1, "Farm",
                              [data, layout](platform::Scene& scene) { BuildFarmScene(scene, *data, *layout); });
  engine.scenes.RegisterScene(2, "DecoRoom", [data](platform::Scene& scene) { BuildDecoScene(scene, *data); });
}

bool CheckFarmLayout(const GameContent& content, std::string* error, const std::string& meshCacheFolder) {
  {
    platform::Engine scratch;
    // A store in memory keeps the trial from reading or changing the player's save.
    scratch.SetStore(std::make_shared<platform::MemoryPreferenceStore>());
    SetUpGame(scratch, content);
    // Set before the scenes load, because the farm builder asks for its walkable mesh while it
    // builds.
    if (auto* navigation = scratch.GetSystem<platform::NavigationSystem>()) navigation->cacheFolder = meshCacheFolder;
    scratch.scenes.LoadScene(0);
    scratch.scenes.LoadScene(1);
    scratch.Tick(1.0 / 60.0);
  }
  // The scratch engine is gone by now, but its builders read this same layout object, so the
  // problems noted there can still be asked for.
  const std::string problem = content.layout->FirstProblem();
  if (problem.empty()) return true;
  if (error) *error = problem;
  return false;
}
