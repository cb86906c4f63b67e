// What the two simulated attribution services share: key check, start, events into the log.
#pragma once

#include <string>
#include <vector>

#include "platform/services/EventLog.h"
#include "platform/services/Notice.h"
#include "platform/services/ServiceQueue.h"

namespace platform {

// Events sent before the service has started are held and recorded when it starts; events sent
// without the account's key are dropped (one warning), as the real service would reject them.
// Lines are written to the log and eventReceived is raised at the start of the next frame.
class AttributionService {
 public:
  AttributionService(ServiceQueue& queue, EventLog& log, std::string serviceName, std::string logName,
                     std::string accountKey);
  virtual ~AttributionService() = default;
  AttributionService(const AttributionService&) = delete;
  AttributionService& operator=(const AttributionService&) = delete;

  Notice<const EventRecord&> eventReceived;

  bool IsStarted() const { return started; }
  bool HasValidKey() const { return keyAccepted; }

 protected:
  void AcceptKey(const std::string& key);
  void BeginSending();
  void Send(const std::string& event, bool hasParameter, const std::string& parameter, const std::string& value);

 private:
  void Record(EventRecord record);
  std::string Stamp() const;

  ServiceQueue& queue;
  EventLog& log;
  std::string serviceName;  // as written in the event log: "primary"
  std::string logName;      // as written in log lines: "Primary attribution"
  std::string accountKey;
  bool keyAccepted = false;
  bool started = false;
  bool warnedAboutKey = false;
  std::vector<EventRecord> heldBeforeStart;
};

}  // namespace platform
