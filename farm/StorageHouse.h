// The storage house in the world: shown from level 3, opens the storage panel after the tutorial.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace platform {
class Collider;
}

class StorageHouse : public platform::Behaviour {
 public:
  // Where the camera looks while the panel is open; the building itself when not set.
  platform::Handle<platform::Transform> posZoom;
  // The glowing circle on the ground in front of the door.
  platform::Handle<platform::GameObject> objCircle;
  platform::Vector3 originScale{1, 1, 1};

  // Creation: the camera point, the circle's scale and the level rule.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Every frame: the circle glows only once the tutorial is over.
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Invisible (scale 0) below level 3.
  void OnLevelUp(const Observer::Payload& payload);
};
