// Fuzz target: a save's values. Each input line is "i KEY 12", "f KEY 0.5" or "s KEY text"; the
// store gets those values and the game starts on it and plays four seconds, farm scene included.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "scenes/GameScenes.h"

namespace {

void Fill(platform::MemoryPreferenceStore& store, const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() < 3 || line[1] != ' ') continue;
    const size_t space = line.find(' ', 2);
    const std::string key = line.substr(2, space == std::string::npos ? std::string::npos : space - 2);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (line[0] == 'i') {
      const long long number = std::strtoll(value.c_str(), nullptr, 10);
      const long long limit = std::numeric_limits<int>::max();
      store.SetInt(key, static_cast<int>(number > limit ? limit : number < -limit - 1 ? -limit - 1 : number));
    } else if (line[0] == 'f') {
      // A SQLite save holds infinities but no NaN (it reads back as nothing).
      const float number = std::strtof(value.c_str(), nullptr);
      if (!std::isnan(number)) store.SetFloat(key, number);
    } else if (line[0] == 's') {
      store.SetString(key, value);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static std::optional<GameContent> shipped = [] {
    std::string error;
    return LoadGameContent(PLUMBROOK_DATA_DIR, &error, false);
  }();
  if (!shipped) __builtin_trap();
  platform::Log::SetQuiet(true);
  auto store = std::make_shared<platform::MemoryPreferenceStore>();
  Fill(*store, std::string(reinterpret_cast<const char*>(bytes), size));
  {
    platform::Engine engine;
    engine.SetStore(store);
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>(
        platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0})));
    SetUpGame(engine, *shipped);
    if (auto* reachability = platform::Reachability::Current()) reachability->SetOverride(true);
    engine.scenes.LoadScene(0);
    for (int frame = 0; frame < 240; ++frame) engine.Tick(1.0 / 60.0);
    engine.Shutdown();
  }
  return 0;
}
