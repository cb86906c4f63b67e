// Builder of one interface panel (filled in with the panel).
#include "scenes/hud/HudBuild.h"

void BuildJoystick(platform::GameObject*) {}
