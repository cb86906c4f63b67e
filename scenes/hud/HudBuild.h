// Builders of the interface panels that live on the start-up scene's canvas, back to front.
#pragma once

#include "core/DataRecords.h"
#include "platform/GameObject.h"

// The joystick area: the back-most layer, over the left two thirds of the screen.
void BuildJoystick(platform::GameObject* canvas);
// The main HUD: top bar, right-edge buttons, notification marks.
void BuildMainHud(platform::GameObject* canvas, const GameData& data);
// The action panel's eleven buttons, bottom right.
void BuildActionPanel(platform::GameObject* canvas);
void BuildTreePanel(platform::GameObject* canvas);
void BuildMachinePanel(platform::GameObject* canvas);
void BuildStoragePanel(platform::GameObject* canvas);
void BuildBuyMorePanel(platform::GameObject* canvas);
// The popup of the customer the farmer walked up to.
void BuildCustomerPopup(platform::GameObject* canvas);
void BuildLevelUpPopup(platform::GameObject* canvas);
// What finished while the game was closed, after ten minutes or more away.
void BuildWelcomeBack(platform::GameObject* canvas);
// The mission tracker under the top bar on the left, with its on-screen arrow.
void BuildMissionTracker(platform::GameObject* canvas);
// The next-goal card that follows the tracker once the tutorial is over.
void BuildNextGoal(platform::GameObject* canvas);
// The mini-map button on the right edge and its popup.
void BuildMiniMap(platform::GameObject* canvas);
// The order board: its cards, countdowns and deliver buttons.
void BuildOrderBoard(platform::GameObject* canvas);
// The effect service, its templates and the layer of flying pictures over the HUD and panels.
void BuildEffects(platform::GameObject* canvas);
// The round booster offer at the left edge and the running boosters' countdowns.
void BuildRoundBoosters(platform::GameObject* canvas);
// The gold, gem (map chest) and rain reward popups.
void BuildRewardPopups(platform::GameObject* canvas);
// The fortune wheel popup and its button on the HUD's right edge. Call after the HUD is built.
void BuildFortuneWheel(platform::GameObject* canvas, const GameData& data);
