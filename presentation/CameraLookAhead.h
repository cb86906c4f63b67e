// Leans the player-following view towards the current mission's place, so the farmer and the
// next thing to do share the screen.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/camera/VirtualCamera.h"

// Sits beside the main view's virtual camera. The lean is a share of the way to the goal, at
// most `maxLean` units on the ground, eased in and out so the view never jumps.
class CameraLookAhead : public platform::Behaviour {
 public:
  platform::Handle<platform::VirtualCamera> view;
  platform::Vector3 baseOffset{0, 13, -11};
  float share = 0.4f;
  float maxLean = 4.5f;
  // Goals farther than this are pointed at by the arrows instead; the view stays on the farmer.
  float farGoal = 28;
  // Fraction of the gap the lean closes per second.
  float easing = 2.5f;

  // Every frame after the farmer moved: the view's offset.
  void LateUpdate() override;
  platform::Vector3 Lean() const { return lean; }

 private:
  platform::Vector3 lean{0, 0, 0};
  float untilLook = 0;
  int mission = -1;
};
