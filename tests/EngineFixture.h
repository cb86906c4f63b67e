// A fresh engine with a loaded empty start-up scene, for tests that build small scenes.
#pragma once

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

class EngineFixture : public testing::Test {
 protected:
  EngineFixture() {
    engine.scenes.RegisterScene(0, "test", [](platform::Scene&) {});
    engine.scenes.LoadScene(0);
  }

  // Runs frames of 1/60 s.
  void Frames(int count) { engine.RunFrames(count, 1.0 / 60.0); }
  // Runs frames of 1/60 s until the given game time has passed.
  void Seconds(double seconds) {
    const double end = engine.time.time + seconds - 1e-9;
    while (engine.time.time < end) engine.Tick(1.0 / 60.0);
  }

  platform::Engine engine;
};
