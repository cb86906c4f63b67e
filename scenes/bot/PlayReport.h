// What a bot's run writes for the balance report: timeline.csv, one row per game minute, and
// events.csv, one row per level-up, purchase, unlock or reward.
#pragma once

#include <cstdio>
#include <string>

struct PlayMinute {
  int minute = 0;
  int level = 0;
  double exp = 0;
  double gold = 0;
  double gems = 0;
  int stock = 0;
  int facilities = 0;
  int orders = 0;
  int customers = 0;
  double idleShare = 0;  // share of the owned producers standing idle this minute
};

class PlayReport {
 public:
  PlayReport() = default;
  ~PlayReport();
  PlayReport(const PlayReport&) = delete;
  PlayReport& operator=(const PlayReport&) = delete;

  // Creates the folder and both files with their header rows; false, with a reason, on failure.
  bool Open(const std::string& folder, std::string* problem);
  void Minute(const PlayMinute& row);
  // kind: level, purchase, unlock, reward; what: a short name without commas or quotes.
  void Event(double seconds, int level, const std::string& kind, const std::string& what, double amount);
  void Flush();

 private:
  std::FILE* timeline = nullptr;
  std::FILE* events = nullptr;
};
