// Fuzz target: the game's tables (texts, products, levels, orders, missions, customers,
// decorations, the game settings, animal kinds, icons, machine looks), one file at a time.
#include <cstdint>
#include <string>

#include "core/GameDataLoader.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static fuzzscratch::ContentCopy copy({"texts.json", "products.json", "levels.json", "orders.json", "missions.json",
                                        "customers.json", "decorations.json", "settings.json", "animals.json",
                                        "icons.json", "looks.json"});
  platform::Log::SetQuiet(true);
  const std::string file = copy.Damage(bytes, size);
  std::string error;
  if (!GameDataLoader::Load(copy.folder(), &error) && error.rfind(file, 0) != 0) {
    // Every refusal names the damaged file first.
    __builtin_trap();
  }
  copy.Restore(file);
  return 0;
}
