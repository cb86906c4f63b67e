// Placement of capsule colliders.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace platform {

// Turns a radius and whole length into the two cap centres; a height below the diameter gives
// coinciding centres, a sphere.
WorldShape CapsuleAlong(const Vector3& middle, const Vector3& unitAxis, float radius, float height) {
  const float inner = std::max(0.0f, height * 0.5f - radius);
  return WorldShape::Capsule(middle - unitAxis * inner, middle + unitAxis * inner, radius);
}

WorldShape CapsuleCollider::ShapeAt(const Pose& pose) const {
  const int along = static_cast<int>(direction);
  const Vector3 scale = glm::abs(pose.scale);
  // The modulo wraps to the other two axes: for Y (1) they are Z (2) and X (0).
  const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  Vector3 localAxis(0);
  localAxis[along] = 1;
  const Vector3 worldCenter = pose.position + pose.rotation * (pose.scale * center);
  return CapsuleAlong(worldCenter, pose.rotation * localAxis, radius * across, height * scale[along]);
}

}  // namespace platform
