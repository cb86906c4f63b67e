// The farm in an offscreen window, drawn as the window loop draws it: frames that redraw only
// the part of the screen that changed (the wheat's sway, the farmer's breathing) look exactly
// as the same frames drawn whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/sdl/GameWindow.h"
#include "scenes/GameScenes.h"

namespace {

TEST(PartialRedrawWindowTest, TheIdleFarmDrawnInPartsLooksAsWhenDrawnWhole) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::Engine engine;
  SetUpShippedGame(engine, nullptr,
                   std::make_shared<platform::ManualWallClock>(
                       platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0})));
  platform::GameWindow window;
  platform::WindowOptions options;
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  window.PumpEvents(engine);
  engine.scenes.LoadScene(0);
  // Past the loading screen, onto the farm, where nobody touches anything.
  for (int i = 0; i < 60 * 12; ++i) {
    window.PumpEvents(engine);
    engine.Tick(1.0 / 60.0);
  }
  std::vector<uint8_t> parts, whole;
  int width = 0, height = 0, partial = 0, leftOut = 0;
  const int screen = window.drawableWidth() * window.drawableHeight();
  window.Render(engine, true);
  window.Present();
  for (int i = 0; i < 40; ++i) {
    window.PumpEvents(engine);
    engine.Tick(1.0 / 60.0);
    const bool drawn = window.Render(engine, true);
    const int redrawn = window.renderer().stats().redrawnPixels;
    if (!drawn) continue;
    if (redrawn < screen) {
      partial += 1;
      // Objects wholly outside the part drawn are not sent for it.
      if (window.renderer().stats().world.outsidePart > 0) leftOut += 1;
    }
    ASSERT_TRUE(window.ReadPixels(parts, width, height));
    window.renderer().Invalidate();
    window.Render(engine, true);
    ASSERT_TRUE(window.ReadPixels(whole, width, height));
    EXPECT_TRUE(parts == whole) << "frame " << i << " drawn in part differs from the same frame drawn whole";
    window.Present();
  }
  EXPECT_GT(partial, 30) << "an idle farm changes only part of the screen";
  EXPECT_EQ(leftOut, partial) << "most of the farm lies outside the part that sways";
}

}  // namespace
