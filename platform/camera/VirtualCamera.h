// A virtual view of the camera rig: where the main camera would stand and look while it is live.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Transform;

// What a view shows: placement and vertical field of view.
struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;

  // Position and field of view move linearly, rotation along the shortest arc.
  static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

// One view the CameraBrain can show. Switching it on (enabling the behaviour or activating its
// object) offers it to the brain; the enabled view with the highest priority is live, and of
// equal priorities the one switched on last. The view stands at its own transform, or, with a
// follow target, at that target plus followOffset (in world axes); with a look-at target it
// turns towards it, otherwise it keeps its own rotation.
class VirtualCamera : public Behaviour {
 public:
  int priority = 10;
  Vector3 followOffset{0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  // Roughly the seconds it takes to close most of the gap to a moving follow point; 0 sticks to it.
  float damping = 0;
  // Blend time when this view goes live; negative uses the brain's default.
  float blendInTime = -1;

  void SetFollow(Transform* target) { followTarget = target; }
  Transform* follow() const { return followTarget.Get(); }
  void SetLookAt(Transform* target) { lookAtTarget = target; }
  Transform* lookAt() const { return lookAtTarget.Get(); }

  // Registers the view with the rig; the next placement jumps to the follow point undamped.
  void OnEnable() override;
  // Withdraws the view; a brain that showed it blends back to the next view.
  void OnDisable() override;

  // Moves the view's transform to its follow point and turns it towards its look-at target.
  // The brain calls it in its LateUpdate for the views it shows, so targets have moved already.
  void UpdateView(float deltaTime);
  // Skips damping on the next UpdateView (after a teleport of the follow target).
  void Snap() { snapNext = true; }
  CameraState State() const;

  // Increases every time a view is switched on; ties of priority go to the larger value.
  uint64_t enableOrder() const { return enabledAt; }
  // Views switched on now, in no particular order.
  static const std::vector<VirtualCamera*>& Enabled();

 private:
  Handle<Transform> followTarget;
  Handle<Transform> lookAtTarget;
  uint64_t enabledAt = 0;
  bool snapNext = true;
};

}  // namespace platform
