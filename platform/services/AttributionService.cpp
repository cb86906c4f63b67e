// Key check, start and event recording shared by the attribution services.
#include "platform/services/AttributionService.h"

#include <cstdio>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

AttributionService::AttributionService(ServiceQueue& queue, EventLog& log, std::string serviceName, std::string logName,
                                       std::string accountKey)
    : queue(queue),
      log(log),
      serviceName(std::move(serviceName)),
      logName(std::move(logName)),
      accountKey(std::move(accountKey)) {}

void AttributionService::AcceptKey(const std::string& key) {
  // The key is a secret of the account: say whether it fits, never what it is.
  keyAccepted = !key.empty() && key == accountKey;
  if (keyAccepted) {
    Log::Info(logName + ": initialised");
  } else {
    Log::Warning(logName + ": the key is not this account's; events will be rejected");
  }
}

void AttributionService::BeginSending() {
  if (started) return;
  started = true;
  Log::Info(logName + ": started");
  std::vector<EventRecord> held;
  held.swap(heldBeforeStart);
  for (EventRecord& record : held) Record(std::move(record));
}

std::string AttributionService::Stamp() const {
  const LocalDateTime now = queue.wallClock().LocalNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  return text;
}

void AttributionService::Send(const std::string& event, bool hasParameter, const std::string& parameter,
                              const std::string& value) {
  if (!keyAccepted) {
    if (!warnedAboutKey) Log::Warning(logName + ": event " + event + " rejected without a valid key");
    warnedAboutKey = true;
    return;
  }
  EventRecord record{Stamp(), serviceName, event, hasParameter, parameter, value};
  if (!started) {
    heldBeforeStart.push_back(std::move(record));
    return;
  }
  Record(std::move(record));
}

void AttributionService::Record(EventRecord record) {
  Log::Debug(logName + ": event " + record.event);
  // The line is held by the log until the next frame start writes it (or the log closes), so an
  // event sent on the last frame of a run is kept too.
  log.Append(record);
  queue.Post([this, record = std::move(record)] { eventReceived.Raise(record); });
}

}  // namespace platform
