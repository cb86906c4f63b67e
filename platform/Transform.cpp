// World and local placement derived along the parent chain.
#include "platform/Transform.h"

#include <cstring>
#include <sstream>

#include "platform/GameObject.h"

namespace platform {

// Forwards hierarchy calls to the owning game object and derives world placement by climbing the
// parent chain. The plain getters recompute the climb at each call, while the pass-based matrix
// keeps its result. The world setters store only local values, by undoing the parent's placement.
int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* child = gameObject()->GetChild(index);
  return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  GameObject* found = gameObject()->FindChild(path);
  return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  gameObject()->SetParent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position
// (5,0,0), local point (1,0,0) lands at (7,0,0).
Matrix4 Transform::LocalMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Matrix4 Transform::localToWorldMatrix() const {
  const Transform* up = parent();
  return up ? up->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Counts from 1, so no pass matches the initial passNumber of 0.
uint64_t Transform::NewPass() {
  static uint64_t passes = 0;
  return ++passes;
}

// A local value changed after the first call in a pass shows only in a later pass. The reference
// is to the kept matrix, which a later pass may overwrite.
const Matrix4& Transform::WorldMatrixInPass(uint64_t pass) const {
  if (passNumber == pass) return passWorld;
  passNumber = pass;
  const Transform* up = parent();
  // Brings the parent up to date first; its version and matrix are read below.
  if (up) up->WorldMatrixInPass(pass);
  // Versions are unique across transforms: another parent, or none, has another version.
  const uint64_t upVersion = up ? up->passVersion : 0;
  // Compared bit for bit: the same bits make the same product.
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
  // Without the zero check, a fresh root scaled to 0 would match the initial kept values and get
  // the identity matrix.
  if (passVersion != 0 && upVersion == passParentVersion && same(localPosition, passPosition) &&
      same(localRotation, passRotation) && same(localScale, passScale)) {
    // The version stays too, so children can also keep their matrices.
    return passWorld;
  }
  // The same product, in the same order, as localToWorldMatrix(): the same bits.
  passWorld = up ? up->passWorld * LocalMatrix() : LocalMatrix();
  static uint64_t versions = 0;
  passVersion = ++versions;
  passParentVersion = upVersion;
  passPosition = localPosition;
  passRotation = localRotation;
  passScale = localScale;
  return passWorld;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  const Transform* up = parent();
  return up ? Vector3(up->localToWorldMatrix() * Vector4(localPosition, 1.0f)) : localPosition;
}

// Needs an invertible parent matrix, so no zero scale up the chain.
void Transform::SetPosition(const Vector3& world) {
  const Transform* up = parent();
  localPosition = up ? Vector3(up->worldToLocalMatrix() * Vector4(world, 1.0f)) : world;
}

Quaternion Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* up = parent();
  localRotation = up ? glm::inverse(up->rotation()) * world : world;
}

// Multiplied per axis, ignoring rotations: under a parent scaled (2,1,1), a unit child turned 90
// degrees about Z still reports (2,1,1).
Vector3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? up->lossyScale() * localScale : localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // Too short a direction cannot be normalized, so the rotation stays as it was.
  if (glm::length(direction) < 1e-6f) return;
  // quatLookAt looks down -Z; our forward is +Z.
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace platform
