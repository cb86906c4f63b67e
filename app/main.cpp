// plumbrook: command line parsing and the checks of what the options ask for together; everything
// else lives in the runners.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/RunOptions.h"

namespace {

// Fifteen significant digits keep large limits readable: a year of seconds prints as 31536000,
// where the stream's default of six digits would give 3.1536e+07.
std::string Shown(double value) {
  std::ostringstream out;
  out << std::setprecision(15) << value;
  return out.str();
}

// A decimal number from minimum to maximum; CLI11's own ranges print the limits of a double.
CLI::Validator NumberFrom(double minimum, double maximum, const std::string& unit) {
  // CLI11 takes an empty string from the check as acceptance and anything else as the error text.
  // The limits and the unit are captured by copy because the check runs during parsing, after this
  // function has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const char* start = text.c_str();
        char* end = nullptr;
        // strtod sets errno on a range error but leaves it alone on success, so an older ERANGE
        // would otherwise be taken for this number's.
        errno = 0;
        const double value = std::strtod(start, &end);
        // The whole text must be consumed, so "10s" fails at the "s". strtod also reads "nan";
        // value != value catches it here, since NaN would slip through both range comparisons
        // below.
        if (text.empty() || end == start || *end != '\0' || value != value) return "\"" + text + "\" is not a number";
        // ERANGE can also mean a number too close to zero, as in 1e-400. Only a huge result is
        // refused here; a tiny one goes on to the range check.
        if (errno == ERANGE && (value > 1 || value < -1)) {
          return text + " is too large: must be from " + Shown(minimum) + " to " + Shown(maximum) + " " + unit;
        }
        if (value < minimum || value > maximum) {
          return "must be from " + Shown(minimum) + " to " + Shown(maximum) + " " + unit + ", not " + text;
        }
        return "";
      },
      unit);
}

// A whole number that fits the seed.
CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Digits are checked first because strtoull would accept a minus sign and wrap it, turning
        // -1 into the largest seed.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
          return "\"" + text + "\" is not a whole number from 0 to 18446744073709551615";
        }
        errno = 0;
        // The value is dropped: this call is only there for errno, which becomes ERANGE from
        // 18446744073709551616 upwards.
        std::strtoull(text.c_str(), nullptr, 10);
        if (errno == ERANGE) return text + " is larger than 18446744073709551615";
        return "";
      },
      "N");
}

// Both limits are inclusive and apply to width and height separately, so 64x8192 passes.
constexpr int kSmallestWindow = 64, kLargestWindow = 8192;

CLI::Validator WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const size_t x = text.find_first_of("xX");
        // 540x960 splits at index 3 into "540" and "960". Without an x the whole text becomes the
        // width and the height stays empty, which the digit test refuses; in 1x2x3 the height is
        // "2x3" and fails too.
        const std::string width = text.substr(0, x), height = x == std::string::npos ? "" : text.substr(x + 1);
        auto digits = [](const std::string& part) {
          // Six digits at most means 999999 at most, so std::stoi below cannot overflow and throw.
          return !part.empty() && part.size() <= 6 && part.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!digits(width) || !digits(height))
          return "wants WIDTHxHEIGHT in points, like 540x960, not \"" + text + "\"";
        const int w = std::stoi(width), h = std::stoi(height);
        if (w < kSmallestWindow || h < kSmallestWindow || w > kLargestWindow || h > kLargestWindow) {
          return "width and height must be from " + std::to_string(kSmallestWindow) + " to " +
                 std::to_string(kLargestWindow) + " points, not " + text;
        }
        return "";
      },
      "WxH");
}

