// The window loop's screenshot run and its command-line helpers.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/DemoScene.h"
#include "platform/Engine.h"
#include "platform/sdl/WindowRunner.h"
#include "platform/ui/UiSystem.h"

namespace {

// Runs the real window loop until a set game time, then checks the clock, the hook calls and the
// PNG left on disk; a second test feeds the window size parser good and bad texts. The engine
// needs its UI system and a loaded scene before the loop starts, and the loop returns by itself
// once the screenshot is taken.
TEST(RunWindowTest, ScreenshotRunStopsAtTheGivenGameTimeAndWritesAPng) {
  // SDL reads the driver name when its video starts, so this has to come before RunWindow.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::Engine engine;
  engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
  engine.scenes.RegisterScene(0, "Demo", [](platform::Scene& scene) { BuildDemoScene(scene); });
  engine.scenes.LoadScene(0);
  // The process id keeps test runs at the same time from sharing a file, and the removal below
  // keeps an old picture from passing as the new one.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("plumbrook-window-test-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(path);
  platform::WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.screenshotPath = path.string();
  options.screenshotAtSeconds = 0.5;
  // A script's hook runs once before every tick, after the window's own events.
  int hooks = 0;
  double hookTime = -1;
  options.beforeFrame = [&] {
    ++hooks;
    hookTime = engine.time.time;
  };
  EXPECT_EQ(platform::RunWindow(engine, options), 0);
  // Time moves in ticks, so the end may miss 0.5 by up to a sixtieth of a second.
  EXPECT_NEAR(engine.time.time, 0.5, 1.0 / 60.0 + 1e-9);
  EXPECT_EQ(hooks, engine.time.frameCount);
  // The hook reads the clock before the tick, so its last reading lies behind the final time.
  EXPECT_LT(hookTime, engine.time.time);

  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The signature takes 8 bytes and the whole IHDR chunk 25, which makes 33; the width starts at
  // byte 16.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  EXPECT_EQ(png[3], 'G');
  // IHDR holds the drawable size.
  EXPECT_EQ((png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19], 270);
  EXPECT_EQ((png[20] << 24) | (png[21] << 16) | (png[22] << 8) | png[23], 480);
  std::filesystem::remove(path);
}

TEST(RunWindowTest, ParsesWindowSizes) {
  // 10x10 is well formed yet refused, so the parser limits the size as well as the syntax.
  const struct {
    const char* text;
    bool ok;
    int width, height;
  } cases[] = {{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"540", false, 0, 0},
               {"540x", false, 0, 0},       {"x960", false, 0, 0},          {"10x10", false, 0, 0},
               {"540x960x2", false, 0, 0},  {"540*960", false, 0, 0}};
  for (const auto& c : cases) {
    int width = 0, height = 0;
    EXPECT_EQ(platform::ParseWindowSize(c.text, &width, &height), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(width, c.width) << c.text;
      EXPECT_EQ(height, c.height) << c.text;
    }
  }
}

}  // namespace
