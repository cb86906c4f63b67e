// The farm's camera views: facility and customer close-ups, the tutorial glide and the zoom.
#pragma once

#include "core/GameServices.h"
#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/camera/VirtualCamera.h"

// Switches the extra views of the camera rig on and off (the rig blends between them and the
// player-following main view) and eases the main view's field of view towards the zoom target.
class CameraOverview : public platform::Behaviour, public CameraService {
 public:
  static CameraOverview* instance;

  // Facility close-up, active while a facility panel is open.
  platform::Handle<platform::VirtualCamera> virtualCamera;
  // The glide from the player to a newly relevant object.
  platform::Handle<platform::VirtualCamera> tutorialCamera;
  // The player-following main view whose field of view the zoom animates.
  platform::Handle<platform::VirtualCamera> mainCam;
  // Customer close-up, active while the customer popup is open.
  platform::Handle<platform::VirtualCamera> virtualCameraCustomer;
  // The point the close-up and tutorial views look at.
  platform::Handle<platform::Transform> posCameraFollow;
  float targetFov = 60;

  // Runs before the first frame: becomes the camera service.
  void Start() override;
  // Runs every frame: the main view's field of view closes a tenth of its gap to targetFov.
  void Update() override;
  // Runs when the farm is torn down: stops being the camera service.
  void OnDestroy() override;

  void ViewTarget(platform::Transform& target) override;
  void HideTarget() override;
  void ViewTargetCustomer(platform::Transform& target) override;
  void HideTargetCustomer() override;
  void ViewTargetTutorial(platform::Transform& target) override;
  void ZoomCamera() override;

 private:
  static void SwitchView(const platform::Handle<platform::VirtualCamera>& view, bool on);
};