// Options that cannot work together; the sentence says why and what to do instead.
std::string CombinationProblem(const CLI::App& cli, const RunOptions& options) {
  // Asks whether the option was typed, not what it holds: --at has a default of 3, so its value
  // alone could not tell.
  auto given = [&](const char* name) { return cli.count(name) > 0; };
  // These two modes are accepted beside any other option, so --check-data --seconds 5 passes
  // without --headless.
  if (options.checkData || options.printEvents) return "";
  if (options.headless && given("--screenshot")) {
    return "--screenshot draws the window, and --headless has none: drop --headless (without a display the "
           "window draws off screen by itself)";
  }
  if (options.headless && given("--window")) return "--window sizes the window, and --headless has none";
  if (options.headless && options.demo) return "--demo shows the window's showcase, and --headless has none";
  // Even --seconds 0 is refused without --headless, because being typed is what counts.
  if (given("--seconds") && !options.headless) {
    return "--seconds needs --headless: the window runs until it is closed (to stop the window at a time, use "
           "--screenshot FILE --at SECONDS)";
  }
  // Tested before the --headless rule for --minutes, so --minutes 5 alone is first told about
  // --bot play. --report has no such second rule and may be used with the window.
  if ((given("--minutes") || given("--report")) && options.bot != "play")
    return "--minutes and --report go with --bot play";
  if (given("--minutes") && !options.headless) return "--minutes needs --headless: the window runs until it is closed";
  if (given("--at") && !given("--screenshot"))
    return "--at is the game time of a --screenshot: give --screenshot FILE too";
  return "";
}

}  // namespace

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
  // The options registered below keep references to these fields and fill them during parsing, so
  // this object must outlive the parse. A field also has to hold its default before registration,
  // as capture_default_str reads it there for the help text.
  RunOptions options;
  cli.add_flag("--headless", options.headless, "Run without a window on a fixed 60 Hz step, as fast as the CPU allows");
  cli.add_option("--seconds", options.seconds, "With --headless: game seconds to run, then exit (0: until quit)")
      ->check(NumberFrom(0, kMostSeconds, "seconds"));
  cli.add_option("--save", options.savePath,
                 "Save file (default: $XDG_DATA_HOME/plumbrook/save.db, or ~/.local/share/plumbrook/save.db)");
  cli.add_option("--data", options.dataDir, "Folder of the game's content files")->capture_default_str();
  // The field stays empty when no seed is given, which keeps --seed 0 distinct from no seed at
  // all.
  cli.add_option("--seed", options.seed, "Seed of the random generator, for repeatable runs")->check(WholeNumber());
  cli.add_flag("--offline", options.offline,
               "Act as if no network could be reached (the game waits behind its cover; game time stands still)");
  cli.add_flag("--events", options.printEvents, "Print the analytics events recorded beside the save, then exit");
  cli.add_option("--bot", options.bot,
                 "Let a bot play: \"tutorial\" plays the tutorial from the saved step to the decoration house "
                 "with joystick drags and taps, printing each step (with --headless it exits when done); "
                 "\"play\" plays the whole game from wherever the save is")
      ->check(CLI::IsMember({"tutorial", "play"}));
  // The same year as for --seconds, in minutes: 31536000 / 60 = 525600.
  cli.add_option("--minutes", options.botMinutes, "With --headless --bot play: minutes of game time to play")
      ->check(NumberFrom(0, kMostSeconds / 60, "minutes"));
  cli.add_option("--report", options.reportDir,
                 "With --bot play: folder to write timeline.csv (one row a game minute) and events.csv into");
  cli.add_flag("--check-data", options.checkData, "Only validate the content files (exit status 2 when one is bad)");
  // A callback rather than a bound field, because one option sets two: that a restore was asked
  // for, and which backup. It does not run when the option is absent, so restoreBackup then stays
  // false.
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
  // The text used when --restore-backup comes without a number. It reaches the callback as 0, the
  // choice that means asking; --restore-backup 2 passes 2 instead.
  restore->default_str("0");
#ifdef PLUMBROOK_WITH_WINDOW
  cli.add_option("--window", options.windowSize, "Window size in points, WxH")
      ->check(WindowSize())
      ->capture_default_str();
  cli.add_option("--screenshot", options.screenshotPath, "Run until --at seconds of game time, save a PNG, exit");
  cli.add_option("--at", options.screenshotAt,
                 "Game time of the --screenshot, in seconds (offline, where game time stands still: real time)")
      ->check(NumberFrom(0, kMostSeconds, "seconds"))
      ->capture_default_str();
  cli.add_flag("--demo", options.demo, "Show the window backend's showcase scene instead of the game");
#endif
  // The help and version requests arrive as exceptions derived from ParseError, so their handlers
  // must stand before the general one, or --help would be reported as an error with status 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& request) {
    return cli.exit(request);
  } catch (const CLI::CallForAllHelp& request) {
    return cli.exit(request);
  } catch (const CLI::CallForVersion& request) {
    return cli.exit(request);
  } catch (const CLI::ParseError& error) {
    std::cerr << "plumbrook: " << error.what() << "\n(plumbrook --help lists the options)\n";
    return 2;
  }
  // Runs only after a successful parse, since it needs the final values and the count of each
  // option; the validators above see one value at a time.
  if (const std::string problem = CombinationProblem(cli, options); !problem.empty()) {
    std::cerr << "plumbrook: " << problem << "\n";
    return 2;
  }
  return RunGame(options);
}
