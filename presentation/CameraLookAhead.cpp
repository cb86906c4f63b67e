// The main view's lean towards the mission's place.
#include "presentation/CameraLookAhead.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Time.h"

// Shifts the camera's follow offset towards the current mission's place. Each frame it works out a
// wanted lean, which stays zero without a player, a valid goal or a goal in range, and moves the
// stored lean part of the way there. Losing the goal therefore glides the view back instead of
// cutting.
void CameraLookAhead::LateUpdate() {
  platform::VirtualCamera* camera = view.Get();
  const GameManager* scene = GameManager::instance;
  if (!camera || !scene) return;
  // The mission changes rarely: looked up twice a second, not read from the save every frame.
  untilLook -= platform::Time::unscaledDeltaTime();
  if (untilLook <= 0) {
    untilLook = 0.5f;
    mission = PlayerPrefSave::IdMissionCurrent();
  }
  platform::Vector3 wanted{0, 0, 0};
  const platform::Transform* player = scene->player.Get();
  const platform::Transform* goal = mission >= 0 && mission < static_cast<int>(scene->targetMissionLookat.size())
                                        ? scene->targetMissionLookat[static_cast<size_t>(mission)].Get()
                                        : nullptr;
  if (player && goal) {
    platform::Vector3 toGoal = goal->position() - player->position();
    toGoal.y = 0;
    const float distance = glm::length(toGoal);
    // With the default values a goal 10 units away gives a lean of 4, while one at 20 units would
    // give 8 and is held to 4.5. The lower bound avoids dividing by a distance near zero.
    if (distance > 1e-3f && distance < farGoal) wanted = toGoal * (std::min(distance * share, maxLean) / distance);
  }
  // Capped at 1 so a long frame cannot overshoot: 0.5 seconds at an easing of 2.5 gives 1.25,
  // which becomes 1 and lands exactly on the wanted lean.
  const float step = std::clamp(easing * platform::Time::deltaTime(), 0.0f, 1.0f);
  lean += (wanted - lean) * step;
  camera->followOffset = baseOffset + lean;
}
