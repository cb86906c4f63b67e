// An engine with the demo scene and an offscreen window, for tests that look at real frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/sdl/GameWindow.h"
#include "platform/ui/UiSystem.h"

// Frames are read back as RGB rows from the top.
struct Frame {
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;

  // Pixel at x, y counted from the top-left.
  platform::Color At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return platform::Color(rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f);
  }
};

class WindowFixture : public testing::Test {
 protected:
  // No X server, no GPU, no sound card needed: SDL's offscreen video runs on Mesa through EGL.
  static void UseOffscreenDrivers() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  void OpenDemo(int width = 540, int height = 960, const DemoSceneOptions& options = {}) {
    UseOffscreenDrivers();
    ui = &engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
    engine.scenes.RegisterScene(0, "Demo", [options](platform::Scene& scene) { BuildDemoScene(scene, options); });
    engine.scenes.LoadScene(0);
    platform::WindowOptions window;
    window.width = width;
    window.height = height;
    std::string error;
    ASSERT_TRUE(gameWindow.Open(window, &error)) << error;
    gameWindow.PumpEvents(engine);  // hands the drawable size to the engine
  }

  // Runs frames of 1/60 s (events, tick, draw) and keeps the last frame's pixels.
  Frame Run(int frames) {
    Frame frame;
    for (int i = 0; i < frames; ++i) {
      gameWindow.PumpEvents(engine);
      engine.Tick(1.0 / 60.0);
      gameWindow.Render(engine);
      if (i + 1 < frames) gameWindow.Present();
    }
    EXPECT_TRUE(gameWindow.ReadPixels(frame.rgb, frame.width, frame.height));
    gameWindow.Present();
    return frame;
  }

  // Saves the current frame when PLUMBROOK_SCREENSHOT_DIR is set, for looking at by eye.
  void MaybeSave(const std::string& name) {
    if (const char* dir = std::getenv("PLUMBROOK_SCREENSHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(gameWindow.SaveScreenshot(std::string(dir) + "/" + name + ".png", &error)) << error;
    }
  }

  platform::Engine engine;
  platform::UiSystem* ui = nullptr;
  platform::GameWindow gameWindow;
};
