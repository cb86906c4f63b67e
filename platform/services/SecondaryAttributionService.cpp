// The secondary attribution service's name in the log.
#include "platform/services/SecondaryAttributionService.h"

namespace platform {

SecondaryAttributionService::SecondaryAttributionService(ServiceQueue& queue, EventLog& log, std::string apiKey)
    : AttributionService(queue, log, "secondary", "Secondary attribution", std::move(apiKey)) {}

}  // namespace platform
