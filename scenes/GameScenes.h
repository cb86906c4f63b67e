// Puts the engine's subsystems in place and registers the game's three scenes.
#pragma once

#include <memory>

#include "core/DataRecords.h"
#include "platform/Engine.h"

namespace platform {
class SoundBank;
}

#include <string>

#include "platform/services/ServiceSettings.h"

struct GameSceneSettings {
  bool offline = false;  // the device counts as offline whatever its interfaces say
  platform::ServiceSettings services;
  std::string eventLogPath;  // where the attribution events go (empty: kept nowhere)
};

void SetUpGame(platform::Engine& engine, const GameData& data, std::shared_ptr<const platform::SoundBank> sounds,
               const GameSceneSettings& settings = {});
