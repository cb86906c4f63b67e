// Fuzz target: the sound recipe file; recipes that pass are made into (silent) clips.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundRecipeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  std::vector<platform::SoundRecipe> recipes;
  std::string error;
  if (platform::SoundRecipeReader::ReadText(text, "sounds.json", recipes, error)) {
    platform::SoundBank bank(recipes, false);
  } else if (error.rfind("sounds.json: ", 0) != 0) {
    __builtin_trap();
  }
  return 0;
}
