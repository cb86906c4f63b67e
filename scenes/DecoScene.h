// The decoration house scene (build index 2).
#pragma once

#include "core/DataRecords.h"
#include "platform/Scene.h"

void BuildDecoScene(platform::Scene& scene, const GameData& data);
