// Placement of box colliders.
#include "platform/physics/BoxCollider.h"

namespace platform {

// Places the box by its scaled, rotated centre; absolute values keep half extents non-negative
// under mirrored scales.
WorldShape BoxCollider::ShapeAt(const Pose& pose) const {
  const Vector3 worldCenter = pose.position + pose.rotation * (pose.scale * center);
  return WorldShape::Box(worldCenter, pose.rotation, glm::abs(pose.scale * size) * 0.5f);
}

}  // namespace platform
