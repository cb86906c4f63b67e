// Collider registration, placement and the lookups shared by every shape.
#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Collider::Collider() {
  // With no engine running, the field stays null, and Sync then takes the collider only while the
  // system's owner is null too.
  if (Engine::HasCurrent()) engine = &Engine::Current();
  // The derived shape is not built yet, so Add may store the pointer but must not call ShapeAt or
  // ShapeParameters.
  PhysicsRegistry::Instance().Add(this);
}

Collider::~Collider() { PhysicsRegistry::Instance().Remove(this); }

Pose Collider::PoseOf(const Transform& transform) {
  return Pose{transform.position(), transform.rotation(), transform.lossyScale()};
}

WorldShape Collider::worldShape() const { return ShapeAt(PoseOf(transform())); }

bool Collider::IsLive() const {
  const GameObject* object = gameObject();
  return isEnabled && object && object->activeInHierarchy() && !object->IsDestroyed();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object, so a body there wins over one on a parent.
  for (const GameObject* node = gameObject(); node; node = node->parent()) {
    if (Rigidbody* body = node->GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

}  // namespace platform
