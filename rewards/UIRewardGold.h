// The gold reward popup: gold by level for a rewarded video, offered by a plot the farmer
// cannot pay for.
#pragma once

#include "core/Payload.h"
#include "platform/ui/Text.h"
#include "rewards/UIRewardPopup.h"

class UIRewardGold : public UIRewardPopup {
 public:
  platform::Text* txtGold = nullptr;
  float gold = 0;

  void OnEnable() override;
  void OnDisable() override;

  // OnRewardGold: the popup opens.
  void OnRewardGold(const Observer::Payload& payload);
  void OnOpenPopup() override;
  void ButtonAds() override;
  // The offer at a level: min(level x 200, 2000).
  static float GoldFor(int level);
};
