// Holder of the production-time factor, applied to the product table before the farm loads.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class RemoteConfigManager : public platform::Behaviour {
 public:
  static RemoteConfigManager* instance;
  static const std::string Key_Config_Time;

  explicit RemoteConfigManager(float defaultConfigTime) : default_Config_Time(defaultConfigTime) {}

  float default_Config_Time = 1;
  float Config_Time = 1;

  void Awake() override { instance = this; }
  void OnDestroy() override;

  // No remote service is asked: the factor is always the configured default.
  void SetData();
  void InitData() { SetData(); }
};

// The five ad switches a remote configuration could carry; nothing reads them.
struct ConfigAds {
  bool banner = false, open = false, reward = false, inter = false, native = false;
};
