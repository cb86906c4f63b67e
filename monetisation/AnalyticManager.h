// The analytics service: start-up configuration, the install time and the game's event calls.
#pragma once

#include <string>

#include "core/GameServices.h"
#include "platform/Behaviour.h"

class AnalyticManager : public platform::Behaviour, public AnalyticsService {
 public:
  static AnalyticManager* instance;

  // The first run's local date and time, as stored under "installDateTime".
  std::string installDateTime;

  void Awake() override;
  // First frame: apply the configuration (which boots the farm), then the install time.
  void Start() override;
  void OnDestroy() override;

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
};
