// The simulated secondary attribution service: named events without parameters.
#pragma once

#include <string>
#include <vector>

#include "platform/services/AttributionService.h"

namespace platform {

// Initialise with the API key, declare the opt-in parameters, then Connect.
class SecondaryAttributionService : public AttributionService {
 public:
  SecondaryAttributionService(ServiceQueue& queue, EventLog& log, std::string apiKey);

  void Initialise(const std::string& apiKey) { AcceptKey(apiKey); }
  void OptIn(const std::string& parameter) { optedIn.push_back(parameter); }
  void Connect() { BeginSending(); }
  void SendEvent(const std::string& name) { Send(name, false, "", ""); }

  const std::vector<std::string>& OptedInParameters() const { return optedIn; }

 private:
  std::vector<std::string> optedIn;
};

}  // namespace platform
