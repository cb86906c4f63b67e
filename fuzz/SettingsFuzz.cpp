// Fuzz target: the service settings of settings.json.
#include <cstdint>
#include <string>

#include "platform/services/ServiceSettingsLoader.h"

// Parses the raw input as settings text and traps if a refusal's message does not start with the
// file name passed in; accepted input simply returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  platform::ServiceSettings settings;
  std::string error;
  if (!platform::ServiceSettingsLoader::Parse(text, "settings.json", settings, error) &&
      error.rfind("settings.json: ", 0) != 0) {
    __builtin_trap();
  }
  return 0;
}
