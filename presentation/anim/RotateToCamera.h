// A billboard: turns towards the main camera's rotation every frame.
#pragma once

#include "platform/Behaviour.h"

class RotateToCamera : public platform::Behaviour {
 public:
  // Every frame: closes the gap to the camera's rotation by frame time x 10.
  void Update() override;
};
