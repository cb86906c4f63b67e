// Clips everything under its object to its rectangle.
#pragma once

#include "platform/Behaviour.h"

namespace platform {

// Graphics below this object are drawn only inside its rect (the axis-aligned bounds on the
// canvas when rotated) and are hit only there. Nested masks intersect. The object's own
// graphic is clipped too.
class RectMask2D : public Behaviour {
 public:
  static constexpr uint32_t kComponentKind = kKindRectMask;
  RectMask2D() { AddKind(kKindRectMask); }
};

}  // namespace platform
