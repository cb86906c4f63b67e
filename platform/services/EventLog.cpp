// Writing the attribution event log as JSON lines.
#include "platform/services/EventLog.h"

#include <cstdio>
#include <filesystem>

#include "platform/Log.h"

namespace platform {
namespace {

// Turns attribution events into JSON lines and appends them to a file in batches. Append only
// collects records in memory; Flush opens the file, writes one line per held record and closes it,
// and the destructor flushes the rest. Escaping keeps a newline inside a value from splitting its
// record over two lines.
void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendField(std::string& out, const char* name, const std::string& value) {
  // With only the opening brace in the line its size is 1, so the first field gets no comma.
  if (out.size() > 1) out += ',';
  AppendQuoted(out, name);
  out += ':';
  AppendQuoted(out, value);
}

}  // namespace

EventLog::EventLog(std::string path) : filePath(std::move(path)) {}

EventLog::~EventLog() { Flush(); }

void EventLog::Append(EventRecord record) {
  if (!filePath.empty()) held.push_back(std::move(record));
}

bool EventLog::Flush() {
  if (held.empty()) return true;
  std::FILE* file = std::fopen(filePath.c_str(), "a");
  bool written = file != nullptr;
  if (file) {
    for (const EventRecord& record : held) {
      const std::string line = ToJsonLine(record) + "\n";
      written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    }
    // fclose runs first so that the file is closed even after a failed write; its result counts
    // because buffered data may reach the file only here.
    written = std::fclose(file) == 0 && written;
  }
  held.clear();
  if (!written && !warned) {
    Log::Warning("Event log: cannot write " + filePath + "; attribution events are not kept");
    warned = true;
  }
  // A success rearms the warning, so a later run of failures is logged again.
  if (written) warned = false;
  return written;
}

std::string EventLog::ToJsonLine(const EventRecord& record) {
  std::string line = "{";
  AppendField(line, "time", record.time);
  AppendField(line, "service", record.service);
  AppendField(line, "event", record.event);
  if (record.hasParameter) {
    AppendField(line, "parameter", record.parameter);
    AppendField(line, "value", record.value);
  }
  line += '}';
  return line;
}

std::string EventLogPathBeside(const std::string& savePath) {
  return (std::filesystem::path(savePath).parent_path() / "events.jsonl").string();
}

}  // namespace platform
