// Rigid body registration and forces.
#include "platform/physics/Rigidbody.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsRegistry.h"

namespace platform {

// Keeps each body registered for its whole lifetime, and turns pushes into pending acceleration or
// an immediate velocity change. Kinematic bodies ignore pushes; others are woken by them.
Rigidbody::Rigidbody() {
  if (Engine::HasCurrent()) engine = &Engine::Current();
  PhysicsRegistry::Instance().Add(this);
}

Rigidbody::~Rigidbody() { PhysicsRegistry::Instance().Remove(this); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic) return;
  // A mass of zero or less gives an inverse of 0, so Force and Impulse add nothing, though the
  // body still wakes.
  const float inverseMass = mass > 0 ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force: pendingAcceleration += force * inverseMass; break;
    case ForceMode::Acceleration: pendingAcceleration += force; break;
    case ForceMode::Impulse: velocity += force * inverseMass; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
  WakeUp();
}

void Rigidbody::WakeUp() {
  sleeping = false;
  restSteps = 0;
}

void Rigidbody::Sleep() {
  sleeping = true;
  velocity = Vector3(0);
  angularVelocity = Vector3(0);
}

}  // namespace platform
