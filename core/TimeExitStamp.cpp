// The farm's last-seen stamp.
#include "core/TimeExitStamp.h"

#include "core/CurrencyManager.h"
#include "core/OfflineClock.h"
#include "core/OfflineReport.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"
#include "platform/Time.h"

// Once a second: the stamp is made in a buffer of its own, so writing it takes no heap.
void TimeExitStamp::Write() { PlayerPrefSave::SetTimeExit(OfflineClock::NowStamp().view()); }

void TimeExitStamp::Awake() {
  OfflineReport::Begin(CurrencyManager::Offline(PlayerPrefSave::TimeExit()), platform::Time::time());
}

void TimeExitStamp::Start() {
  Write();
  platform::TimerOptions options;
  options.clock = platform::TimeKind::Real;
  timer = platform::Engine::Current().timers.Every(
      1, [] { Write(); }, gameObject(), options);
}

void TimeExitStamp::OnDestroy() { Write(); }

void TimeExitStamp::OnApplicationPause(bool paused) {
  if (paused) Write();
}

void TimeExitStamp::OnApplicationQuit() { Write(); }
