// Cover and game clock follow the device's reachability once a second.
#include "monetisation/CheckInternet.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

// Polls reachability on a real-time timer, because Check stops the game clock when offline and a
// game-time timer could then never lift the cover again. An unset isOnline counts as offline.
void CheckInternet::Start() {
  platform::Engine::Current().timers.Every(
      1, [this] { Check(); }, gameObject(), platform::TimerOptions{platform::TimeKind::Real, false});
}

void CheckInternet::Check() {
  if (isOnline && isOnline()) {
    transform().localScale = platform::Vector3(0);
    platform::Time::SetTimeScale(1);
  } else {
    transform().localScale = platform::Vector3(1);
    platform::Time::SetTimeScale(0);
  }
}
