// The booster countdown.
#include "rewards/BoosterBase.h"

#include "core/CurrencyManager.h"
#include "platform/Time.h"

namespace General::RoundBooster {

// While isActivated is set, timer runs down from Duration on unscaled time; when it drops below
// zero, the virtual StopEffect runs, so a derived booster takes back its own effect.
void BoosterBase::Update() {
  if (!isActivated) return;
  timer -= platform::Time::unscaledDeltaTime();
  if (timer < 0) {
    // Clamped before the label is written, so the countdown ends on zero.
    timer = 0;
    StopEffect();
  }
  if (TimerText) TimerText->text = Utilities::FloatToTime(timer, "#00:00");
}

void BoosterBase::StartEffect() {
  isActivated = true;
  timer = Duration;
  if (platform::GameObject* indicator = TimerIndicator.Get()) indicator->SetActive(true);
  if (TimerText) TimerText->text = Utilities::FloatToTime(timer, "#00:00");
}

void BoosterBase::StopEffect() {
  isActivated = false;
  if (platform::GameObject* indicator = TimerIndicator.Get()) indicator->SetActive(false);
}

}  // namespace General::RoundBooster
