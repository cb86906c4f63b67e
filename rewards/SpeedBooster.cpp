// The speed booster: the flag the farmer's walk reads, and its notice.
#include "rewards/SpeedBooster.h"

#include "core/EventDispatcher.h"
#include "rewards/RoundBoosterManager.h"

namespace General::RoundBooster {

// Switches the manager's speedBooster flag along with the base effect and posts OnBoostSpeed after
// the flag has changed, so listeners read the new value. Starting while active only adds Duration
// to timer, with no second event.
void SpeedBooster::StartEffect() {
  if (isActivated) {
    timer += Duration;
    return;
  }
  BoosterBase::StartEffect();
  if (RoundBoosterManager* manager = RoundBoosterManager::Instance) manager->speedBooster = true;
  Observer::PostEvent(this, Observer::EventID::OnBoostSpeed);
}

void SpeedBooster::StopEffect() {
  if (!isActivated) return;
  BoosterBase::StopEffect();
  if (RoundBoosterManager* manager = RoundBoosterManager::Instance) manager->speedBooster = false;
  Observer::PostEvent(this, Observer::EventID::OnBoostSpeed);
}

}  // namespace General::RoundBooster
