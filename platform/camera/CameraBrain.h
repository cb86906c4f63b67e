// The camera rig's brain: puts the main camera where the live virtual view is, with blends.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/camera/VirtualCamera.h"

namespace platform {

class Camera;

// Lives on the main camera's object. Each LateUpdate it picks the live view (highest priority
// among the enabled VirtualCameras, the latest switched on among equals), and when that changes
// it blends position, rotation and field of view from what the camera showed over the blend
// time with an ease-in-out; a blend time of 0 cuts. While no view is enabled it leaves the
// camera alone, where the last view put it, and the first view after that is a cut.
class CameraBrain : public Behaviour {
 public:
  // Seconds of a blend between views, unless the incoming view sets its own; 0 cuts.
  float defaultBlend = 1.0f;
  // Blends on real time, so they finish while the game clock is stopped.
  bool ignoreTimeScale = false;

  // Runs after everything has moved this frame (followed objects, tweens), then places the camera.
  void LateUpdate() override;

  // The live view, or null while no view is enabled.
  VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
  bool IsBlending() const { return blending; }
  // Share of the blend time gone (0..1, before easing); 1 when not blending.
  float BlendProgress() const;
  // Where the brain put the camera on its latest frame.
  const CameraState& CurrentState() const { return output; }
  // The view that would be live now (what the next LateUpdate switches to).
  static VirtualCamera* PickLiveView();

 private:
  void Apply(const CameraState& state);

  Handle<VirtualCamera> live;
  // The outgoing view keeps being placed during the blend, so a blend away from a moving view
  // starts from where it is now; a blend interrupted by another switch starts from a frozen
  // picture of the camera instead (fromView empty).
  Handle<VirtualCamera> fromView;
  CameraState fromState;
  CameraState output;
  bool showing = false;  // a view was live on the latest frame
  bool blending = false;
  double blendElapsed = 0;
  double blendDuration = 0;
};

}  // namespace platform
