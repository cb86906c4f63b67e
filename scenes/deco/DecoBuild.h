// Builders of the decoration house's interface on the start-up scene's canvas.
#pragma once

#include "core/DataRecords.h"
#include "platform/GameObject.h"

// The decoration panel: room tabs, the sliding list of cards, the idle gauge, the way back.
// Hidden until the decoration house is entered. Call after the main HUD is built.
void BuildDecoPanel(platform::GameObject* canvas, const GameData& data);
