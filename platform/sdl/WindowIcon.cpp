// Procedural window icon with soft (anti-aliased) edges.
#include "platform/sdl/WindowIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Paints a small picture into a new SDL surface without any image file. For each pixel, signed
// distances to simple shapes (negative inside, positive outside) become coverage between 0 and 1,
// and each shape's colour is blended over what lies below it. The order of the blends is therefore
// the order of the layers, from the tile up to the door.
struct Rgba {
  float r, g, b, a;
};

Rgba Over(const Rgba& below, const Rgba& above, float coverage) {
  const float a = above.a * std::clamp(coverage, 0.0f, 1.0f);
  const float outA = a + below.a * (1 - a);
  // Nothing visible in either layer: returning here avoids dividing by zero below.
  if (outA <= 0) return {0, 0, 0, 0};
  return {(above.r * a + below.r * below.a * (1 - a)) / outA, (above.g * a + below.g * below.a * (1 - a)) / outA,
          (above.b * a + below.b * below.a * (1 - a)) / outA, outA};
}

Rgba Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

float BoxDistance(float x, float y, float cx, float cy, float hx, float hy, float radius) {
  const float qx = std::fabs(x - cx) - hx + radius, qy = std::fabs(y - cy) - hy + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

SDL_Surface* MakeWindowIcon(int size) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return nullptr;
  const float s = static_cast<float>(size) / 64.0f;  // the drawing is laid out on 64 x 64
  SDL_LockSurface(icon);
  for (int py = 0; py < size; ++py) {
    // Rows are stepped by pitch, since SDL may pad them beyond size * 4 bytes.
    auto* row = reinterpret_cast<uint8_t*>(static_cast<uint8_t*>(icon->pixels) + py * icon->pitch);
    for (int px = 0; px < size; ++px) {
      const float x = (static_cast<float>(px) + 0.5f) / s, y = (static_cast<float>(py) + 0.5f) / s;
      Rgba c{0, 0, 0, 0};
      const float tile = BoxDistance(x, y, 32, 32, 31, 31, 12);
      c = Over(c, Hex(0xBFE6FF), Coverage(tile * s));
      // The hill is a big circle cut by the tile.
      const float hill = std::hypot(x - 32, y - 92) - 48;
      // The larger of two distances keeps only the overlap; times s turns layout units into
      // pixels.
      c = Over(c, Hex(0x7CC45A), Coverage(std::max(hill, tile) * s));
      // Barn body, roof (a triangle as three half-planes), door.
      c = Over(c, Hex(0xD9534F), Coverage(BoxDistance(x, y, 32, 40, 13, 10, 1) * s));
      // The slopes meet at (32, 14) and reach x = 12 and 52 at y = 30; 1.28 is about sqrt(1 + 0.8
      // * 0.8), which keeps the result a true distance.
      const float roof = std::max({(y - 30) - 0.0f, ((x - 32) * 0.8f - (y - 14)) / 1.28f, (-(x - 32) * 0.8f - (y - 14)) / 1.28f});
      c = Over(c, Hex(0x8B3A36), Coverage(std::max(roof, -(y - 17)) * s));
      c = Over(c, Hex(0xFFF6E3), Coverage(BoxDistance(x, y, 32, 44, 5, 6, 0.5f) * s));
      c = Over(c, Hex(0x6B4423), Coverage(BoxDistance(x, y, 32, 44, 3.5f, 4.5f, 0.5f) * s));
      uint8_t* out = row + px * 4;
      out[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      out[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      out[2] = static_cast<uint8_t>(std::lround(c.b * 255));
      out[3] = static_cast<uint8_t>(std::lround(c.a * 255));
    }
  }
  SDL_UnlockSurface(icon);
  return icon;
}

}  // namespace platform
