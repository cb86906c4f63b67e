// What a working machine shows: smoke from its chimney, a turning water wheel, a bouncing tank.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/Transform.h"

// Sits on the machine's "working" object, which the machine shows exactly while it produces;
// the smoke emitter is on the same object, so it puffs only then.
class MachineWorking : public platform::Behaviour {
 public:
  platform::Handle<platform::Transform> wheel;   // turns about its own axle
  platform::Handle<platform::Transform> bounce;  // squashes and stretches in a working rhythm
  float wheelSpeed = 90;                         // degrees per second

  // Each activation: remembers the rest poses the machine returns to when it stops.
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  platform::Quaternion wheelRest{1, 0, 0, 0};
  platform::Vector3 bounceRest{1, 1, 1};
  float clock = 0;
};
