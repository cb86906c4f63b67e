// An engine with an in-memory save and a fixed wall clock, for tests of game rules.
#pragma once

#include <chrono>
#include <memory>

#include "EngineFixture.h"
#include "core/PlayerPrefSave.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Time.h"

class GameFixture : public EngineFixture {
 protected:
  GameFixture()
      : store(std::make_shared<platform::MemoryPreferenceStore>()),
        clock(std::make_shared<platform::ManualWallClock>(
            platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0}))) {
    engine.SetStore(store);
    engine.SetWallClock(clock);
    PlayerPrefSave::ForgetWarnings();
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store;
  std::shared_ptr<platform::ManualWallClock> clock;
};
