// Reading the attribution event log back for `plumbrook --events`.
#pragma once

#include <ostream>
#include <string>

namespace platform {

// Prints one line per recorded event (time, service, event, parameter) and a count; lines that
// are not events are reported by number and skipped. Returns the number of events printed.
int PrintEventLog(const std::string& path, std::ostream& out);

}  // namespace platform
