// Position, rotation and scale of a game object relative to its parent.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Every game object has exactly one; world values are derived from the parent chain.
class Transform : public Component {
 public:
  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1, 1, 1};

  Transform* parent() const { return parentTransform; }
  int childCount() const;
  Transform* GetChild(int index) const;
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  Matrix4 LocalMatrix() const;
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  // The same as localToWorldMatrix(), worked out once per pass: a reader that moves no transform
  // while it walks many objects (the window's frame build) takes a number from NewPass(), and each
  // transform asked keeps its answer, and so its children's, for that number. A later pass takes
  // the kept answer as it is when the local values and the parent's answer are still the same.
  static uint64_t NewPass();
  const Matrix4& WorldMatrixInPass(uint64_t pass) const;
  // The version of the matrix WorldMatrixInPass gave last: a new one each time it is worked out,
  // unique among all transforms (0: never worked out).
  uint64_t WorldMatrixVersion() const { return passVersion; }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
  Vector3 localEulerAngles() const { return ToEulerDegrees(localRotation); }
  void SetLocalEulerAngles(const Vector3& degrees) { localRotation = EulerDegrees(degrees); }

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
  void Rotate(const Vector3& eulerDegrees) { localRotation = localRotation * EulerDegrees(eulerDegrees); }
  // Turns so that forward points at the target, keeping the world's up.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

 private:
  friend class GameObject;
  // The parent object's transform, kept by GameObject as the object is placed and moved: the
  // frame build climbs this chain for every look.
  Transform* parentTransform = nullptr;
  mutable Matrix4 passWorld{1.0f};
  mutable uint64_t passNumber = 0;
  // What passWorld was worked out from. Its version is new each time it is worked out, and
  // unique among all transforms, so a child tells a changed parent by the version alone.
  mutable uint64_t passVersion = 0;        // 0: never worked out
  mutable uint64_t passParentVersion = 0;  // 0: worked out without a parent
  mutable Vector3 passPosition{0};
  mutable Quaternion passRotation{1, 0, 0, 0};
  mutable Vector3 passScale{0};
};

}  // namespace platform
