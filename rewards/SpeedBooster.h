// Walking speed x1.5 while it runs; watching it again adds its duration.
#pragma once

#include "rewards/BoosterBase.h"

namespace General::RoundBooster {

class SpeedBooster : public BoosterBase {
 public:
  void StartEffect() override;
  void StopEffect() override;
};

}  // namespace General::RoundBooster
