// The direct network's interstitial unit, asked first for every accepted interstitial request.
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

// Loads one interstitial at a time; a load failure is not retried, a closed or failed ad loads
// the next one.
class AdmobInter : public platform::Behaviour {
 public:
  explicit AdmobInter(const AdUnitIds& ids);

  bool isTest = false;
  std::string _idtest;
  std::string _adUnitIdAndroid;
  std::string _adUnitIdIos;
  // The loaded ad, or none.
  std::optional<platform::AdInfo> interstitialAd;
  std::string Ad_Unit;
  // Runs when the shown ad closes.
  std::function<void()> actionClose;

  // First frame: attaches to the network's interstitial notices and loads.
  void Start() override;
  void OnDestroy() override;

  void LoadInterstitialAd();
  bool CheckCanShow() const;
  void ShowAd(const std::string& _place, std::function<void()> onClose);

 private:
  platform::AdNetworkService* network = nullptr;
  AdSubscriptions subscriptions;
};
