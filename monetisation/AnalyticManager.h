// The analytics service: start-up configuration, the install time and the game's event calls,
// sent to the primary attribution service (every event) and the secondary one (milestones).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "platform/Behaviour.h"

namespace platform {
class PrimaryAttributionService;
class SecondaryAttributionService;
}  // namespace platform

// The account keys of the two attribution services, set by the scene builder from the settings.
struct AttributionKeys {
  std::string primaryDeveloperKey;
  std::string secondaryApiKey;
};

class AnalyticManager : public platform::Behaviour, public AnalyticsService {
 public:
  static AnalyticManager* instance;
  // Milestone levels and the event names the services match exactly (level 27's ends in 36).
  static const std::map<int, std::string> USER_Pairs;

  AnalyticManager() = default;
  explicit AnalyticManager(AttributionKeys keys) : keys(std::move(keys)) {}

  // The first run's local date and time, as stored under "installDateTime".
  std::string installDateTime;

  void Awake() override;
  // First frame: apply the configuration (which boots the farm), then the install time, then
  // start both services.
  void Start() override;
  void OnDestroy() override;

  // Seconds from the install to now (0 when the stored time cannot be read).
  double GetInstallTimeSeconds() const;

  // Sends name to the primary service with one parameter name = "1".
  void LogAppsflyerEvent(const std::string& name);
  void SendTenjinEvent(const std::string& name);

  void LogEventAdsInter(const std::string& place) override;
  void LogEventAdsReward(const std::string& place) override;
  void LogEventAdsOpen() override;
  void LogEventUnlockFacilty(const std::string& facilty_type_unlock, int money_unlock) override;
  void LogEventOpen_SpinLucky() override;
  void LogEventSpin_by_Free() override;
  void LogEventSpin_by_Ads() override;
  void LogEventOpen_Decor() override;
  void LogEventClose_Decor() override;
  void LogEventUnlock_Decor(int type, int number) override;
  void LogEventOpen_MiniMap() override;
  void LogEventButton_Zoom() override;
  void LogEventOpen_Storage(int type) override;
  void LogEventOpen_Oder(int type) override;
  void LogEventSellbyStorage() override;
  void LogEventSellbyOder() override;
  void LogEventOpen_shop() override;
  void LogEventlevel_up() override;
  void LogEventproduce_button(int idProduct) override;
  void LogEventskip_button(int idProduct) override;
  void LogEventcollect_button(int idProduct) override;

 private:
  AttributionKeys keys;
  platform::PrimaryAttributionService* primary = nullptr;
  platform::SecondaryAttributionService* secondary = nullptr;
  bool servicesStarted = false;
  // Events asked for before the services started, sent in order once they have.
  std::vector<std::function<void()>> early;
};
