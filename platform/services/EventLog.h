// The local attribution event log: one JSON object per line in a file beside the save.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct EventRecord {
  std::string time;     // local wall-clock time when the event was sent, "2025-03-01 14:05:09"
  std::string service;  // "primary" or "secondary"
  std::string event;
  bool hasParameter = false;
  std::string parameter;
  std::string value;
};

// Appended lines are held until Flush, which the frame loop calls, so sending an event never
// touches the disk inside the caller's call. What is still held is written when the log closes.
class EventLog {
 public:
  // An empty path keeps nothing (runs without a save folder).
  explicit EventLog(std::string path);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Append(EventRecord record);
  // Writes the held lines; false if the file could not be written (they are dropped, once logged).
  bool Flush();
  size_t HeldCount() const { return held.size(); }
  const std::string& path() const { return filePath; }

  // {"time":...,"service":...,"event":...[,"parameter":...,"value":...]}
  static std::string ToJsonLine(const EventRecord& record);

 private:
  std::string filePath;
  std::vector<EventRecord> held;
  bool warned = false;
};

// events.jsonl in the folder of the save file.
std::string EventLogPathBeside(const std::string& savePath);

}  // namespace platform
