// The main camera: placement from its transform, field of view and screen projection.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace platform {

// A point on the screen turned into a world ray.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Looks along its transform's forward (+Z) with +Y up. Viewport coordinates run 0..1 from the
// bottom left; screen coordinates are pixels from the bottom left.
class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 500;
  Color backgroundColor = Color::FromHex(0xBFE6FF);
  Rect viewport{0, 0, 1, 1};  // fraction of the screen

  // The camera tagged "MainCamera" that is active, else the first active camera.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

  float aspect() const;
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  // x, y in 0..1 over the viewport; z is the distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
  Ray ViewportPointToRay(const Vector2& viewportPoint) const;
  Ray ScreenPointToRay(const Vector2& screen) const;
};

}  // namespace platform
