// The report of the latest farm load.
#include "core/OfflineReport.h"

OfflineReport& OfflineReport::Current() {
  static OfflineReport report;
  return report;
}

void OfflineReport::Begin(int seconds, float gameTime) {
  OfflineReport& report = Current();
  report = OfflineReport{};
  report.secondsAway = seconds;
  report.builtAt = gameTime;
}
