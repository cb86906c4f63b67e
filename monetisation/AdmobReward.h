// The direct network's rewarded unit, asked first for every rewarded request.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "monetisation/AdSubscriptions.h"
#include "monetisation/AdUnitIds.h"
#include "platform/Behaviour.h"
#include "platform/services/AdTypes.h"

namespace platform {
class AdNetworkService;
}

// Loads one rewarded ad at a time; after a load failure it stays empty (no retry) until a shown
// ad closes or fails, so the ad manager then falls back to the mediation service. The request's
// completion runs 0.5 s after every shown ad closes, whether or not the reward was reported.
class AdmobReward : public platform::Behaviour {
 public:
  explicit AdmobReward(const AdUnitIds& ids);

  bool isTest = false;
  std::string _idtest;
  std::string _adUnitIdAndroid;
  std::string _adUnitIdIOS;
  std::function<void()> complete;
  std::function<void()> fail;
  // The loaded ad, or none.
  std::optional<platform::AdInfo> rewardedAd;
  bool isReceivedReward = false;
  std::string Ad_Unit;

  // First frame: attaches to the network's rewarded notices and loads.
  void Start() override;
  void OnDestroy() override;

  void LoadRewardedAd();
  bool IsRewardedAdReady() const;
  void ShowRewardedAd(std::function<void()> _complete, std::function<void()> _fail, const std::string& _place);
  void DelayReward();

 private:
  platform::AdNetworkService* network = nullptr;
  AdSubscriptions subscriptions;
};
