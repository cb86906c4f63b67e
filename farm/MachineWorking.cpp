// The working machine's motion.
#include "farm/MachineWorking.h"

#include <cmath>

#include "platform/Engine.h"

void MachineWorking::OnEnable() {
  clock = 0;
  if (const platform::Transform* w = wheel.Get()) wheelRest = w->localRotation;
  if (const platform::Transform* b = bounce.Get()) bounceRest = b->localScale;
}

void MachineWorking::Update() {
  const float dt = static_cast<float>(platform::Engine::Current().time.deltaTime);
  clock += dt;
  if (platform::Transform* w = wheel.Get()) {
    // The axle is the wheel's own local Y (the torus lies flat before its quarter turn).
    w->localRotation = w->localRotation * platform::EulerDegrees({0, wheelSpeed * dt, 0});
  }
  if (platform::Transform* b = bounce.Get()) {
    const float squash = 0.05f * std::sin(clock * 7.0f);
    b->localScale = {bounceRest.x * (1 - squash * 0.5f), bounceRest.y * (1 + squash),
                     bounceRest.z * (1 - squash * 0.5f)};
  }
}

void MachineWorking::OnDisable() {
  if (platform::Transform* w = wheel.Get()) w->localRotation = wheelRest;
  if (platform::Transform* b = bounce.Get()) b->localScale = bounceRest;
}
