// Start-up of the analytics service. The event calls exist for every caller; the attribution
// services they feed are wired in with the monetisation work.
#include "monetisation/AnalyticManager.h"

#include "core/PlayerPrefSave.h"
#include "monetisation/RemoteConfigManager.h"
#include "platform/PreferenceStore.h"

AnalyticManager* AnalyticManager::instance = nullptr;

void AnalyticManager::Awake() {
  instance = this;
  AnalyticsService::instance = this;
}

void AnalyticManager::Start() {
  // The configuration comes first: it scales the product times and starts the boot.
  if (RemoteConfigManager::instance) RemoteConfigManager::instance->SetData();
  if (!platform::PlayerPrefs::HasKey("installDateTime")) {
    platform::PlayerPrefs::SetString("installDateTime", PlayerPrefSave::NowText());
  }
  installDateTime =
      PlayerPrefSave::CheckedTimeStamp("installDateTime", platform::PlayerPrefs::GetString("installDateTime", ""));
}

void AnalyticManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (AnalyticsService::instance == this) AnalyticsService::instance = nullptr;
}

void AnalyticManager::LogEventAdsInter(const std::string&) {}
void AnalyticManager::LogEventAdsReward(const std::string&) {}
void AnalyticManager::LogEventAdsOpen() {}
void AnalyticManager::LogEventUnlockFacilty(const std::string&, int) {}
void AnalyticManager::LogEventOpen_SpinLucky() {}
void AnalyticManager::LogEventSpin_by_Free() {}
void AnalyticManager::LogEventSpin_by_Ads() {}
void AnalyticManager::LogEventOpen_Decor() {}
void AnalyticManager::LogEventClose_Decor() {}
void AnalyticManager::LogEventUnlock_Decor(int, int) {}
void AnalyticManager::LogEventOpen_MiniMap() {}
void AnalyticManager::LogEventButton_Zoom() {}
void AnalyticManager::LogEventOpen_Storage(int) {}
void AnalyticManager::LogEventOpen_Oder(int) {}
void AnalyticManager::LogEventSellbyStorage() {}
void AnalyticManager::LogEventSellbyOder() {}
void AnalyticManager::LogEventOpen_shop() {}
void AnalyticManager::LogEventlevel_up() {}
void AnalyticManager::LogEventproduce_button(int) {}
void AnalyticManager::LogEventskip_button(int) {}
void AnalyticManager::LogEventcollect_button(int) {}
