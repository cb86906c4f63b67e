// Box-shaped collision volume.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of the given size around the centre, turned with the object.
class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};

  WorldShape ShapeAt(const Pose& pose) const override;

 protected:
  std::array<float, 4> ShapeParameters() const override { return {size.x, size.y, size.z, 0}; }
};

}  // namespace platform
