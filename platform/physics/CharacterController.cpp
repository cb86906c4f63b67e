// The character motor's collide-and-slide movement.
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {
namespace {

// Contacts this close count as touching (for the flags and for sliding) without a push.
constexpr float kContactMargin = 0.01f;
constexpr int kResolveIterations = 8;
constexpr int kMaxSubsteps = 64;
// Normals steeper than this (cosine against up) are floor or ceiling, the rest are walls.
constexpr float kFloorCosine = 0.7f;

}  // namespace

WorldShape CharacterController::ShapeAt(const Pose& pose) const {
  const Vector3 scale = glm::abs(pose.scale);
  const Vector3 middle = pose.position + pose.rotation * (pose.scale * center);
  return CapsuleAlong(middle, Vector3(0, 1, 0), radius * std::max(scale.x, scale.z), height * scale.y);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  lastFlags = CollisionFlags::None;
  grounded = false;
  lastVelocity = Vector3(0);
  if (!gameObject() || !IsLive()) return lastFlags;

  Engine& engine = Engine::Current();
  PhysicsSystem* physics = engine.GetSystem<PhysicsSystem>();
  const bool groundPlane = physics ? physics->groundPlane : true;
  const float groundHeight = physics ? physics->groundHeight : 0.0f;

  Transform& transform = this->transform();
  const Pose pose = PoseOf(transform);
  const WorldShape shape = ShapeAt(pose);
  const Vector3 middleOffset = shape.center - pose.position;
  const Vector3 inner = shape.segmentB - shape.center;  // from the middle to the top sphere's centre
  const float capsuleRadius = shape.radius;
  const float feetBelowMiddle = inner.y + capsuleRadius;

  // Small substeps so a fast move cannot pass through a thin wall.
  const float reach = std::max(capsuleRadius * 0.5f, 0.01f);
  const int substeps = std::clamp(static_cast<int>(std::ceil(glm::length(motion) / reach)), 1, kMaxSubsteps);
  Vector3 stepMotion = motion / static_cast<float>(substeps);
  Vector3 position = pose.position;
  // Kept between moves so a steady walk allocates nothing (moves never nest).
  static std::vector<SolidContact> contacts;

  for (int substep = 0; substep < substeps; ++substep) {
    position += stepMotion;
    for (int iteration = 0; iteration < kResolveIterations; ++iteration) {
      const Vector3 middle = position + middleOffset;
      const float feet = middle.y - feetBelowMiddle;
      contacts.clear();
      if (groundPlane && feet < groundHeight + kContactMargin) {
        contacts.push_back({ShapeContact{Vector3(0, 1, 0), groundHeight - feet}, groundHeight, nullptr});
      }
      if (physics) {
        physics->CollectSolidContacts(middle - inner, middle + inner, capsuleRadius, kContactMargin, this, contacts);
      }
      if (contacts.empty()) break;

      float lift = 0;
      const SolidContact* deepest = nullptr;
      for (const SolidContact& touch : contacts) {
        const Vector3& normal = touch.contact.normal;
        // Anything whose top is a low ledge above the feet is stepped onto: lifted, not slid
        // along, so walking over a kerb keeps its pace. Standing on it counts as ground.
        const float ledge = touch.top - feet;
        if (touch.collider && touch.contact.depth > 0 && ledge > 0 && ledge <= stepOffset) {
          lift = std::max(lift, ledge);
          lastFlags = lastFlags | CollisionFlags::Below;
          continue;
        }
        if (normal.y > kFloorCosine) {
          lastFlags = lastFlags | CollisionFlags::Below;
        } else if (normal.y < -kFloorCosine) {
          lastFlags = lastFlags | CollisionFlags::Above;
        } else {
          lastFlags = lastFlags | CollisionFlags::Sides;
        }
        // Slide: what is left of the move loses its part into the surface.
        const float into = glm::dot(stepMotion, normal);
        if (into < 0) stepMotion -= normal * into;
        if (!deepest || touch.contact.depth > deepest->contact.depth) deepest = &touch;
      }
      if (lift > 0) {
        position.y += lift + 1e-4f;
        continue;
      }
      if (!deepest || deepest->contact.depth <= 1e-5f) break;
      position += deepest->contact.normal * deepest->contact.depth;
    }
  }

  transform.SetPosition(position);
  grounded = Any(lastFlags & CollisionFlags::Below);
  const double frameTime = engine.time.deltaTime;
  if (frameTime > 0) lastVelocity = (position - pose.position) / static_cast<float>(frameTime);
  return lastFlags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  Engine& engine = Engine::Current();
  const float frameTime = static_cast<float>(engine.time.deltaTime);
  const PhysicsSystem* physics = engine.GetSystem<PhysicsSystem>();
  const float fall = physics ? physics->gravity.y : -9.81f;
  if (grounded) fallSpeed = 0;
  fallSpeed += fall * frameTime;
  Move(Vector3(speed.x * frameTime, fallSpeed * frameTime, speed.z * frameTime));
  return grounded;
}

}  // namespace platform
