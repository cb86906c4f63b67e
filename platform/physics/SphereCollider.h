// Sphere-shaped collision volume.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere around the centre; the largest scale axis sizes it, so it stays round.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  WorldShape ShapeAt(const Pose& pose) const override;

 protected:
  std::array<float, 4> ShapeParameters() const override { return {radius, 0, 0, 0}; }
};

}  // namespace platform
