// Capsule-shaped collision volume.
#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace platform {

// The local axis a capsule runs along.
enum class CapsuleAxis : uint8_t { X = 0, Y = 1, Z = 2 };

// A capsule around the centre: `height` is the whole length, end caps included (never less than
// the diameter); the scale along the axis stretches it, the larger of the other two widens it.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleAxis direction = CapsuleAxis::Y;

  WorldShape ShapeAt(const Pose& pose) const override;

 protected:
  std::array<float, 4> ShapeParameters() const override { return {radius, height, static_cast<float>(direction), 0}; }
};

// A capsule along a world direction: the shared placement of capsule colliders and the motor.
WorldShape CapsuleAlong(const Vector3& middle, const Vector3& unitAxis, float radius, float height);

}  // namespace platform
