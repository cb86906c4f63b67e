// The latest-seen mark, raised once a second.
#include "core/OfflineClockKeeper.h"

#include <cmath>

#include "core/OfflineClock.h"
#include "platform/Engine.h"

OfflineClockKeeper::OfflineClockKeeper()
    : realSeconds([] { return platform::Engine::Current().wallClock().RealSeconds(); }) {}

void OfflineClockKeeper::Start() {
  lastReal = realSeconds();
  OfflineClock::Advance(0);
  platform::TimerOptions options;
  options.clock = platform::TimeKind::Real;
  timer = platform::Engine::Current().timers.Every(
      1, [this] { Tick(); }, gameObject(), options);
}

void OfflineClockKeeper::Tick() {
  // Measured on the wall clock's own real-time source (a steady clock, or the game-time clock of a
  // simulated run), not on the engine's: its real time runs faster than the wall in headless runs.
  const double now = realSeconds();
  carried += std::max(0.0, now - lastReal);
  lastReal = now;
  const double whole = std::floor(carried);
  carried -= whole;
  OfflineClock::Advance(static_cast<int64_t>(whole));
}
