// The primary attribution service's name in the log.
#include "platform/services/PrimaryAttributionService.h"

namespace platform {

PrimaryAttributionService::PrimaryAttributionService(ServiceQueue& queue, EventLog& log, std::string developerKey)
    : AttributionService(queue, log, "primary", "Primary attribution", std::move(developerKey)) {}

}  // namespace platform
