// Time away with the real program under moved clocks: what a player gets back after a restart.
#include <signal.h>

#include <chrono>
#include <thread>

#include "ProgramRun.h"

namespace {

// 2027-01-10 12:00:00 UTC
constexpr int64_t kT0 = 1799582400;
constexpr int64_t kDay = 86400;

class OfflineTimeTest : public testing::Test {
 protected:
  // Three seconds of game time: the farm is built at two, so a restored countdown ticks once.
  ProgramResult Play(int64_t at, const std::string& zone = "UTC", const std::string& more = "") {
    ProgramResult result = RunProgram("--headless --seconds 3 --save " + folder.Save() + " " + more, at, zone);
    EXPECT_EQ(result.status, 0) << result.output;
    return result;
  }
  // A first run makes the save; the tutorial field then grows for `seconds`, left at kT0.
  void StartGrowing(float seconds, const std::string& zone = "UTC") {
    Play(kT0, zone);
    SaveFile save(folder.Save());
    const std::string key = save.KeyStartingWith("statusField");
    ASSERT_FALSE(key.empty());
    field = key.substr(std::string("statusField").size());
    save.SetInt("IdMissionCurrent", 9);
    save.SetText("statusField" + field, "growing");
    save.SetFloat("TimeCooldown" + field, seconds);
  }
  std::string Status() { return SaveFile(folder.Save()).Get("statusField" + field).value_or(""); }
  double Left() { return SaveFile(folder.Save()).Number("TimeCooldown" + field); }

  ProgramFolder folder;
  std::string field;  // the position part of the field's keys
};

TEST_F(OfflineTimeTest, TimeGrantedForClockMovesStampsAndTimeZones) {
  struct Case {
    const char* name;
    int64_t restartAt;
    std::string timeExit;  // "" leaves the stamp the first run wrote
    std::string zoneBefore, zoneAfter;
    double left;  // of a 100 s growth, after the restart's second of play; -1: ripe
  };
  const Case cases[] = {
      {"a minute away", kT0 + 60, "", "UTC", "UTC", 39},
      {"two minutes away: ripe", kT0 + 120, "", "UTC", "UTC", -1},
      {"the clock set back an hour", kT0 - 3600, "", "UTC", "UTC", 99},
      {"the clock set back a day", kT0 - kDay, "", "UTC", "UTC", 99},
      {"a flight from Tokyo to Los Angeles, a minute later", kT0 + 60, "", "Asia/Tokyo", "America/Los_Angeles", 39},
      {"a stamp of the older local form", kT0 + 60, "2027-01-10 12:00:00", "UTC", "UTC", 39},
      {"a stamp far in the past", kT0 + 60, "1900-01-01T00:00:00+00:00", "UTC", "UTC", 99},
      {"a stamp far in the future", kT0 + 60, "2400-01-01T00:00:00+00:00", "UTC", "UTC", 99},
      {"the last stamp a year can hold", kT0 + 60, "9999-12-31T23:59:59+00:00", "UTC", "UTC", 99},
      {"a stamp that is no time", kT0 + 60, "yesterday", "UTC", "UTC", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder fresh;
    std::swap(folder.path, fresh.path);
    StartGrowing(100, c.zoneBefore);
    if (!c.timeExit.empty()) {
      SaveFile save(folder.Save());
      save.SetText("TimeExit", c.timeExit);
    }
    Play(c.restartAt, c.zoneAfter);
    if (c.left < 0) {
      EXPECT_EQ(Status(), "havest");
    } else {
      EXPECT_EQ(Status(), "growing");
      EXPECT_NEAR(Left(), c.left, 1.5);
    }
    std::swap(folder.path, fresh.path);
  }
}

// Each stretch of time is granted once, whichever way the clock went meanwhile.
TEST_F(OfflineTimeTest, AClockMovedBackAndForthGrantsEachStretchOnce) {
  StartGrowing(1000);
  Play(kT0 + 600);  // forward ten minutes: granted
  EXPECT_NEAR(Left(), 399, 1.5);
  Play(kT0 + 60);  // set right again: nothing, and nothing taken back
  EXPECT_NEAR(Left(), 398, 1.5);
  Play(kT0 + 660);  // a minute after the latest time seen: that minute only
  EXPECT_NEAR(Left(), 337, 2.5);
  Play(kT0 - kDay);  // a day back, then forward to half a minute later
  Play(kT0 + 690);
  EXPECT_NEAR(Left(), 305, 3.5);
}

// A killed game leaves a last-seen stamp from its last second, so its own playing time is not
// counted again as time away.
TEST_F(OfflineTimeTest, AKilledGameCountsItsPlayingTimeOnce) {
  StartGrowing(1'000'000);
  const long pid = StartProgram("--headless --seconds 1000000 --save " + folder.Save(), kT0 + 100);
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  kill(static_cast<pid_t>(pid), SIGKILL);
  for (int i = 0; i < 100 && kill(static_cast<pid_t>(pid), 0) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double leftAtKill = Left();
  const std::string stamp = SaveFile(folder.Save()).Get("TimeExit").value_or("");
  // Written in the game's last second, not at its start or before.
  EXPECT_GE(stamp, "2027-01-10T12:01:41+00:00");
  EXPECT_LE(stamp, "2027-01-10T12:01:44+00:00");
  Play(kT0 + 200);
  // Only the time really away comes off: about 100 - 2.5 seconds, and the second of play.
  EXPECT_NEAR(Left(), leftAtKill - (100 - 2.5) - 1, 3);
}

// The decoration house is time away from the farm: the stamp is the moment the farm was left,
// and quitting in the house does not move it.
TEST_F(OfflineTimeTest, TimeInTheDecorationHouseCountsOnceTheFarmIsBack) {
  ProgramResult bot = RunProgram("--headless --bot tutorial --save " + folder.Save(), kT0, "UTC");
  ASSERT_EQ(bot.status, 0) << bot.output;
  ASSERT_NE(bot.output.find("in the decoration house"), std::string::npos) << bot.output;
  SaveFile(folder.Save()).SetText("TimeExit", "2027-01-10T12:00:00+00:00");  // as if the farm was left at kT0
  std::string key = SaveFile(folder.Save()).KeyStartingWith("statusField");
  field = key.substr(std::string("statusField").size());
  {
    SaveFile save(folder.Save());
    save.SetText("statusField" + field, "growing");
    save.SetFloat("TimeCooldown" + field, 1000);
  }
  // Leaving the house on the next start: the farm is built with the house's time counted.
  Play(kT0 + 300);
  EXPECT_NEAR(Left(), 1000 - 300 - 1, 2.5);
}

}  // namespace
