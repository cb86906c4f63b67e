// Simple rigid body: gravity, forces, drag and resting on the ground plane.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Engine;

// How AddForce treats its vector.
enum class ForceMode : uint8_t {
  Force,          // newtons, spread over the next step
  Acceleration,   // metres per second squared, spread over the next step, mass ignored
  Impulse,        // newton-seconds, applied at once
  VelocityChange  // metres per second, applied at once, mass ignored
};

// Moves its object each fixed step under gravity and forces. It does not collide with other
// bodies or walls; it rests on the ground plane with the bottom of its solid colliders (or its
// origin, when it has none), and falls asleep once it has come to rest there.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;
  // Share of the velocity lost per second to the air.
  float drag = 0;
  float angularDrag = 0.05f;
  // Ground friction coefficient: a sliding body loses friction x |gravity| of speed per second.
  float friction = 0.6f;
  bool useGravity = true;
  // Kinematic bodies are moved by the game only; their colliders still count as moving ones.
  bool isKinematic = false;
  Vector3 velocity{0, 0, 0};
  Vector3 angularVelocity{0, 0, 0};  // radians per second, world axes
  // Runs every fixed step before the body moves, for pulls of the game's own.
  std::function<void(Rigidbody&, float step)> extraForce;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // At rest on the ground; gravity is not applied until something moves it again.
  bool IsSleeping() const { return sleeping; }
  void WakeUp();
  void Sleep();
  // Touched the ground plane during the last step.
  bool isGrounded() const { return grounded; }

 private:
  friend class PhysicsRegistry;
  friend class PhysicsSystem;

  Vector3 pendingAcceleration{0, 0, 0};
  bool sleeping = false;
  bool grounded = false;
  int restSteps = 0;
  Engine* engine = nullptr;
  size_t registryIndex = 0;
};

}  // namespace platform
