// Base of the collision volumes the physics step detects: enabled flag, trigger flag, centre.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class Engine;
class Rigidbody;

// A collision volume on a game object. Its world shape follows the object's transform (position,
// rotation and lossy scale). Trigger colliders report overlaps to the behaviours of both objects
// (OnTriggerEnter/Stay/Exit); solid ones block the character motor.
class Collider : public Component {
 public:
  ~Collider() override;

  // A disabled collider overlaps nothing and blocks nothing.
  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value) { isEnabled = value; }

  bool isTrigger = false;
  // Offset of the shape from the object's origin, in the object's local space.
  Vector3 center{0, 0, 0};

  // The shape where the transform puts it now, and its bounds.
  WorldShape worldShape() const;
  Bounds bounds() const { return worldShape().bounds(); }
  // The shape for an object standing at the given pose.
  virtual WorldShape ShapeAt(const Pose& pose) const = 0;

  // Enabled, on an object that is active and not being destroyed.
  bool IsLive() const;
  // The nearest rigid body on this object or one of its parents, or null.
  Rigidbody* attachedRigidbody() const;

  static Pose PoseOf(const Transform& transform);

 protected:
  Collider();
  // The numbers besides the centre that size the shape; the physics step compares them between
  // steps to notice a static collider being edited.
  virtual std::array<float, 4> ShapeParameters() const = 0;

 private:
  friend class PhysicsRegistry;
  friend class PhysicsSystem;

  bool isEnabled = true;
  Engine* engine = nullptr;  // the engine that was running when the collider was made
  uint32_t id = 0;           // registration order; orders pairs and callbacks
  size_t registryIndex = 0;
  size_t entryIndex = 0;  // slot in the physics system's list, valid while it is in sync
  // Bookkeeping of colliders without a body that turn out to move (walkers, tweened zones).
  uint16_t moves = 0;
  uint16_t stillSteps = 0;
  bool promoted = false;
};

}  // namespace platform
