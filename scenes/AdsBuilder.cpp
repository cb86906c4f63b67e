// Wiring of the ad and analytics objects from the "services" settings.
#include "scenes/AdsBuilder.h"

#include "monetisation/AdmobBanner.h"
#include "monetisation/AdmobInter.h"
#include "monetisation/AdmobManager.h"
#include "monetisation/AdmobOpenApp.h"
#include "monetisation/AdmobReward.h"
#include "monetisation/AnalyticManager.h"
#include "monetisation/AppTracking.h"
#include "monetisation/NativeAdsAdmob.h"
#include "platform/services/ServiceHub.h"
#include "progression/UIMain.h"

namespace {

// Without the hub (a bare test engine) every id is empty and the units stay inert.
const platform::ServiceSettings& Settings() {
  static const platform::ServiceSettings none;
  const platform::ServiceHub* hub = platform::ServiceHub::Find();
  return hub ? hub->settings() : none;
}

std::string UnitId(const platform::AdServiceSettings& service, platform::AdFormat format, bool test = false) {
  const auto it = service.units.find(format);
  if (it == service.units.end()) return "";
  return test ? it->second.testId : it->second.id;
}

AdUnitIds NetworkIds(platform::AdFormat format) {
  const platform::AdServiceSettings& network = Settings().adNetwork;
  AdUnitIds ids;
  ids.isTest = false;
  ids.test = UnitId(network, format, true);
  ids.android = UnitId(network, format);
  return ids;
}

}  // namespace

void BuildAnalytics(platform::GameObject* services) {
  const platform::AttributionSettings& keys = Settings().attribution;
  services->AddComponent<AnalyticManager>(AttributionKeys{keys.primaryKey, keys.secondaryKey});
  services->AddComponent<AppTracking>();
}

void BuildAds(platform::GameObject* services, platform::GameObject* canvas) {
  using platform::AdFormat;
  const platform::AdServiceSettings& mediation = Settings().adMediation;
  MediationIds ids;
  ids.sdkKey = mediation.key;
  ids.maxRewardID = UnitId(mediation, AdFormat::Rewarded);
  ids.maxInterstitalID = UnitId(mediation, AdFormat::Interstitial);
  ids.maxBannerID = UnitId(mediation, AdFormat::Banner);
  ids.maxNativeID = UnitId(mediation, AdFormat::MRec);
  ids.maxOpenID = UnitId(mediation, AdFormat::AppOpen);
  // The manager first: its first frame starts the network before the units' first loads.
  auto* manager = services->AddComponent<AdmobManager>(ids);
  manager->reward = platform::Handle<AdmobReward>(services->AddComponent<AdmobReward>(NetworkIds(AdFormat::Rewarded)));
  manager->inter = platform::Handle<AdmobInter>(services->AddComponent<AdmobInter>(NetworkIds(AdFormat::Interstitial)));
  services->AddComponent<AdmobOpenApp>(NetworkIds(AdFormat::AppOpen));
  services->AddComponent<AdmobBanner>(NetworkIds(AdFormat::Banner));
  services->AddComponent<NativeAdsAdmob>();
  // The HUD's own behaviour may not be awake yet: its badge is read from the builder's wiring.
  platform::GameObject* hudRoot = canvas ? canvas->FindChild("UIMain") : nullptr;
  if (const UIMain* hud = hudRoot ? hudRoot->GetComponent<UIMain>() : nullptr)
    manager->objTimeReady = hud->objTimeReady;
}
