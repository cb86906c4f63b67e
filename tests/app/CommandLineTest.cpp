// The command line as a player meets it: refusals that say why, runs that end, a quiet terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

#ifdef PLUMBROOK_WITH_WINDOW
// Mesa keeps allocations until the process ends, so window runs are not leak-checked (as in the
// window suite); everything else is.
const std::string kOffscreen = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
#endif

// Starts the real program once for each command line and judges it from outside, by exit status,
// output text and the files it leaves. Each test gets its own fixture and so an empty scratch
// folder, which holds the save, the log and any screenshots. Refused command lines must end with
// status 2, runs that work with status 0.
class CommandLineTest : public testing::Test {
 protected:
  // The process id keeps test programs running side by side apart. The folder is cleared first
  // because an id can come round again, and a save left there would upset the checks that none was
  // made.
  CommandLineTest() : scratch(fs::temp_directory_path() / ("plumbrook-cli-" + std::to_string(::getpid()))) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
  }
  ~CommandLineTest() override { fs::remove_all(scratch); }

  // Gives the path only and creates nothing, so a file found there later was made by the program.
  std::string Save() const { return (scratch / "save.db").string(); }

  fs::path scratch;
};

struct RefusedCase {
  const char* arguments;
  std::vector<std::string> expected;  // in the message on standard error
};

TEST_F(CommandLineTest, OptionsThatCannotWorkAreRefusedWithTheReason) {
  const std::string shot = (scratch / "x.png").string();
  // The numbers sit just past what can be held or allowed: 1e999 is beyond a double's limit of
  // about 1.8e308, and 99999999999999999999 is above 18446744073709551615, the largest unsigned
  // 64-bit number. The cases inside the #ifdef need a build with a window; the others hold in both
  // builds.
  const RefusedCase cases[] = {
      {"--seconds abc --headless", {"--seconds", "\"abc\" is not a number"}},
      {"--seconds -3 --headless", {"--seconds", "from 0 to 31536000 seconds, not -3"}},
      {"--seconds 1e999 --headless", {"--seconds", "too large"}},
      {"--seed abc --headless", {"--seed", "not a whole number"}},
      {"--seed 99999999999999999999 --headless", {"--seed", "larger than"}},
      {"--bot robot --headless", {"--bot", "robot"}},
      {"--headless --nonsense", {"nonsense"}},
#ifdef PLUMBROOK_WITH_WINDOW
      {"--at -1", {"--at", "from 0 to 31536000 seconds, not -1"}},
      {"--at soon --screenshot x.png", {"--at", "\"soon\" is not a number"}},
      {"--window 99999x99999", {"--window", "from 64 to 8192 points, not 99999x99999"}},
      {"--window big", {"--window", "like 540x960"}},
      {"--headless --screenshot x.png --at 2", {"--screenshot", "--headless has none"}},
      {"--headless --window 300x300", {"--window", "--headless has none"}},
      {"--headless --demo", {"--demo", "--headless has none"}},
      {"--at 3", {"--at", "give --screenshot FILE too"}},
#endif
      {"--seconds 5", {"--seconds needs --headless"}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Each case also names the scratch save, so the last check of the loop has a known path to
    // look at.
    const programrun::Result run = programrun::Run(std::string(c.arguments) + " --save " + Save());
    EXPECT_EQ(run.status, 2);
    // Searching backwards from position 0 can match only at the very start, so this gives 0 when
    // the message opens with the program's name and npos otherwise.
    EXPECT_EQ(run.err.rfind("plumbrook: ", 0), 0u) << run.err;
    for (const std::string& part : c.expected)
      EXPECT_NE(run.err.find(part), std::string::npos) << part << " in: " << run.err;
    // Readable ranges, never the limits of a double.
    EXPECT_EQ(run.err.find("e+308"), std::string::npos) << run.err;
    // The cases share one folder, so a save opened by one case fails this check in the later ones
    // too; the first failing trace names the culprit.
    EXPECT_FALSE(fs::exists(Save())) << "a refused run opened the save";
  }
}

TEST_F(CommandLineTest, WithoutADisplayTheWindowIsRefusedWithWaysToPlay) {
  // The second argument changes the program's environment: -u takes a variable out, NAME=value
  // sets one. SDL_VIDEODRIVER goes as well, because an inherited value such as offscreen needs no
  // display.
  const programrun::Result run =
      programrun::Run("--save " + Save(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 2);
  for (const char* part : {"no display", "--headless --seconds", "--bot tutorial", "--screenshot", "xvfb-run"}) {
    EXPECT_NE(run.err.find(part), std::string::npos) << part << " in: " << run.err;
  }
}

#ifdef PLUMBROOK_WITH_WINDOW
TEST_F(CommandLineTest, ADisplayThatCannotBeReachedGivesTheSameAdvice) {
  // SDL would quietly draw off screen when the display named cannot be reached.
  const programrun::Result run = programrun::Run(
      "--save " + Save(), "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4917 ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless --seconds"), std::string::npos) << run.err;
}
#endif

TEST_F(CommandLineTest, AHeadlessRunKeepsTheTerminalForWhatAPlayerNeeds) {
  const programrun::Result run = programrun::Run("--headless --seconds 3 --save " + Save());
  EXPECT_EQ(run.status, 0) << run.err;
  // Compares the whole of standard error, so one extra line from any library fails the test.
  EXPECT_EQ(run.err, "plumbrook: save " + Save() + "\n");
  // The debug lines are still written, to the log file beside the save.
  const std::string log = programrun::Slurp(scratch / "plumbrook.log");
  EXPECT_NE(log.find("Load remote config success"), std::string::npos) << log;
}

TEST_F(CommandLineTest, AnOfflineHeadlessRunEndsAndSaysGameTimeStandsStill) {
  // With game time standing still, five seconds of it would never pass, so the run has to end by
  // some other measure. The notice is expected on standard output here, but on standard error in
  // the screenshot run.
  const programrun::Result run = programrun::Run("--headless --offline --seconds 5 --save " + Save());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("game time is standing still"), std::string::npos) << run.out;
}

#ifdef PLUMBROOK_WITH_WINDOW
TEST_F(CommandLineTest, AnOfflineScreenshotEndsAfterItsTimeInRealTime) {
  const fs::path shot = scratch / "offline.png";
  const programrun::Result run =
      programrun::Run("--offline --screenshot " + shot.string() + " --at 5 --save " + Save(), kOffscreen);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_NE(run.err.find("game time stands still while the device is offline"), std::string::npos) << run.err;
}

TEST_F(CommandLineTest, AWindowRunShowsNoDriverChatter) {
  const fs::path shot = scratch / "farm.png";
  const programrun::Result run =
      programrun::Run("--screenshot " + shot.string() + " --at 1 --save " + Save(), kOffscreen);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(shot));
  // The same single line as in a headless run, although a window and its graphics driver were
  // started.
  EXPECT_EQ(run.err, "plumbrook: save " + Save() + "\n");
}
#endif

}  // namespace
