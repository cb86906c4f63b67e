// Reads and checks the "services" section of settings.json.
#pragma once

#include <string>

#include "platform/services/ServiceSettings.h"

namespace platform {

// Other sections of the file belong to other loaders and are not looked at. Every field is
// checked before anything is returned; an error names the file, the entry and the field.
class ServiceSettingsLoader {
 public:
  static bool Load(const std::string& path, ServiceSettings& settings, std::string& error);
  // fileName is used in messages only.
  static bool Parse(const std::string& text, const std::string& fileName, ServiceSettings& settings,
                    std::string& error);
};

}  // namespace platform
