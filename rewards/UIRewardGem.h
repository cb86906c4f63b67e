// The gem reward popup: gems for a rewarded video, offered by the map chest; the gem effects
// start at the object that made the offer.
#pragma once

#include "core/Payload.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "rewards/UIRewardPopup.h"

class UIRewardGem : public UIRewardPopup {
 public:
  platform::Text* txtGem = nullptr;
  int gem = 20;
  platform::Handle<platform::Transform> targetFx;

  void OnEnable() override;
  void OnDisable() override;

  // OnRewardGem, payload the offering object's Handle<Transform>: the popup opens.
  void OnRewardGem(const Observer::Payload& payload);
  void OnOpenPopup() override;
  void ButtonAds() override;
};
