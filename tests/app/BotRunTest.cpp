// The whole-game bot's headless run with the real program: it runs on game time, so a seed plays
// the same run again whatever the wall clock says when it starts and however busy the machine is.
#include <algorithm>
#include <string>

#include "ProgramRun.h"

namespace {

// 2027-03-02 07:30:00 UTC: another day and hour than the real clock.
constexpr int64_t kOtherStart = 1803972600;
// Past the tutorial, the first level-ups and the first turn of the wheel.
constexpr int kMinutes = 8;

// A save's stamp of a moment, as the game writes it (UTC).
std::string Stamp(int64_t utcSeconds) {
  std::string text = LocalText(utcSeconds, "UTC");
  text[10] = 'T';
  return text + "+00:00";
}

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
  // The clock moved with the game: the last moment seen is the start plus the minutes played,
  // not plus the second or two the run took.
  const std::string seen = SaveFile(folder.path + "/other.db").Get("TimeLatestSeen").value_or("");
  EXPECT_GE(seen, Stamp(kOtherStart + kMinutes * 60 - 2));
  EXPECT_LE(seen, Stamp(kOtherStart + kMinutes * 60));
  EXPECT_EQ(now.timeline, other.timeline);
  EXPECT_EQ(now.events, other.events);
}

}  // namespace
