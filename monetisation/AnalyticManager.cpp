// Start-up of the analytics service and the events it sends.
#include "monetisation/AnalyticManager.h"

#include <chrono>

#include "core/CurrencyManager.h"
#include "core/PlayerPrefSave.h"
#include "core/TextForms.h"
#include "monetisation/RemoteConfigManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/services/ServiceHub.h"

AnalyticManager* AnalyticManager::instance = nullptr;

// Keyed by player level and searched by LogEventlevel_up; the text is sent unchanged as the event
// name. A level without an entry gets the plain level event.
const std::map<int, std::string> AnalyticManager::USER_Pairs = {
    {6, "B3NUbo_USER_06"},  {9, "C3Nlyo_USER_09"},  {12, "D3Nlbo_USER_12"}, {15, "H3Nlyo_USER_15"},
    {18, "J3Nlbo_USER_18"}, {21, "K0No_USER_21"},   {24, "L3Nlbo_USER_24"}, {27, "E3Nlyo_USER_36"},
    {30, "M3Nlyo_USER_30"}, {33, "I3Nlyo_USER_33"},
};

// Registering here, before Start, lets other objects log events early; those are held in the early
// list until the services are up.
void AnalyticManager::Awake() {
  instance = this;
  AnalyticsService::instance = this;
}

void AnalyticManager::Start() {
  // The configuration comes first: it scales the product times and starts the boot.
  if (RemoteConfigManager::instance) RemoteConfigManager::instance->SetData();
  // Written only when the key is absent, so later runs keep the time of the first one and the
  // install age goes on growing.
  if (!platform::PlayerPrefs::HasKey("installDateTime")) {
    platform::PlayerPrefs::SetString("installDateTime", PlayerPrefSave::NowText());
  }
  installDateTime =
      PlayerPrefSave::CheckedTimeStamp("installDateTime", platform::PlayerPrefs::GetStringView("installDateTime"));
  instance = this;
  AnalyticsService::instance = this;

  if (platform::ServiceHub* hub = platform::ServiceHub::Find()) {
    primary = &hub->primaryAttribution();
    primary->Initialise(keys.primaryDeveloperKey);
    primary->Start();
    secondary = &hub->secondaryAttribution();
    secondary->Initialise(keys.secondaryApiKey);
    // The opt-ins are made before Connect, so they are in place when the connection starts.
    for (const char* parameter :
         {"ip_address", "advertising_id", "developer_device_id", "limit_ad_tracking", "referrer"}) {
      secondary->OptIn(parameter);
    }
    secondary->Connect();
  }
  // Must be set before the replay below: the held actions call the same send methods again, and
  // with the flag still false they would only be queued once more. It is set without a hub too;
  // the services are then null and the sends are skipped.
  servicesStarted = true;
  std::vector<std::function<void()>> held;
  // The list is swapped into a local, so early is left empty and the loop does not walk a member
  // that the replayed calls can reach. Events go out in the order they were logged.
  held.swap(early);
  for (auto& send : held) send();
}

void AnalyticManager::OnDestroy() {
  // Clears only its own registration, so a manager that has since replaced this one stays
  // reachable.
  if (instance == this) instance = nullptr;
  if (AnalyticsService::instance == this) AnalyticsService::instance = nullptr;
}

double AnalyticManager::GetInstallTimeSeconds() const {
  // Through the game's one clock for elapsed time: never negative, never fooled by a clock set back.
  return CurrencyManager::Offline(installDateTime);
}

void AnalyticManager::LogAppsflyerEvent(const std::string& name) {
  if (!servicesStarted) {
    // The name is captured by value because the caller's string may be gone by the time Start
    // replays the event.
    early.push_back([this, name] { LogAppsflyerEvent(name); });
    return;
  }
  if (primary) primary->SendEvent(name, name, "1");
  platform::Log::Debug(name);
}

void AnalyticManager::SendTenjinEvent(const std::string& name) {
  if (!servicesStarted) {
    early.push_back([this, name] { SendTenjinEvent(name); });
    return;
  }
  if (secondary) secondary->SendEvent(name);
}

void AnalyticManager::LogEventAdsInter(const std::string& place) {
  LogAppsflyerEvent(place);
  // Closes the loop with the ad manager: it reports a shown ad here, and this call raises the
  // total that isVideoCountMeet later tests.
  if (AdService* ads = AdService::instance) ads->OnSaveAdsCount();
  platform::Log::Debug(place);
}

void AnalyticManager::LogEventAdsReward(const std::string& place) {
  // The placement becomes part of the event name: a placement of "Spin" is sent as
  // "AdsRewardSpin".
  LogAppsflyerEvent("AdsReward" + place);
  if (AdService* ads = AdService::instance) ads->OnSaveAdsCount();
  platform::Log::Debug(place);
}

// Unlike the two events above, this one leaves the saved ad count unchanged.
void AnalyticManager::LogEventAdsOpen() {
  LogAppsflyerEvent("LogEventAdsOpen");
  platform::Log::Debug("open_ads");
}

void AnalyticManager::LogEventUnlockFacilty(const std::string& facilty_type_unlock, int) {
  LogAppsflyerEvent(facilty_type_unlock);
}

void AnalyticManager::LogEventOpen_SpinLucky() { LogAppsflyerEvent("LogEventOpen_SpinLucky"); }
void AnalyticManager::LogEventSpin_by_Free() { LogAppsflyerEvent("LogEventSpin_by_Free"); }
void AnalyticManager::LogEventSpin_by_Ads() { LogAppsflyerEvent("LogEventSpin_by_Ads"); }
void AnalyticManager::LogEventOpen_Decor() { LogAppsflyerEvent("LogEventOpen_Decor"); }
void AnalyticManager::LogEventClose_Decor() { LogAppsflyerEvent("LogEventClose_Decor"); }
void AnalyticManager::LogEventUnlock_Decor(int, int) {}
void AnalyticManager::LogEventOpen_MiniMap() { LogAppsflyerEvent("LogEventOpen_MiniMap"); }
void AnalyticManager::LogEventButton_Zoom() {}
void AnalyticManager::LogEventOpen_Storage(int) {}
void AnalyticManager::LogEventOpen_Oder(int) {}
void AnalyticManager::LogEventSellbyStorage() { LogAppsflyerEvent("LogEventSellbyStorage"); }
void AnalyticManager::LogEventSellbyOder() { LogAppsflyerEvent("LogEventSellbyOder"); }
void AnalyticManager::LogEventOpen_shop() {}

void AnalyticManager::LogEventlevel_up() {
  const int level = PlayerPrefSave::LevelCurrent();
  const auto milestone = USER_Pairs.find(level);
  // A milestone needs a level in the table and a player who meets the ad count and install age.
  // Level 6 with 10 counted ads and more than 1200 seconds since install sends the table's name to
  // both services.
  if (milestone != USER_Pairs.end() && AdService::instance && AdService::instance->isVideoCountMeet(1)) {
    LogAppsflyerEvent(milestone->second);
    SendTenjinEvent(milestone->second);
    return;
  }
  // Reached by ordinary levels and by milestone levels whose player does not qualify: level 7
  // sends "CHT_LVL7", and an unqualified level 6 sends "CHT_LVL6". This event goes to the primary
  // service only.
  LogAppsflyerEvent("CHT_LVL" + std::to_string(level));
}

void AnalyticManager::LogEventproduce_button(int) {}
void AnalyticManager::LogEventskip_button(int) {}
void AnalyticManager::LogEventcollect_button(int) {}
