// Time away under moved clocks, odd stamps and time zones; the last-seen stamps that feed it.
#include <chrono>
#include <climits>

#include "GameFixture.h"
#include "core/CurrencyManager.h"
#include "core/OfflineClock.h"
#include "core/OfflineClockKeeper.h"
#include "core/PlayerPrefSave.h"
#include "core/TextForms.h"
#include "core/TimeExitStamp.h"
#include "platform/Log.h"

namespace {

class OfflineClockTest : public GameFixture {
 protected:
  int64_t Wall() const { return std::chrono::floor<std::chrono::seconds>(clock->Now().time_since_epoch()).count(); }
  void SetWall(int64_t seconds) { clock->Set(platform::WallClock::TimePoint(std::chrono::seconds(seconds))); }
  static std::string Stamp(int64_t seconds) { return TextForms::TimeStampText(seconds); }
};

TEST_F(OfflineClockTest, TimeGrantedForStampsAndClockMoves) {
  const int64_t t0 = Wall();
  constexpr int64_t kDay = 86400;
  struct Case {
    const char* name;
    std::string stamp;  // the stored stamp of leaving
    std::string mark;   // the latest time the game had seen ("" = none stored)
    int64_t wall;       // the wall clock at the restart
    int granted;
  };
  const Case cases[] = {
      {"an hour away", Stamp(t0), Stamp(t0), t0 + 3600, 3600},
      {"no stamp yet", "", Stamp(t0), t0 + 3600, 0},
      {"clock set back an hour", Stamp(t0), Stamp(t0), t0 - 3600, 0},
      {"clock set back a day", Stamp(t0), Stamp(t0), t0 - kDay, 0},
      {"back a day, then forward to ten minutes after leaving", Stamp(t0), Stamp(t0), t0 + 600, 600},
      {"forward a day and played, then back to the real time", Stamp(t0 + kDay), Stamp(t0 + kDay), t0 + 3600, 0},
      {"forward a day, back, and real time passed the mark", Stamp(t0 + kDay), Stamp(t0 + kDay), t0 + kDay + 90, 90},
      {"stamp ahead of the clock", Stamp(t0 + 500), Stamp(t0), t0, 0},
      {"the same moment written in Tokyo", "", "", 0, 0},  // filled below
      {"far in the past", "1900-01-01T00:00:00+00:00", Stamp(t0), t0 + 60, 0},
      {"far in the future", "2400-01-01T00:00:00+00:00", Stamp(t0), t0 + 60, 0},
      {"the last year a stamp can hold", "9999-12-31T23:59:59Z", Stamp(t0), t0, 0},
      {"eleven years ago", Stamp(t0 - 11 * 366 * kDay), Stamp(t0), t0, 0},
      {"nine years ago", Stamp(t0 - 9 * 365 * kDay), Stamp(t0), t0, static_cast<int>(9 * 365 * kDay)},
      {"garbage", "yesterday", Stamp(t0), t0 + 60, 0},
      {"a mark nobody can believe", Stamp(t0), "2500-01-01T00:00:00Z", t0 + 60, 60},
      {"a damaged mark", Stamp(t0), "soon", t0 + 60, 60},
  };
  for (Case c : cases) {
    if (std::string(c.name) == "the same moment written in Tokyo") {
      // 9 hours ahead of UTC: the same instant, so only the real 30 s count.
      c.stamp = TextForms::TimeStampText(t0 + 9 * 3600).substr(0, 19) + "+09:00";
      c.mark = Stamp(t0);
      c.wall = t0 + 30;
      c.granted = 30;
    }
    store->DeleteKey(OfflineClock::kLatestSeenKey);
    if (!c.mark.empty()) store->SetString(OfflineClock::kLatestSeenKey, c.mark);
    SetWall(c.wall);
    EXPECT_EQ(CurrencyManager::Offline(c.stamp), c.granted) << c.name;
  }
}

TEST_F(OfflineClockTest, UnbelievableStampsLogOnceAndCountAsNow) {
  int lines = 0;
  platform::Log::SetSink([&](platform::LogLevel, const std::string&) { ++lines; });
  EXPECT_EQ(OfflineClock::SecondsSince("3000-01-01T00:00:00Z", "TimeSpinWheel"), 0);
  EXPECT_EQ(OfflineClock::SecondsSince("3000-01-01T00:00:00Z", "TimeSpinWheel"), 0);
  EXPECT_EQ(OfflineClock::SecondsSince("1000-01-01T00:00:00Z", "TimeTotalIdleDeco"), 0);
  platform::Log::SetSink(nullptr);
  EXPECT_EQ(lines, 2);
}

TEST_F(OfflineClockTest, StampsAreNeverWrittenBeforeTheMark) {
  const int64_t t0 = Wall();
  OfflineClock::Advance(0);
  EXPECT_EQ(store->GetString(OfflineClock::kLatestSeenKey), Stamp(t0));
  SetWall(t0 - 3600);
  EXPECT_EQ(PlayerPrefSave::NowText(), Stamp(t0));
  SetWall(t0 + 120);
  EXPECT_EQ(PlayerPrefSave::NowText(), Stamp(t0 + 120));
}

// A game played for ten minutes with the clock an hour back: those ten minutes were played, not
// spent away, so they are not granted again once the clock is put right.
TEST_F(OfflineClockTest, PlayingWithTheClockSetBackMovesTheMarkOnRealTime) {
  const int64_t t0 = Wall();
  double real = 1000;
  auto* keeper = platform::GameObject::Create("Clock")->AddComponent<OfflineClockKeeper>();
  keeper->realSeconds = [&real] { return real; };
  platform::GameObject::Create("Farm")->AddComponent<TimeExitStamp>();
  Frames(1);
  SetWall(t0 - 3600);
  for (int second = 0; second < 600; ++second) {
    real += 1;
    clock->AdvanceSeconds(1);
    engine.RunFrames(1, 1.0);
  }
  EXPECT_EQ(store->GetString(OfflineClock::kLatestSeenKey), Stamp(t0 + 600));
  EXPECT_EQ(PlayerPrefSave::TimeExit(), Stamp(t0 + 600));
  // Closed, and the clock set right 30 real seconds after the game was left.
  engine.NotifyQuit();
  SetWall(t0 + 630);
  EXPECT_EQ(CurrencyManager::Offline(PlayerPrefSave::TimeExit()), 30);
}

// On a clock that is moved by hand (a test, or a headless run on game time) the time that passes
// is what the clock was advanced by: the mark follows it, not the machine's steady clock, and
// setting the clock is no time passing.
TEST_F(OfflineClockTest, TheMarkFollowsAManualClocksAdvancesNotTheMachines) {
  const int64_t t0 = Wall();
  platform::GameObject::Create("Clock")->AddComponent<OfflineClockKeeper>();
  Frames(1);
  SetWall(t0 - 3600);
  for (int second = 0; second < 120; ++second) {
    clock->AdvanceSeconds(1);
    engine.RunFrames(1, 1.0);
  }
  EXPECT_EQ(store->GetString(OfflineClock::kLatestSeenKey), Stamp(t0 + 120));
  // Set, not advanced: time stands.
  for (int second = 0; second < 5; ++second) {
    SetWall(t0 - 3600 + second);
    engine.RunFrames(1, 1.0);
  }
  EXPECT_EQ(store->GetString(OfflineClock::kLatestSeenKey), Stamp(t0 + 120));
}

TEST_F(OfflineClockTest, TheFarmsLastSeenStampIsRenewedEverySecondAndOnLeaving) {
  const int64_t t0 = Wall();
  platform::GameObject* farm = platform::GameObject::Create("Farm");
  farm->AddComponent<TimeExitStamp>();
  EXPECT_EQ(PlayerPrefSave::TimeExit(), "");  // the facilities read the old one while the farm is built
  Frames(1);
  EXPECT_EQ(PlayerPrefSave::TimeExit(), Stamp(t0));
  clock->AdvanceSeconds(5);
  Seconds(1.02);
  EXPECT_EQ(PlayerPrefSave::TimeExit(), Stamp(t0 + 5));
  clock->AdvanceSeconds(5);
  engine.NotifyPause(true);
  EXPECT_EQ(PlayerPrefSave::TimeExit(), Stamp(t0 + 10));
  clock->AdvanceSeconds(5);
  platform::GameObject::Destroy(farm);
  Frames(1);
  EXPECT_EQ(PlayerPrefSave::TimeExit(), Stamp(t0 + 15));
  // Away from the farm (the decoration house) the stamp stays where the farm was left.
  clock->AdvanceSeconds(300);
  Seconds(2);
  EXPECT_EQ(PlayerPrefSave::TimeExit(), Stamp(t0 + 15));
  EXPECT_EQ(CurrencyManager::Offline(PlayerPrefSave::TimeExit()), 300);
}

}  // namespace
