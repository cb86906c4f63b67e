// View choice and blending of the camera rig.
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// Smoothstep: starts and ends at rest, exactly halfway at the halfway point.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

VirtualCamera* CameraBrain::PickLiveView() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* view : VirtualCamera::Enabled()) {
    if (!best || view->priority > best->priority ||
        (view->priority == best->priority && view->enableOrder() > best->enableOrder())) {
      best = view;
    }
  }
  return best;
}

float CameraBrain::BlendProgress() const {
  if (!blending || blendDuration <= 0) return 1.0f;
  return static_cast<float>(std::clamp(blendElapsed / blendDuration, 0.0, 1.0));
}

void CameraBrain::Apply(const CameraState& state) {
  output = state;
  transform().SetPosition(state.position);
  transform().SetRotation(state.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
}

void CameraBrain::LateUpdate() {
  const float deltaTime = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  VirtualCamera* best = PickLiveView();
  VirtualCamera* previous = live.Get();

  if (!best) {
    live.Reset();
    showing = false;
    blending = false;
    fromView.Reset();
    return;
  }
  // A live view that was destroyed reads as null here, but it was still on screen last frame.
  if (best != previous || !showing) {
    live = best;
    const float blendTime = best->blendInTime >= 0 ? best->blendInTime : defaultBlend;
    // The first view after none is a cut: there is no previous view to blend from.
    if (blendTime <= 0 || !showing) {
      blending = false;
      fromView.Reset();
    } else {
      // From what the camera shows right now, mid-blend or not.
      fromState = output;
      fromView = blending ? nullptr : previous;
      blending = true;
      blendElapsed = 0;
      blendDuration = blendTime;
    }
    showing = true;
  }

  best->UpdateView(deltaTime);
  const CameraState target = best->State();
  if (!blending) {
    Apply(target);
    return;
  }
  // The switch happened during this frame, so this frame's time already counts.
  blendElapsed += deltaTime;
  if (VirtualCamera* outgoing = fromView.Get()) {
    outgoing->UpdateView(deltaTime);
    fromState = outgoing->State();
  }
  const float progress = BlendProgress();
  if (progress >= 1.0f) {
    blending = false;
    fromView.Reset();
    Apply(target);
    return;
  }
  Apply(CameraState::Lerp(fromState, target, EaseInOut(progress)));
}

}  // namespace platform
