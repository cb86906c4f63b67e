// What the farm scene's builders share, and the builder of each kind of layout entry.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "scenes/layout/Layout.h"

class GameManager;

// A box that people and animals walk around (the navigation mesh is cut from the ground by them).
struct FarmObstacle {
  platform::Vector3 center{0, 0, 0};
  platform::Vector3 size{1, 1, 1};
  float yawDegrees = 0;
};

// Handed to every builder of the farm scene.
struct FarmBuildContext {
  FarmBuildContext(const GameData& data, const LayoutDocument& layout) : data(data), layout(layout) {}

  const GameData& data;
  const LayoutDocument& layout;
  platform::GameObject* root = nullptr;  // the scene root "Farm" carrying the GameManager
  GameManager* gameManager = nullptr;
  std::vector<FarmObstacle> obstacles;

  // Objects other builders or the tutorial look up by name (facilities, spots, the player).
  void Remember(const std::string& name, platform::GameObject* object) { named[name] = object; }
  platform::GameObject* Lookup(const std::string& name) const {
    auto it = named.find(name);
    return it == named.end() ? nullptr : it->second.Get();
  }

 private:
  std::map<std::string, platform::Handle<platform::GameObject>> named;
};

// Kind "Player": the farmer, the on-screen joystick's user, and the camera rig that follows it.
void BuildPlayer(FarmBuildContext& context);
// Kind "CropField" with its "plots".
void BuildCropFields(FarmBuildContext& context);
// Kind "FruitTree".
void BuildFruitTrees(FarmBuildContext& context);
// Kind "AnimalPen".
void BuildAnimalPens(FarmBuildContext& context);
// Kind "Machine".
void BuildMachines(FarmBuildContext& context);
// Kinds "StorageHouse", "MainHouse", "OderHouse", "MapChest", "CustomerSpot", "CustomerSpawn".
void BuildBuildings(FarmBuildContext& context);
// The treasure chest built on the chest's place.
void BuildMapChestModel(FarmBuildContext& context, platform::GameObject* root);
// The rain over the farm that the rain reward shows (call after the player is built).
void BuildRainOverFarm(FarmBuildContext& context);
// The customer spawner on the spawn points and waiting spots BuildBuildings remembered.
void BuildCustomers(FarmBuildContext& context);
// The meadow, fence, woods and flowers around the facilities (looks only).
void BuildScenery(FarmBuildContext& context);
// The mission arrows: each mission's target and arrow anchor, from the objects built before.
void BuildMissionTargets(FarmBuildContext& context);

// After every builder: facilities and locked plots that overlap, stand on a path or off the
// ground, and waiting spots inside a facility are problems of their entries, naming both.
void CheckPlacements(FarmBuildContext& context);

// Facilities with an "unlock" object in their entry start as a locked plot that shows the
// facility once bought. typeUnlock: 0 field, 1 factory, 2 animal, 3 tree. Returns the plot,
// or null when the entry has no "unlock" (the facility is free from the start).
platform::GameObject* BuildUnlockPlot(FarmBuildContext& context, const LayoutEntry& entry,
                                      platform::GameObject* facility, int typeUnlock);
