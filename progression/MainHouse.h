// The farmhouse: walking in after the tutorial's order and customer steps opens the decoration house.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace platform {
class Collider;
}

class MainHouse : public platform::Behaviour {
 public:
  // The ring on the ground at the door.
  platform::Handle<platform::GameObject> objCircle;
  platform::Vector3 originScale{1, 1, 1};

  // First frame: the ring's scale.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // Every frame: the ring shows from the house-visit mission on.
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  void ViewCameraFollowName(const Observer::Payload& payload);
  void ChangeSceneDecor();
};
