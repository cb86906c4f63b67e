// What the command line asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct RunOptions {
  bool headless = false;
  double seconds = 0;  // headless: game seconds to run (0: until quit)
  std::string savePath;  // empty: the default save file
  std::string dataDir = PLUMBROOK_DEFAULT_DATA_DIR;
  bool checkData = false;  // validate the content and exit
  bool offline = false;    // act as if no network could be reached
  bool printEvents = false;  // print the attribution event log and exit
  std::optional<uint64_t> seed;
};

// Runs the game as asked; returns the process exit status.
int RunGame(const RunOptions& options);
