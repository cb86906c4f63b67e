// Parses the JSON lines of the event log and prints them as a table.
#include "platform/services/EventLogPrinter.h"

#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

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
  // Read first, so that the heading can say how many there are, or that there are none.
  std::vector<std::string> lines;
  int printed = 0;
  int lineNumber = 0;
  std::string line;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object() || !object.contains("event")) {
      lines.push_back("  line " + std::to_string(lineNumber) + ": not an event, skipped");
      continue;
    }
    std::ostringstream row;
    row << "  " << TextField(object, "time") << "  " << std::left << std::setw(10) << TextField(object, "service")
        << std::right << TextField(object, "event");
    if (object.contains("parameter")) {
      row << "  " << TextField(object, "parameter") << "=" << TextField(object, "value");
    }
    lines.push_back(row.str());
    ++printed;
  }
  if (printed == 0) {
    out << "No events recorded yet in " << path << ".\n";
  } else {
    out << printed << (printed == 1 ? " event" : " events") << " in " << path << ":\n";
  }
  for (const std::string& text : lines) out << text << "\n";
  return printed;
}

}  // namespace platform
