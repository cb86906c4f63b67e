// The demo in a real window, for looking at by hand before the game has one:
//   window_tests --gtest_also_run_disabled_tests --gtest_filter=DemoWindow.*
// With PLUMBROOK_DEMO_SCREENSHOT=FILE (and PLUMBROOK_DEMO_AT=SECONDS) it saves a frame and ends,
// which also shows that the display in use (X, Xvfb, offscreen) draws the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/DemoScene.h"
#include "platform/Engine.h"
#include "platform/sdl/WindowRunner.h"
#include "platform/ui/UiSystem.h"

namespace {

TEST(DemoWindow, DISABLED_RunsUntilClosed) {
  platform::Engine engine;
  engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
  engine.scenes.RegisterScene(0, "Demo", [](platform::Scene& scene) { BuildDemoScene(scene); });
  engine.scenes.LoadScene(0);
  platform::WindowOptions options;
  if (const char* path = std::getenv("PLUMBROOK_DEMO_SCREENSHOT")) {
    options.screenshotPath = path;
    const char* at = std::getenv("PLUMBROOK_DEMO_AT");
    options.screenshotAtSeconds = at ? std::atof(at) : 1.0;
  }
  EXPECT_EQ(platform::RunWindow(engine, options), 0);
}

}  // namespace
