// The direct network's app-open unit: loads at start and shows on every return to the foreground.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "monetisation/AdSubscriptions.h"
#include "monetisation/AdUnitIds.h"
#include "platform/Behaviour.h"
#include "platform/services/AdTypes.h"

namespace platform {
class AdNetworkService;
}

// Runs by itself, beside the ad manager's own app-open ad; when both hold an ad, the first to
// reach the screen shows and the other one's show fails (it then loads again).
class AdmobOpenApp : public platform::Behaviour {
 public:
  // An app-open ad older than this is not shown.
  static constexpr std::chrono::hours kFreshness{4};

  explicit AdmobOpenApp(const AdUnitIds& ids);

  bool isTest = false;
  std::string _idtest;
  std::string AD_UNIT_ID_Android;
  std::string AD_UNIT_ID_IOS;
  std::string Ad_Unit;
  // The loaded ad, or none.
  std::optional<platform::AdInfo> ad;
  bool isShowingAd = false;
  // Wall-clock time of the last load.
  std::chrono::system_clock::time_point loadTime;

  // First frame: attaches to the network's app-state and app-open notices, then loads.
  void Start() override;
  void OnDestroy() override;

  bool IsAdAvailable() const;
  void LoadAd();
  void ShowAdIfAvailable();
  void OnAppStateChanged(bool foreground);

 private:
  platform::AdNetworkService* network = nullptr;
  AdSubscriptions subscriptions;
};
