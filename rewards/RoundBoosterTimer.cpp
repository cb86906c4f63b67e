// When the next booster is offered.
#include "rewards/RoundBoosterTimer.h"

#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "rewards/RoundBoosterManager.h"

namespace General::RoundBooster {

// Counts unscaled time up to frequency, then makes the offer once. Ads not ready or a level under
// kOfferLevel send ShowBooster into retries of itself instead. After an offer the count stays
// stopped until StartTimer is called again.
void RoundBoosterTimer::Start() { StartTimer(); }

void RoundBoosterTimer::StartTimer() {
  currTimer = 0;
  isTimerActivated = true;
}

void RoundBoosterTimer::Update() {
  if (!isTimerActivated) return;
  if (currTimer < frequency) currTimer += platform::Time::unscaledDeltaTime();
  if (currTimer >= frequency) ShowBooster();
}

void RoundBoosterTimer::ShowBooster() {
  // Cleared first, or Update would call this again each frame while a retry waits.
  isTimerActivated = false;
  AdService* ads = AdService::instance;
  if (ads && ads->isRewardAvalible() && PlayerPrefSave::LevelCurrent() >= kOfferLevel) {
    if (auto* manager = gameObject()->GetComponent<RoundBoosterManager>()) manager->ShowBooster();
    return;
  }
  platform::Engine::Current().timers.After(
      kRetrySeconds, [this] { ShowBooster(); }, gameObject());
}

}  // namespace General::RoundBooster
