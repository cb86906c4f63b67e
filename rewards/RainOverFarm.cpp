// Rain over the farm.
#include "rewards/RainOverFarm.h"

#include "core/EventDispatcher.h"
#include "platform/Engine.h"

// While enabled, this listens for OnRainWaterField; an event shows the rain and restarts a single
// hide timer. With the default 1.5 seconds, waterings at 0 and 1 s keep the rain up until 2.5 s.
void RainOverFarm::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(
      Observer::EventID::OnRainWaterField, Observer::Callback::Bind(this, &RainOverFarm::OnRainWaterField));
}

void RainOverFarm::OnDisable() {
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnRainWaterField,
                                                       Observer::Callback::Bind(this, &RainOverFarm::OnRainWaterField));
}

void RainOverFarm::OnRainWaterField(const Observer::Payload&) {
  if (platform::GameObject* shower = rain.Get()) shower->SetActive(true);
  // Without this, the timer of an earlier watering would hide the rain while later ones still
  // come.
  stop.Stop();
  platform::Handle<platform::GameObject> shower(rain);
  stop = platform::Engine::Current().timers.After(
      lingerSeconds,
      [shower] {
        if (platform::GameObject* object = shower.Get()) object->SetActive(false);
      },
      gameObject());
}
