// A pen animal's idle life: it pecks, turns its head and bobs while it stands, bobs along as it
// walks, and lies down only while its pen waits for food.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class AnimalAutoMove;

// Moves the animal's body node ("Pose"), never the animal itself, which its mover steers.
class AnimalIdle : public platform::Behaviour {
 public:
  AnimalAutoMove* mover = nullptr;
  platform::Handle<platform::Transform> pose;
  float lieDepth = 0.25f;  // how far the body sinks when it lies down
  float peckAngle = 28;    // degrees the body tips forward to peck or graze

  // Creation: the body's rest pose and a first idle action at a random moment.
  void Start() override;
  // Every frame, after the mover's step: the pose of this moment.
  void LateUpdate() override;

  enum class Action { None, Peck, Turn, Bob };
  Action CurrentAction() const { return action; }
  bool IsLying() const { return lying > 0.5f; }

 private:
  void NextAction();
  platform::Vector3 restPosition{0, 0, 0};
  platform::Quaternion restRotation{1, 0, 0, 0};
  platform::Vector3 lastPosition{0, 0, 0};
  Action action = Action::None;
  float actionTime = 0;
  float actionLength = 0;
  float nextActionIn = 0;
  float turnSide = 1;
  float lying = 0;  // 0 standing .. 1 lying
  float stepPhase = 0;
};
