// What the command line asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The longest --seconds or --at the command line takes: a year of game time.
constexpr double kMostSeconds = 365.0 * 86400;

struct RunOptions {
  bool headless = false;
  double seconds = 0;  // headless: game seconds to run (0: until quit)
  std::string savePath;  // empty: the default save file
  std::string dataDir = PLUMBROOK_DEFAULT_DATA_DIR;
  bool checkData = false;  // validate the content and exit
  bool offline = false;    // act as if no network could be reached
  bool printEvents = false;  // print the attribution event log and exit
  bool demo = false;         // the window backend's showcase scene instead of the game
  std::string windowSize = "540x960";
  std::string screenshotPath;  // window: save a PNG at screenshotAt seconds of game time and exit
  double screenshotAt = 3;
  std::optional<uint64_t> seed;
  std::string bot;  // "tutorial": a bot plays the tutorial through the screen; "play": the whole game
  double botMinutes = 0;  // headless "play": minutes of game time to play (0: --seconds or until quit)
  std::string reportDir;  // "play": folder for timeline.csv and events.csv
  bool restoreBackup = false;  // list the save's backups and put one back
  int restoreChoice = 0;       // which one (1 = newest); 0: ask
};

// Runs the game as asked; returns the process exit status.
int RunGame(const RunOptions& options);
