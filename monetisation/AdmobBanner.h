// The direct network's 320 x 50 banner at the bottom; nothing in the game calls it.
#pragma once

#include <string>

#include "monetisation/AdSubscriptions.h"
#include "monetisation/AdUnitIds.h"
#include "platform/Behaviour.h"

namespace platform {
class AdNetworkService;
}

// LoadAd is there for a scene binding; the game's banner is the ad manager's (mediation) one.
class AdmobBanner : public platform::Behaviour {
 public:
  explicit AdmobBanner(const AdUnitIds& ids);

  bool isTest = false;
  std::string _idtest;
  std::string _adUnitIdAndroid;
  std::string _adUnitIdIos;
  // A banner view exists.
  bool _bannerView = false;
  std::string Ad_Unit;

  void OnDestroy() override;

  void LoadAd();
  void CreateBannerView();
  void DestroyAd();

 private:
  platform::AdNetworkService* Network();
  AdSubscriptions subscriptions;
};
