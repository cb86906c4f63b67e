// The start-up scene (build index 0): the long-lived services and the interface over every scene.
#pragma once

#include <functional>

#include "core/DataRecords.h"
#include "platform/Scene.h"

struct BootSettings {
  GameData data;
  // The device's reachability, asked by the connectivity guard once a second.
  std::function<bool()> isOnline = [] { return true; };
};

void BuildBootScene(platform::Scene& scene, const BootSettings& settings);
