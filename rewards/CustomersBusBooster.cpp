// The experience booster: the experience factor.
#include "rewards/CustomersBusBooster.h"

#include "rewards/RoundBoosterManager.h"

namespace General::RoundBooster {

// Sets the manager's expBooster to 2 for one run and back to 1 at its end; starting while active
// returns before the base call, so timer keeps its remaining time.
void CustomersBusBooster::StartEffect() {
  if (isActivated) return;
  BoosterBase::StartEffect();
  if (RoundBoosterManager* manager = RoundBoosterManager::Instance) manager->expBooster = 2;
}

void CustomersBusBooster::StopEffect() {
  if (!isActivated) return;
  BoosterBase::StopEffect();
  if (RoundBoosterManager* manager = RoundBoosterManager::Instance) manager->expBooster = 1;
}

}  // namespace General::RoundBooster
