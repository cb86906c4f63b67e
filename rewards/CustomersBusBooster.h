// Double experience while it runs; watching it again does not extend it.
#pragma once

#include "rewards/BoosterBase.h"

namespace General::RoundBooster {

class CustomersBusBooster : public BoosterBase {
 public:
  void StartEffect() override;
  void StopEffect() override;
};

}  // namespace General::RoundBooster
