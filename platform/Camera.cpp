// Camera matrices and projections between world, viewport and screen.
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace platform {
namespace {

// Converts points between world, viewport (0 to 1 across the camera's rectangle) and screen
// pixels, and turns screen points into world rays. The forward path goes through the view and
// projection matrices to normalised coordinates; the rays go back through their inverse. Enabled
// cameras sit in one shared list, in the order they were enabled, from which main picks. Screen's
// size is shared too, and enters the aspect and the pixel conversions.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

int screenWidth = 1080;
int screenHeight = 1920;

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
  // At least one pixel each way, because ScreenToViewportPoint divides by the size.
  screenWidth = std::max(1, width);
  screenHeight = std::max(1, height);
}

// The first enabled camera tagged MainCamera wins; failing that the first enabled one, or null
// when the list is empty.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : EnabledCameras()) {
    if (camera->CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
  auto& cameras = EnabledCameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

float Camera::aspect() const {
  const float width = viewport.width * static_cast<float>(Screen::width());
  const float height = viewport.height * static_cast<float>(Screen::height());
  return height > 0 ? width / height : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const Vector3 eye = t.position();
  // The world is left-handed (+X right, +Y up, +Z forward), so are view and projection.
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Matrix4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
  const Vector3 toPoint = world - transform().position();
  const float depth = glm::dot(toPoint, transform().forward());
  // On the camera's own plane w is 0 and the division has no usable result, so the centre is
  // returned with the depth.
  if (std::abs(clip.w) < 1e-6f) return Vector3(0.5f, 0.5f, depth);
  const Vector3 ndc = Vector3(clip) / clip.w;
  return Vector3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth);
}

// With viewport.x and viewport.width both 0.5 on a screen 1080 wide, p.x 0.5 gives (0.5 + 0.25) *
// 1080 = 810. The depth in z passes through unchanged.
Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  return Vector3((viewport.x + p.x * viewport.width) * w, (viewport.y + p.y * viewport.height) * h, p.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  return Vector3((s.x / w - viewport.x) / viewport.width, (s.y / h - viewport.y) / viewport.height, s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const Vector2& p) const {
  const Matrix4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
  const Vector2 ndc(p.x * 2.0f - 1.0f, p.y * 2.0f - 1.0f);
  // The same viewport point on the near (-1) and far (+1) planes; each must be divided by its own
  // w before the two can give a direction.
  Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
  Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  ray.origin = Vector3(nearPoint);
  ray.direction = glm::normalize(Vector3(farPoint - nearPoint));
  return ray;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 p = ScreenToViewportPoint(Vector3(screen, 0));
  return ViewportPointToRay(Vector2(p));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
  const Ray ray = ViewportPointToRay(Vector2(p));
  // z is the distance along forward from the camera itself, not along the ray from the near
  // plane where the ray starts.
  const float along = glm::dot(ray.direction, transform().forward());
  // A ray 60 degrees off forward has along 0.5, so a depth of 10 needs 20 units of travel.
  return transform().position() + ray.direction * (along > 1e-6f ? p.z / along : p.z);
}

}  // namespace platform
