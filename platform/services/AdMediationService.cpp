// The mediation service's own rules on top of the common simulated ad service.
#include "platform/services/AdMediationService.h"

namespace platform {

AdMediationService::AdMediationService(ServiceQueue& queue, AdScreen& screen, AdServiceSettings settings)
    : SimulatedAdService(queue, screen, std::move(settings), Traits{"Ad mediation", true, false}) {}

bool AdMediationService::CanInitialise() {
  // The key is a secret of the account: say that it is wrong, never what it is.
  if (sdkKey.empty()) {
    LogLine("cannot initialise without an SDK key", true);
    return false;
  }
  if (sdkKey != settings().key) {
    LogLine("the SDK key is not this account's; the service stays uninitialised", true);
    return false;
  }
  return true;
}

}  // namespace platform
