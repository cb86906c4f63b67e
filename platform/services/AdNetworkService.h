// The simulated direct ad network: rewarded, interstitial, app-open and banner units.
#pragma once

#include "platform/services/SimulatedAdService.h"

namespace platform {

// Each load fetches a fresh ad and drops the one held before; banner views load only when asked.
// The network also tells its units when the app comes to the foreground or goes to the back.
class AdNetworkService : public SimulatedAdService {
 public:
  AdNetworkService(ServiceQueue& queue, AdScreen& screen, AdServiceSettings settings);

  bool CanShow(const std::string& adUnitId) const { return IsReady(adUnitId); }

  // true: the app came to the foreground; false: it went to the background.
  Notice<bool> appStateChanged;
  // Called by the backend on focus changes; the notice follows at the next frame.
  void NotifyAppState(bool foreground);
};

}  // namespace platform
