// Character motor: an upright capsule that moves with collisions and reports ground contact.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// Which sides of the capsule touched something during a move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool Any(CollisionFlags flags) { return flags != CollisionFlags::None; }

// The capsule always stands upright whatever the object's rotation (a walker turning to face its
// way must not tip its collision shape). It is also a solid collider, so trigger zones see it:
// the player's "MainPlayer" collider is this one. It is blocked by the ground plane and by solid
// colliders that belong to no body (walls, buildings); triggers and bodies don't stop it.
class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  // Whole height, end caps included.
  float height = 2.0f;
  // Ledges up to this high above the feet are stepped onto instead of blocking.
  float stepOffset = 0.3f;

  // Moves by `motion` (world units), sliding along what it hits, and says what it touched.
  CollisionFlags Move(const Vector3& motion);
  // Walks at `speed` (world units per second; its vertical part ignored) with gravity applied,
  // over this frame's time. Returns whether it is on the ground.
  bool SimpleMove(const Vector3& speed);

  // Touched the ground during the last move.
  bool isGrounded() const { return grounded; }
  CollisionFlags collisionFlags() const { return lastFlags; }
  // Distance actually moved by the last move over that frame's time.
  Vector3 velocity() const { return lastVelocity; }

  WorldShape ShapeAt(const Pose& pose) const override;

 protected:
  std::array<float, 4> ShapeParameters() const override { return {radius, height, 0, 0}; }

 private:
  bool grounded = false;
  CollisionFlags lastFlags = CollisionFlags::None;
  Vector3 lastVelocity{0, 0, 0};
  float fallSpeed = 0;  // SimpleMove's vertical speed
};

}  // namespace platform
