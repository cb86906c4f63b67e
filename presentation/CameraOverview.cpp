// Camera views switched on and off by panels and the tutorial, and the two-step zoom.
#include "presentation/CameraOverview.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TweenSystem.h"

using platform::Handle;
using platform::Transform;
using platform::VirtualCamera;

CameraOverview* CameraOverview::instance = nullptr;

void CameraOverview::Start() {
  instance = this;
  CameraService::instance = this;
}

void CameraOverview::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (CameraService::instance == this) CameraService::instance = nullptr;
}

void CameraOverview::Update() {
  VirtualCamera* view = mainCam.Get();
  if (!view) return;
  // Eases without ever snapping: two presses in a row just turn the approach around.
  if (view->fieldOfView != targetFov) view->fieldOfView += (targetFov - view->fieldOfView) * 0.1f;
}

void CameraOverview::SwitchView(const Handle<VirtualCamera>& view, bool on) {
  if (VirtualCamera* camera = view.Get()) camera->gameObject()->SetActive(on);
}

void CameraOverview::ViewTarget(Transform& target) {
  if (Transform* follow = posCameraFollow.Get()) follow->SetPosition(target.position());
  SwitchView(virtualCamera, true);
}

void CameraOverview::HideTarget() { SwitchView(virtualCamera, false); }

void CameraOverview::ViewTargetCustomer(Transform& target) {
  if (Transform* follow = posCameraFollow.Get()) follow->SetPosition(target.position());
  SwitchView(virtualCameraCustomer, true);
}

void CameraOverview::HideTargetCustomer() { SwitchView(virtualCameraCustomer, false); }

void CameraOverview::ZoomCamera() { targetFov = targetFov == 60 ? 80 : 60; }

void CameraOverview::ViewTargetTutorial(Transform& target) {
  GameManager* game = GameManager::instance;
  if (game) game->pauseControl = true;
  SwitchView(tutorialCamera, true);
  Transform* follow = posCameraFollow.Get();
  if (!follow) return;
  if (game) {
    if (Transform* player = game->player.Get()) follow->SetPosition(player->position());
  }
  // A second glide started meanwhile restarts from the player; the first one's hold still
  // ends the tutorial view and gives the controls back when it runs out.
  const Handle<CameraOverview> self(this);
  platform::DOMove(*follow, target.position(), 1)->SetEase(platform::Ease::Linear)->OnComplete([self] {
    CameraOverview* camera = self.Get();
    if (!camera) return;
    platform::Engine::Current().timers.After(
        2,
        [self] {
          CameraOverview* owner = self.Get();
          if (!owner) return;
          if (GameManager::instance) GameManager::instance->pauseControl = false;
          SwitchView(owner->tutorialCamera, false);
        },
        camera->gameObject());
  });
}
