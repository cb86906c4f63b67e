// Virtual views: registration while enabled, follow and look-at placement.
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace platform {
namespace {

std::vector<VirtualCamera*>& EnabledViews() {
  static std::vector<VirtualCamera*> views;
  return views;
}

uint64_t enableCounter = 0;

}  // namespace

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
  CameraState mixed;
  mixed.position = from.position + (to.position - from.position) * t;
  mixed.rotation = glm::slerp(from.rotation, to.rotation, t);
  mixed.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
  return mixed;
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return EnabledViews(); }

void VirtualCamera::OnEnable() {
  enabledAt = ++enableCounter;
  snapNext = true;
  EnabledViews().push_back(this);
}

void VirtualCamera::OnDisable() {
  auto& views = EnabledViews();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void VirtualCamera::UpdateView(float deltaTime) {
  Transform& own = transform();
  if (Transform* target = followTarget.Get()) {
    const Vector3 wanted = target->position() + followOffset;
    if (snapNext || damping <= 0) {
      own.SetPosition(wanted);
    } else if (deltaTime > 0) {
      // Exponential approach: frame-rate independent, and e^-3 leaves 5 % of the gap after
      // `damping` seconds.
      const float keep = std::exp(-3.0f * deltaTime / damping);
      const Vector3 current = own.position();
      own.SetPosition(wanted + (current - wanted) * keep);
    }
  }
  if (Transform* target = lookAtTarget.Get()) {
    const Vector3 direction = target->position() - own.position();
    const float distance = glm::length(direction);
    if (distance > 1e-5f) {
      const Vector3 forward = direction / distance;
      // Looking straight down (or up) leaves no sideways axis from the world's up; the world's
      // forward then serves as up so screen-up points along +Z.
      const bool vertical = std::abs(forward.y) > 0.9999f;
      const Vector3 up = vertical ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
      own.SetRotation(glm::quatLookAtLH(forward, up));
    }
  }
  snapNext = false;
}

CameraState VirtualCamera::State() const {
  CameraState state;
  state.position = transform().position();
  state.rotation = transform().rotation();
  state.fieldOfView = fieldOfView;
  return state;
}

}  // namespace platform
