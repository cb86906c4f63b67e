// Puts the engine's subsystems in place and registers the game's three scenes.
#pragma once

#include <memory>

#include "core/DataRecords.h"
#include "platform/Engine.h"

namespace platform {
class SoundBank;
}

#include <optional>
#include <string>

#include "platform/services/ServiceSettings.h"
#include "scenes/layout/Layout.h"

struct GameSceneSettings {
  bool offline = false;      // the device counts as offline whatever its interfaces say
  std::string eventLogPath;  // where the attribution events go (empty: kept nowhere)
};

// Everything a run reads from the content folder, checked before the game starts.
struct GameContent {
  GameData data;
  std::shared_ptr<const platform::SoundBank> sounds;
  platform::ServiceSettings services;
  std::shared_ptr<const LayoutDocument> layout;
};

// Reads and checks the content folder; on a problem, one message naming file, entry and field.
// Without sound the clips are silent (a headless run hears nothing and skips the synthesis).
std::optional<GameContent> LoadGameContent(const std::string& folder, std::string* error, bool withSound = true);

void SetUpGame(platform::Engine& engine, const GameContent& content, const GameSceneSettings& settings = {});

// Builds the start-up and farm scenes once in a throwaway engine with an empty save, so that every
// field the builders read is checked; false with the first problem (file, entry, field). A mesh
// cache folder lets the trial read the walkable mesh the game itself keeps there.
bool CheckFarmLayout(const GameContent& content, std::string* error, const std::string& meshCacheFolder = "");
