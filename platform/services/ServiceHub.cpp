// Construction of the simulated services and their delivery point in the frame.
#include "platform/services/ServiceHub.h"

#include <climits>

#include "platform/Random.h"

namespace platform {

ServiceHub::ServiceHub(Engine& engine, ServiceSettings settings, std::string eventLogPath)
    : config(std::move(settings)),
      // Seeded from the run's generator, so --seed repeats the services' outcomes as well.
      serviceQueue(engine, static_cast<uint64_t>(Random::Range(0, INT_MAX))),
      events(std::move(eventLogPath)),
      screen(serviceQueue),
      mediation(serviceQueue, screen, config.adMediation),
      network(serviceQueue, screen, config.adNetwork),
      store(serviceQueue, config.appStore),
      primary(serviceQueue, events, config.attribution.primaryKey),
      secondary(serviceQueue, events, config.attribution.secondaryKey) {}

ServiceHub::~ServiceHub() = default;

ServiceHub* ServiceHub::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<ServiceHub>() : nullptr; }

void ServiceHub::OnFrameStart() {
  serviceQueue.Deliver();
  events.Flush();
}

void ServiceHub::SetPlayerPresent(bool present) {
  mediation.SetCloseAutomatically(!present);
  network.SetCloseAutomatically(!present);
  store.SetConfirmAutomatically(!present);
}

std::vector<AdViewState> ServiceHub::VisibleAdViews() const {
  std::vector<AdViewState> views = mediation.VisibleViews();
  for (AdViewState& view : network.VisibleViews()) views.push_back(std::move(view));
  return views;
}

}  // namespace platform
