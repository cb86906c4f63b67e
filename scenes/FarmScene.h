// The farm scene (build index 1).
#pragma once

#include "core/DataRecords.h"
#include "platform/Scene.h"

void BuildFarmScene(platform::Scene& scene, const GameData& data);
