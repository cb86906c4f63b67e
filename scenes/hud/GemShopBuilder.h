// The gem shop popup, opened from the gem counter's "+" on the HUD.
#pragma once

#include "platform/GameObject.h"

// Call after the main HUD is built: the HUD's gem button opens the shop.
void BuildGemShop(platform::GameObject* canvas);
// The question before gems are spent, for players who switched it on in the settings.
void BuildConfirmSpend(platform::GameObject* canvas);
