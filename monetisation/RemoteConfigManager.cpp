// Applying the production-time factor starts the boot sequence.
#include "monetisation/RemoteConfigManager.h"

#include "core/DataManager.h"
#include "platform/Log.h"

// Passes the production-time factor on: SetData sets Config_Time back to the constructor's
// default, overwriting a value written to it earlier, and hands it to DataManager if there is one.
RemoteConfigManager* RemoteConfigManager::instance = nullptr;
const std::string RemoteConfigManager::Key_Config_Time = "Config_Time";

void RemoteConfigManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RemoteConfigManager::SetData() {
  platform::Log::Info("Load remote config success === assign data ");
  Config_Time = default_Config_Time;
  if (DataManager::instance) DataManager::instance->Config_TimeAllProduct(Config_Time);
}
