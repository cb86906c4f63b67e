// The ad manager, the direct units and the analytics object on the simulated services, as the
// start-up scene holds them, with the HUD's countdown badge and a record of the events sent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "monetisation/AdmobInter.h"
#include "monetisation/AdmobManager.h"
#include "monetisation/AdmobOpenApp.h"
#include "monetisation/AdmobReward.h"
#include "monetisation/AnalyticManager.h"
#include "platform/TweenSystem.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace adstest {

using platform::AdFormat;

// Unit ids of the test settings: "med-..." for the mediation service, "net-..." for the network.
inline MediationIds TestMediationIds() {
  MediationIds ids;
  ids.sdkKey = servicetest::kMediationKey;
  ids.maxRewardID = "med-rewarded-id";
  ids.maxInterstitalID = "med-inter-id";
  ids.maxBannerID = "med-banner-id";
  ids.maxNativeID = "med-mrec-id";
  ids.maxOpenID = "med-open-id";
  return ids;
}

inline AdUnitIds NetworkIds(const std::string& id) { return AdUnitIds{false, "", id, ""}; }

// Every ad fills after 0.5 s of real time; nothing closes by itself: the test ends each ad.
class AdsFixture : public GameFixture {
 protected:
  explicit AdsFixture(platform::ServiceSettings settings = servicetest::TestSettings())
      : hub(engine.AddSystem(std::make_unique<platform::ServiceHub>(engine, std::move(settings), ""))) {
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    hub.primaryAttribution().eventReceived.Add(
        [this](const platform::EventRecord& record) { primaryEvents.push_back(record.event); });
    hub.secondaryAttribution().eventReceived.Add(
        [this](const platform::EventRecord& record) { secondaryEvents.push_back(record.event); });
    PlayerPrefSave::SetLevelCurrent(3);
  }

  // Builds the objects; their first frame starts the services and asks for the first ads,
  // which are in after a second.
  void Boot(bool withAnalytics = true) {
    services = platform::GameObject::Create("Services");
    if (withAnalytics) {
      analytics = services->AddComponent<AnalyticManager>(
          AttributionKeys{servicetest::kPrimaryKey, servicetest::kSecondaryKey});
    }
    manager = services->AddComponent<AdmobManager>(TestMediationIds());
    reward = services->AddComponent<AdmobReward>(NetworkIds("net-rewarded-id"));
    inter = services->AddComponent<AdmobInter>(NetworkIds("net-inter-id"));
    openApp = services->AddComponent<AdmobOpenApp>(NetworkIds("net-open-id"));
    manager->reward = platform::Handle<AdmobReward>(reward);
    manager->inter = platform::Handle<AdmobInter>(inter);
    BuildBadge();
    manager->objTimeReady = platform::Handle<platform::GameObject>(badge);
    Frames(1);
    Seconds(1);
  }
  // The next load of that format on that service gets no ad.
  void NoFill(platform::SimulatedAdService& service, AdFormat format) { service.ForceNextLoad(format, false); }

  void BuildBadge() {
    badge = platform::GameObject::Create("TimeReady", nullptr, true);
    badgeText = platform::GameObject::Create("Count", badge, true)->AddComponent<platform::Text>();
    badgeFill = platform::GameObject::Create("Fill", badge, true)->AddComponent<platform::Image>();
    badge->SetActive(false);
  }

  // A press and a release of the screen, a frame each.
  void Tap() {
    engine.input.SetPointer(true, {100, 100});
    Frames(1);
    engine.input.SetPointer(false, {100, 100});
    Frames(1);
  }

  // The full-screen ad up now: "Ad network rewarded", "Ad mediation interstitial", or "".
  std::string OnScreen() const {
    const auto ad = hub.CurrentAd();
    return ad ? ad->serviceName + " " + platform::AdFormatName(ad->format) : "";
  }
  // The banner and MREC views drawn now, as "banner" / "MREC" words.
  std::vector<std::string> Views() const {
    std::vector<std::string> words;
    for (const auto& view : hub.VisibleAdViews()) words.push_back(platform::AdFormatName(view.format));
    return words;
  }

  platform::ServiceHub& hub;
  platform::GameObject* services = nullptr;
  AnalyticManager* analytics = nullptr;
  AdmobManager* manager = nullptr;
  AdmobReward* reward = nullptr;
  AdmobInter* inter = nullptr;
  AdmobOpenApp* openApp = nullptr;
  platform::GameObject* badge = nullptr;
  platform::Text* badgeText = nullptr;
  platform::Image* badgeFill = nullptr;
  std::vector<std::string> primaryEvents;
  std::vector<std::string> secondaryEvents;
};

}  // namespace adstest
