// Extra gravity for a falling fruit, so it drops smartly out of the crown.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"

class accelerationFruit : public platform::Behaviour {
 public:
  // Downward acceleration added on top of the world's gravity (units per second squared).
  float extraGravity = 50;
  platform::Handle<platform::Rigidbody> rb;

  // Creation: takes the rigid body of the fruit.
  void Awake() override;
  // Each time a pooled fruit is handed out again: it starts from rest.
  void OnEnable() override;
  // Every frame: pulls the fruit down harder.
  void Update() override;
};
