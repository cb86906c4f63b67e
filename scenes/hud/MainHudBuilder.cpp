// Builder of the main HUD (filled in with the HUD).
#include "scenes/hud/HudBuild.h"

void BuildMainHud(platform::GameObject*, const GameData&) {}
