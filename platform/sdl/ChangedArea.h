// The part of the screen a frame must draw again: nothing, a rectangle, or the whole screen.
#pragma once

#include <algorithm>
#include <limits>

namespace platform {

// Pixels from the bottom-left, as GL's window coordinates.
struct ChangedArea {
  bool whole = false;
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();

  void Add(float left, float bottom, float right, float top) {
    x0 = std::min(x0, left);
    y0 = std::min(y0, bottom);
    x1 = std::max(x1, right);
    y1 = std::max(y1, top);
  }
  void AddAll() { whole = true; }
  bool empty() const { return !whole && x0 > x1; }
};

}  // namespace platform
