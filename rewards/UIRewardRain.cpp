// Rain for a video.
#include "rewards/UIRewardRain.h"

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "platform/Engine.h"

// Offers rain for a video: OnRewardRain opens the popup, and the success callback hides it, then
// calls StartRain. With no failure callback, a failed video changes nothing here and the popup
// stays open. The rain is a series of OnRainWaterField events, so what gets watered is up to the
// listeners.
void UIRewardRain::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnRewardRain,
                                                         Observer::Callback::Bind(this, &UIRewardRain::OnRewardRain));
}

void UIRewardRain::OnDisable() {
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnRewardRain,
                                                       Observer::Callback::Bind(this, &UIRewardRain::OnRewardRain));
}

void UIRewardRain::OnRewardRain(const Observer::Payload&) {
  Show();
  if (AdService* ads = AdService::instance) ads->ShowMRecAds();
}

void UIRewardRain::OnOpenPopup() {
  isOpen = true;
  StartPulse();
}

void UIRewardRain::ButtonAds() {
  AdService* ads = AdService::instance;
  if (!ads) return;
  platform::Handle<UIRewardRain> self(this);
  ads->ShowReward(
      [self] {
        UIRewardRain* popup = self.Get();
        if (!popup) return;
        popup->Hide();
        if (AdService* service = AdService::instance) service->HideMRecAds();
        popup->StartRain();
      },
      nullptr, "Rain reward");
}

void UIRewardRain::StartRain() {
  Observer::PostEvent(this, Observer::EventID::OnRainWaterField);
  Observer::PostEvent(this, Observer::EventID::OnActiveRainvfx);
  // A second rain replaces what is left of the first instead of overlapping it. A full rain is the
  // event above plus 9 repeats, 10 waterings over 9 seconds.
  rain.Stop();
  rain = platform::Engine::Current().timers.Every(
      1, [this] { Observer::PostEvent(this, Observer::EventID::OnRainWaterField); }, gameObject(), {}, kRainRepeats);
}
