// Walk cycle, idle sway and work swings of the farmer.
#include "farm/FarmerPose.h"

#include <algorithm>
#include <cmath>

#include "farm/PlayerController.h"
#include "platform/Engine.h"

using platform::Vector3;

void FarmerPose::Start() {
  const auto rest = [](const platform::Handle<platform::Transform>& pivot) {
    Rest r;
    if (const platform::Transform* t = pivot.Get()) r = {t->localPosition, t->localRotation};
    return r;
  };
  torsoRest = rest(torso);
  lastPosition = transform().position();
  for (size_t i = 0; i < 2; ++i) {
    legRest[i] = rest(legs[i]);
    armRest[i] = rest(arms[i]);
  }
}

void FarmerPose::Turn(const platform::Handle<platform::Transform>& pivot, const Rest& rest, Vector3 euler,
                      Vector3 offset) {
  platform::Transform* t = pivot.Get();
  if (!t) return;
  t->localRotation = rest.rotation * platform::EulerDegrees(euler);
  t->localPosition = rest.position + offset;
}

void FarmerPose::LateUpdate() {
  const float dt = static_cast<float>(platform::Engine::Current().time.deltaTime);
  clock += dt;
  const StatusPlayer status = player ? player->currentStatusPlayer : StatusPlayer::none;
  // Measured from his own steps rather than the animator's walk blend, which fades out over a
  // second after he stops: only a real step swings the legs, the longer the faster he goes.
  const Vector3 here = transform().position();
  Vector3 step = here - lastPosition;
  step.y = 0;
  lastPosition = here;
  const float speed = dt > 0 ? glm::length(step) / dt : 0.0f;
  const bool walking = speed > 0.3f;
  const float stride = walking ? std::clamp(speed / 4.0f, 0.3f, 1.0f) : 0.0f;
  walkPhase += dt * 9.0f * (walking ? 1.0f : 0.0f);
  const float swing = std::sin(walkPhase) * 32.0f * stride;

  // Weight shifting from foot to foot while standing, a bob while walking.
  const float sway = walking ? 0.0f : std::sin(clock * 1.3f) * 2.5f;
  const float bob = walking ? std::abs(std::sin(walkPhase)) * 0.06f * stride : std::sin(clock * 2.2f) * 0.012f;
  Turn(torso, torsoRest, {0, 0, sway}, {0, bob, 0});
  Turn(legs[0], legRest[0], {swing, 0, 0});
  Turn(legs[1], legRest[1], {-swing, 0, 0});
  Turn(arms[0], armRest[0], {-swing * 0.8f, 0, 0});

  // The right arm holds the tool: seeds are thrown in a quick arc, the sickle sweeps from side
  // to side, the watering can tips forward and wobbles.
  Vector3 work(-swing * 0.8f * (walking ? 1.0f : 0.0f), 0, 0);
  switch (status) {
    case StatusPlayer::gieohat: work = {-40.0f - 30.0f * std::sin(clock * 7.0f), 0, 0}; break;
    case StatusPlayer::thuhoach: work = {-55.0f, 40.0f * std::sin(clock * 6.0f), 0}; break;
    case StatusPlayer::tuoinuoc: work = {-60.0f + 6.0f * std::sin(clock * 5.0f), 0, 0}; break;
    default: break;
  }
  Turn(arms[1], armRest[1], work);
}
