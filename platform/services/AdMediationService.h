// The simulated ad mediation service: rewarded, interstitial, app-open, banner and MREC units.
#pragma once

#include <string>

#include "platform/services/SimulatedAdService.h"

namespace platform {

// Starts only with the account's SDK key (SetSdkKey, then Initialise). Banner and MREC views
// begin loading when they are created and stay hidden until shown; a ready ad stays held until
// it is shown, so asking to load again only repeats the loaded notice.
class AdMediationService : public SimulatedAdService {
 public:
  AdMediationService(ServiceQueue& queue, AdScreen& screen, AdServiceSettings settings);

  void SetSdkKey(const std::string& key) { sdkKey = key; }

 protected:
  bool CanInitialise() override;

 private:
  std::string sdkKey;
};

}  // namespace platform
