// The rain reward popup: for a rewarded video, rain finishes every growing crop field and keeps
// finishing newly seeded ones for nine more seconds.
#pragma once

#include "core/Payload.h"
#include "rewards/UIRewardPopup.h"

class UIRewardRain : public UIRewardPopup {
 public:
  // Further waterings after the first, one second apart.
  static constexpr int kRainRepeats = 9;

  void OnEnable() override;
  void OnDisable() override;

  // OnRewardRain: the popup opens.
  void OnRewardRain(const Observer::Payload& payload);
  void OnOpenPopup() override;
  void ButtonAds() override;
  // The rain itself: waters at once, then every second nine times. It runs on this object,
  // shown or not.
  void StartRain();

 private:
  platform::TimerHandle rain;
};
