// Double gold on every gain while it runs; watching it again adds its duration.
#pragma once

#include "rewards/BoosterBase.h"

namespace General::RoundBooster {

class ProfitBooster : public BoosterBase {
 public:
  void StartEffect() override;
  void StopEffect() override;
};

}  // namespace General::RoundBooster
