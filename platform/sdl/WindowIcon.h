// The window's icon, drawn in code: a red barn on a green hill under a blue sky.
#pragma once

#include <SDL2/SDL.h>

namespace platform {

// A new RGBA surface of size x size pixels; the caller frees it.
SDL_Surface* MakeWindowIcon(int size = 64);

}  // namespace platform
