// Game time, real time and the wall clock as the game reads them.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

// Clocks of the running engine. Game time = real time x time scale; at scale 0 it stops.
struct TimeState {
  double time = 0;               // game seconds since start
  double unscaledTime = 0;       // real seconds since start
  double deltaTime = 0;          // game seconds of this frame (of the step inside fixed steps)
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double timeScale = 1;
  double maximumDeltaTime = 0.1;  // a long hitch counts as at most this much game time
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static view of the current engine's clocks, as game code reads them.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
};

// Local calendar date and time to the second.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// The wall clock; replaceable so tests and offline-progress checks can move it.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~WallClock() = default;
  virtual TimePoint Now() const = 0;
  // Seconds on a clock that runs with real time and is never set: how much time passed while the
  // wall clock was set back or stood still.
  virtual double RealSeconds() const = 0;

  LocalDateTime LocalNow() const { return ToLocal(Now()); }
  static LocalDateTime ToLocal(TimePoint point);
  static TimePoint FromLocal(const LocalDateTime& local);
};

class SystemWallClock final : public WallClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
  double RealSeconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

// A clock that moves only when told to: tests, and headless runs on game time. Advancing it is
// time passing; setting it is someone setting the clock.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(TimePoint start = std::chrono::system_clock::now()) : now(start) {}
  TimePoint Now() const override { return now; }
  double RealSeconds() const override { return std::chrono::duration<double>(passed).count(); }
  void Set(TimePoint point) { now = point; }
  void Advance(std::chrono::system_clock::duration by) {
    now += by;
    passed += by;
  }
  void AdvanceSeconds(double seconds) {
    Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds)));
  }

 private:
  TimePoint now;
  std::chrono::system_clock::duration passed{0};
};

}  // namespace platform
