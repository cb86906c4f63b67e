// Placement of sphere colliders.
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace platform {

// Scales, rotates, then moves the centre with signed scale, but sizes by magnitude: scale (1, -3,
// 2) makes radius 0.5 into 1.5.
WorldShape SphereCollider::ShapeAt(const Pose& pose) const {
  const Vector3 scale = glm::abs(pose.scale);
  const Vector3 worldCenter = pose.position + pose.rotation * (pose.scale * center);
  return WorldShape::Sphere(worldCenter, radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace platform
