// Pecks, turns, bobs and lying down.
#include "farm/AnimalIdle.h"

#include <algorithm>
#include <cmath>

#include "farm/AnimalAutoMove.h"
#include "platform/Engine.h"
#include "platform/Random.h"

using platform::Vector3;

// Poses an animal's body node every frame according to whether it walks, stands or waits for food.
// Start stores the rest pose, and LateUpdate adds its offsets to that stored pose rather than to
// the current one, so they never pile up. Walking cancels an idle action, and a new one is picked
// only while the animal stands fully upright.
void AnimalIdle::Start() {
  if (const platform::Transform* body = pose.Get()) {
    restPosition = body->localPosition;
    restRotation = body->localRotation;
  }
  lastPosition = transform().position();
  nextActionIn = platform::Random::Range(0.5f, 3.0f);
}

void AnimalIdle::NextAction() {
  const int pick = platform::Random::Range(0, 3);
  action = pick == 0 ? Action::Peck : pick == 1 ? Action::Turn : Action::Bob;
  actionTime = 0;
  actionLength = action == Action::Peck ? 0.9f : action == Action::Turn ? 1.4f : 0.6f;
  turnSide = platform::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  // This wait runs on while the action plays: after a 1.4 s turn with 2 s drawn, the animal stands
  // for about 0.6 s.
  nextActionIn = platform::Random::Range(1.5f, 4.0f);
}

void AnimalIdle::LateUpdate() {
  platform::Transform* body = pose.Get();
  if (!body) return;
  const float dt = static_cast<float>(platform::Engine::Current().time.deltaTime);
  const Vector3 here = transform().position();
  Vector3 step = here - lastPosition;
  step.y = 0;
  lastPosition = here;
  // Testing dt first avoids a division by zero. A step of 0.01 in 0.02 s is a speed of 0.5 and
  // counts as walking.
  const bool walking = dt > 0 && glm::length(step) / dt > 0.2f;
  const bool hungry = mover && mover->isPauseMove;

  // Lying down and getting up take about half a second.
  lying = std::clamp(lying + (hungry ? dt : -dt) * 2.0f, 0.0f, 1.0f);

  Vector3 offset(0);
  Vector3 euler(0);
  if (walking) {
    action = Action::None;
    stepPhase += dt * 10.0f;
    offset.y = std::abs(std::sin(stepPhase)) * 0.06f;
    euler.z = std::sin(stepPhase) * 4.0f;
  } else if (lying <= 0) {
    nextActionIn -= dt;
    if (action == Action::None && nextActionIn <= 0) NextAction();
    if (action != Action::None) {
      actionTime += dt;
      const float t = std::clamp(actionTime / actionLength, 0.0f, 1.0f);
      const float hump = std::sin(t * 3.14159265f);
      switch (action) {
        // The absolute sine rises twice as t goes from 0 to 1, so one action is two pecks.
        case Action::Peck: euler.x = peckAngle * std::abs(std::sin(t * 2 * 3.14159265f)); break;
        case Action::Turn: euler.y = 35.0f * turnSide * hump; break;
        case Action::Bob: offset.y = 0.12f * hump; break;
        case Action::None: break;
      }
      if (t >= 1) action = Action::None;
    }
  }
  // Lying: the body sinks and settles with a slow breath.
  offset.y -= lieDepth * lying;
  euler.z += 8.0f * lying;
  const float breath =
      1.0f + 0.03f * lying * std::sin(static_cast<float>(platform::Engine::Current().time.time) * 2.0f);
  body->localPosition = restPosition + offset;
  body->localRotation = restRotation * platform::EulerDegrees(euler);
  body->localScale = Vector3(1, breath, 1);
}
