// The balance report's CSV files.
#include "scenes/bot/PlayReport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// Writes a run's report as two CSV tables, one of per-minute rows and one of single events. Open
// comes first; the row writers and Flush skip a file whose pointer is null, and the destructor
// closes whichever files were opened.
PlayReport::~PlayReport() {
  if (timeline) std::fclose(timeline);
  if (events) std::fclose(events);
}

bool PlayReport::Open(const std::string& folder, std::string* problem) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists is no error here.
  if (error) {
    *problem = "cannot create the folder " + folder + ": " + error.message();
    return false;
  }
  const std::filesystem::path base(folder);
  // Mode "w" empties a timeline left in the same folder by an earlier run.
  timeline = std::fopen((base / "timeline.csv").string().c_str(), "w");
  events = std::fopen((base / "events.csv").string().c_str(), "w");
  if (!timeline || !events) {
    *problem = "cannot write timeline.csv and events.csv in " + folder;
    return false;
  }
  std::fprintf(timeline, "minute,level,exp,gold,gems,stock,facilities,orders,customers,idle_share\n");
  std::fprintf(events, "seconds,minute,level,kind,what,amount\n");
  return true;
}

void PlayReport::Minute(const PlayMinute& row) {
  if (!timeline) return;
  std::fprintf(timeline, "%d,%d,%.0f,%.0f,%.0f,%d,%d,%d,%d,%.3f\n", row.minute, row.level, row.exp, row.gold, row.gems,
               row.stock, row.facilities, row.orders, row.customers, row.idleShare);
}

void PlayReport::Event(double seconds, int level, const std::string& kind, const std::string& what, double amount) {
  if (!events) return;
  std::string name = what;
  // Commas, quotes and newlines become spaces, so the unquoted name stays one CSV field; kind is
  // written as given.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == ',' || c == '"' || c == '\n'; }, ' ');
  // 90 seconds gives 90.0 and minute 1.50.
  std::fprintf(events, "%.1f,%.2f,%d,%s,%s,%.0f\n", seconds, seconds / 60.0, level, kind.c_str(), name.c_str(), amount);
}

void PlayReport::Flush() {
  if (timeline) std::fflush(timeline);
  if (events) std::fflush(events);
}
