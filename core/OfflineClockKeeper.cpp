// The latest-seen mark, raised once a second.
#include "core/OfflineClockKeeper.h"

#include <chrono>
#include <cmath>

#include "core/OfflineClock.h"
#include "platform/Engine.h"

OfflineClockKeeper::OfflineClockKeeper()
    : realSeconds(
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }) {}

void OfflineClockKeeper::Start() {
  lastReal = realSeconds();
  OfflineClock::Advance(0);
  platform::TimerOptions options;
  options.clock = platform::TimeKind::Real;
  timer = platform::Engine::Current().timers.Every(
      1, [this] { Tick(); }, gameObject(), options);
}

void OfflineClockKeeper::Tick() {
  // Measured on a steady clock: the engine's real time runs faster than the wall in headless runs.
  const double now = realSeconds();
  carried += std::max(0.0, now - lastReal);
  lastReal = now;
  const double whole = std::floor(carried);
  carried -= whole;
  OfflineClock::Advance(static_cast<int64_t>(whole));
}
