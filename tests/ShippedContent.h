// The content folder of the repository, read and checked once per test program.
#pragma once

#include <gtest/gtest.h>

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
