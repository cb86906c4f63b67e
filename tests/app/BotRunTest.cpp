// The whole-game bot's headless run with the real program: it runs on game time, so a seed plays
// the same run again whatever the wall clock says when it starts and however busy the machine is.
#include "ProgramRun.h"

namespace {

// 2027-03-02 07:30:00 UTC, a day and an hour far from now.
constexpr int64_t kOtherStart = 1803972600;
// Past the tutorial and the free wheel's ten-minute cool-down after its first turn.
constexpr int kMinutes = 17;

struct BotRun {
  ProgramResult result;
  std::string timeline;
  std::string events;
};

BotRun PlayFromSeed(const ProgramFolder& folder, const std::string& name, int64_t startAt) {
  const std::string save = folder.path + "/" + name + ".db";
  const std::string report = folder.path + "/" + name;
  BotRun run;
  run.result = RunProgram("--headless --bot play --minutes " + std::to_string(kMinutes) + " --seed 3 --save " + save +
                              " --report " + report,
                          startAt);
  run.timeline = programrun::Slurp(report + "/timeline.csv");
  run.events = programrun::Slurp(report + "/events.csv");
  return run;
}

TEST(BotRunTest, ASeedPlaysTheSameRunWhateverTheClockSays) {
  ProgramFolder folder;
  const BotRun now = PlayFromSeed(folder, "now", 0);
  const BotRun other = PlayFromSeed(folder, "other", kOtherStart);
  ASSERT_EQ(now.result.status, 0) << now.result.output;
  ASSERT_EQ(other.result.status, 0) << other.result.output;
  // Minutes 0 to the last, and something happened beyond the tutorial's first steps.
  EXPECT_EQ(std::count(now.timeline.begin(), now.timeline.end(), '\n'), 1 + kMinutes + 1);
  EXPECT_NE(now.events.find(",level,level 5,"), std::string::npos) << now.events;
  EXPECT_NE(now.events.find(",unlock,"), std::string::npos) << now.events;
  // The wheel's cool-down passes in game time: ten minutes of play, not of the machine's clock.
  size_t spins = 0;
  for (size_t at = now.events.find("free wheel spin"); at != std::string::npos;
       at = now.events.find("free wheel spin", at + 1))
    ++spins;
  EXPECT_EQ(spins, 2u) << now.events;
  EXPECT_EQ(now.timeline, other.timeline);
  EXPECT_EQ(now.events, other.events);
}

}  // namespace
