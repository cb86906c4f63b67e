// The treasure chest on the farm from level 5: it hops every five seconds, and each time the
// farmer walks in its lid opens and the gem reward is offered.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"

class ChestOnMap : public platform::Behaviour {
 public:
  static constexpr int kLevelShown = 5;
  static constexpr float kHopSeconds = 5;

  platform::Handle<platform::GameObject> chestLid;
  // The body that hops, grows and shakes.
  platform::Handle<platform::GameObject> chest;
  platform::Vector3 originPos{0, 0, 0};
  platform::Vector3 originScale{1, 1, 1};
  platform::Vector3 originAngle{0, 0, 0};
  platform::TimerHandle disposable;

  // First frame: the body's rest pose is kept and the hops start.
  void Start() override;
  // The chest is there (scale 1) from level 5 and gone (scale 0) below it.
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // One hop: up and back, a bouncy swell, and a shake that ends at rest.
  void Hop();

 private:
  void StartHops();
  void StopBody();
};
