// Parses the JSON lines of the event log and prints them as a table.
#include "platform/services/EventLogPrinter.h"

#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

std::string TextField(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

int PrintEventLog(const std::string& path, std::ostream& out) {
  std::ifstream file(path);
  if (!file) {
    out << "No events recorded yet (" << path << " does not exist).\n";
    return 0;
  }
  out << "Events in " << path << ":\n";
  int printed = 0;
  int lineNumber = 0;
  std::string line;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object() || !object.contains("event")) {
      out << "  line " << lineNumber << ": not an event, skipped\n";
      continue;
    }
    out << "  " << TextField(object, "time") << "  " << std::left << std::setw(10) << TextField(object, "service")
        << std::right << TextField(object, "event");
    if (object.contains("parameter")) {
      out << "  " << TextField(object, "parameter") << "=" << TextField(object, "value");
    }
    out << "\n";
    ++printed;
  }
  out << printed << (printed == 1 ? " event\n" : " events\n");
  return printed;
}

}  // namespace platform
