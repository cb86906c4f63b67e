// The profit booster: the gold factor.
#include "rewards/ProfitBooster.h"

#include "rewards/RoundBoosterManager.h"

namespace General::RoundBooster {

// Sets the manager's profitBooster to 2 while running and back to 1 at the end; a start while
// active adds time instead, so 12 seconds left with Duration 30 become 42.
void ProfitBooster::StartEffect() {
  if (isActivated) {
    timer += Duration;
    return;
  }
  BoosterBase::StartEffect();
  if (RoundBoosterManager* manager = RoundBoosterManager::Instance) manager->profitBooster = 2;
}

void ProfitBooster::StopEffect() {
  if (!isActivated) return;
  BoosterBase::StopEffect();
  if (RoundBoosterManager* manager = RoundBoosterManager::Instance) manager->profitBooster = 1;
}

}  // namespace General::RoundBooster
