// The simulated primary attribution service: named events with one parameter each.
#pragma once

#include "platform/services/AttributionService.h"

namespace platform {

// Initialise with the developer key, then Start; every event carries one parameter.
class PrimaryAttributionService : public AttributionService {
 public:
  PrimaryAttributionService(ServiceQueue& queue, EventLog& log, std::string developerKey);

  void Initialise(const std::string& developerKey) { AcceptKey(developerKey); }
  void Start() { BeginSending(); }
  void SendEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    Send(name, true, parameterName, parameterValue);
  }
};

}  // namespace platform
