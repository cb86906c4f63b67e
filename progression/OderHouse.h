// The order house in the world: shown from level 3, opens the order board once the tutorial has
// reached its first order, and shows above its roof which orders can be delivered.
#pragma once

#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace platform {
class Collider;
}

class OderHouse : public platform::Behaviour {
 public:
  // The board, taken from UIOder::instance when the house starts.
  class UIOder* UIOder = nullptr;
  // One marker per slot above the house; a marker's child 0 is its "ready" mark.
  std::vector<platform::Handle<platform::GameObject>> ItemOder;
  // Where the camera looks while the board is open; the house itself when not set.
  platform::Handle<platform::Transform> posZoom;
  // The ring on the ground in front of the door.
  platform::Handle<platform::GameObject> objCircle;
  platform::Vector3 originScale{1, 1, 1};

  // Whether walking into the house opens the board now (from the order mission on, at level 3).
  static bool OpensBoard();

  // First frame: the board, the camera point, the markers, the ring's scale and the level rule.
  void Start() override;
  // While active: listens to OnChangeProduct, ViewCameraFollowName and OnLevelUp.
  void OnEnable() override;
  void OnDisable() override;
  // Every frame: the ring shows from the order mission on.
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // One marker per order on the board; the ready mark on those that can be delivered.
  void OnChangeProduct(const Observer::Payload& payload);
  void ViewCameraFollowName(const Observer::Payload& payload);
  // Invisible (scale 0) below level 3.
  void OnLevelUp(const Observer::Payload& payload);
};
