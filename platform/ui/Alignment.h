// The nine anchor positions used by text alignment and layout child alignment.
#pragma once

#include "platform/Math.h"

namespace platform {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Where the alignment sits inside a box, as fractions: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vector2 AlignmentFraction(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return Vector2((index % 3) * 0.5f, 1.0f - (index / 3) * 0.5f);
}

}  // namespace platform
