// The content folder of the repository, read and checked once per test program, and the game set
// up on it the way the game tests boot it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "scenes/GameScenes.h"

inline const GameContent& ShippedContent() {
  static const GameContent content = [] {
    std::string error;
    auto loaded = LoadGameContent(PLUMBROOK_DATA_DIR, &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? std::move(*loaded) : GameContent{};
  }();
  return content;
}

// The shipped game on an engine: a save in memory and a hand-moved clock unless given, the
// network counted as reachable. Scenes are left for the test to load.
inline void SetUpShippedGame(platform::Engine& engine, std::shared_ptr<platform::PreferenceStore> store = nullptr,
                             std::shared_ptr<platform::WallClock> clock = nullptr) {
  engine.SetStore(store ? std::move(store) : std::make_shared<platform::MemoryPreferenceStore>());
  engine.SetWallClock(clock ? std::move(clock) : std::make_shared<platform::ManualWallClock>());
  SetUpGame(engine, ShippedContent());
  engine.GetSystem<platform::Reachability>()->SetOverride(true);
}
