// The direct network's own rules on top of the common simulated ad service.
#include "platform/services/AdNetworkService.h"

namespace platform {

AdNetworkService::AdNetworkService(ServiceQueue& queue, AdScreen& screen, AdServiceSettings settings)
    : SimulatedAdService(queue, screen, std::move(settings), Traits{"Ad network", false, true}) {}

void AdNetworkService::NotifyAppState(bool foreground) {
  LogLine(foreground ? "app came to the foreground" : "app went to the background");
  serviceQueue().Post([this, foreground] { appStateChanged.Raise(foreground); });
}

}  // namespace platform
