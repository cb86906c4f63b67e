// The farmer's poses: legs and arms swing as he walks, he shifts his weight while he stands and
// works with the tool of his status.
#pragma once

#include <array>

#include "farm/StatusPlayer.h"
#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class PlayerController;

// Reads how fast the farmer goes and his controller's work status each frame and turns the
// body's pivots; it never moves the farmer himself.
class FarmerPose : public platform::Behaviour {
 public:
  PlayerController* player = nullptr;
  platform::Handle<platform::Transform> torso;
  std::array<platform::Handle<platform::Transform>, 2> legs;  // left, right hip pivots
  std::array<platform::Handle<platform::Transform>, 2> arms;  // left, right shoulder pivots

  // Creation: remembers the pivots' rest poses.
  void Start() override;
  // Every frame, after the controller's step: the pose of this moment.
  void LateUpdate() override;

  float WalkPhase() const { return walkPhase; }

 private:
  struct Rest {
    platform::Vector3 position{0, 0, 0};
    platform::Quaternion rotation{1, 0, 0, 0};
  };
  static void Turn(const platform::Handle<platform::Transform>& pivot, const Rest& rest, platform::Vector3 euler,
                   platform::Vector3 offset = platform::Vector3(0));
  Rest torsoRest;
  std::array<Rest, 2> legRest, armRest;
  platform::Vector3 lastPosition{0, 0, 0};
  float walkPhase = 0;
  float clock = 0;
};
