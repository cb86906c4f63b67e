// The ad manager, the direct network's units and the analytics object on the start-up scene.
#pragma once

#include "platform/GameObject.h"

// Puts the analytics object on the services object; its keys come from the service settings.
void BuildAnalytics(platform::GameObject* services);
// Puts the ad manager and the five direct units on the services object, with their unit ids
// from the service settings and the countdown badge of the main HUD on the canvas. Call after
// the HUD is built.
void BuildAds(platform::GameObject* services, platform::GameObject* canvas);
