// The farm scene (build index 1).
#pragma once

#include "core/DataRecords.h"
#include "platform/Scene.h"
#include "scenes/layout/Layout.h"

void BuildFarmScene(platform::Scene& scene, const GameData& data, const LayoutDocument& layout);
