// plumbrook: command line parsing; everything else lives in the runners.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/RunOptions.h"

int main(int argc, char** argv) {
#ifdef PLUMBROOK_WITH_WINDOW
  CLI::App cli{
      "Plumbrook Farm: an idle farming game.\nWithout options it opens the game window; WASD or the arrow "
      "keys walk, F11 toggles full screen.",
      "plumbrook"};
#else
  CLI::App cli{"Plumbrook Farm: an idle farming game (built without its window: use --headless).", "plumbrook"};
#endif
  cli.set_version_flag("--version", std::string("plumbrook ") + PLUMBROOK_VERSION);
  RunOptions options;
  cli.add_flag("--headless", options.headless, "Run without a window on a fixed 60 Hz step, as fast as the CPU allows");
  cli.add_option("--seconds", options.seconds, "With --headless: game seconds to run, then exit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--save", options.savePath,
                 "Save file (default: $XDG_DATA_HOME/plumbrook/save.db, or ~/.local/share/plumbrook/save.db)");
  cli.add_option("--data", options.dataDir, "Folder of the game's content files")->capture_default_str();
  cli.add_option("--seed", options.seed, "Seed of the random generator, for repeatable runs");
  cli.add_flag("--offline", options.offline, "Act as if no network could be reached (the game waits behind its cover)");
  cli.add_flag("--events", options.printEvents, "Print the analytics events recorded beside the save, then exit");
  cli.add_option("--bot", options.bot,
                 "Let a bot play: \"tutorial\" plays the tutorial from the saved step to the decoration house "
                 "with joystick drags and taps, printing each step (with --headless it exits when done)")
      ->check(CLI::IsMember({"tutorial"}));
  cli.add_flag("--check-data", options.checkData, "Only validate the content files (exit status 2 when one is bad)");
  auto* restore = cli.add_option_function<int>(
                         "--restore-backup",
                         [&options](int choice) {
                           options.restoreBackup = true;
                           options.restoreChoice = choice;
                         },
                         "List the save's backups (the last three starts) and put one back: asks which, or "
                         "takes its number (1 = newest); the save as it was is kept as a backup too")
                      ->expected(0, 1)
                      ->type_name("[N]");
  restore->default_str("0");
#ifdef PLUMBROOK_WITH_WINDOW
  cli.add_option("--window", options.windowSize, "Window size in points, WxH")->capture_default_str();
  cli.add_option("--screenshot", options.screenshotPath, "Run until --at seconds of game time, save a PNG, exit");
  cli.add_option("--at", options.screenshotAt, "Game time of the --screenshot, in seconds")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  cli.add_flag("--demo", options.demo, "Show the window backend's showcase scene instead of the game");
#endif
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }
  return RunGame(options);
}
