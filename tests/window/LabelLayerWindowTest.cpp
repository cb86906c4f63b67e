// World labels under the HUD at every supported window size: along the tutorial bot's first
// minute, no drawn label reaches into the top bar, the mission tracker, the settings button or
// the farm's buttons, and none is cut at the screen's edge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/sdl/GameWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/TutorialBot.h"

namespace {

using platform::GameObject;
using platform::Rect;

struct WindowSize {
  int width, height;
};

// Climbs the parent links until it meets root or runs out of parents. The root therefore counts as
// under itself, and a null object gives false.
bool Under(const GameObject* object, const GameObject* root) {
  for (; object; object = object->parent()) {
    if (object == root) return true;
  }
  return false;
}

// Shared area of two rectangles. If a spans x 0 to 100 and b spans 90 to 150, w is 10; with 20 of
// shared height the result is 200. Rectangles that merely touch give 0. Both sides must be tested,
// since two negative gaps would multiply to a positive area.
float Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

class LabelLayerWindowTest : public testing::TestWithParam<WindowSize> {
 protected:
  LabelLayerWindowTest() {
    // SDL reads this variable when its video starts, so it is set before the test body opens the
    // window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SetUpShippedGame(engine, nullptr,
                     std::make_shared<platform::ManualWallClock>(
                         platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0})));
  }

  // The pictures of the HUD's parts a label must keep out of, in pixels.
  std::vector<Rect> HudRects() {
    std::vector<const GameObject*> roots;
    for (const char* path : {"UIMain/TopBar", "UIMain/FarmButtons", "UIMission", "BtnSetting"}) {
      if (const GameObject* root = GameObject::Find("Canvas")->FindChild(path)) roots.push_back(root);
    }
    std::vector<Rect> rects;
    for (const platform::UiDrawItem& item : engine.GetSystem<platform::UiSystem>()->CollectDrawList()) {
      // Parts without an image, or nearly transparent, do not count as obstacles.
      if (!item.image || item.color.a < 0.05f) continue;
      for (const GameObject* root : roots) {
        if (Under(item.graphic->gameObject(), root)) rects.push_back(item.ScreenRect());
      }
    }
    return rects;
  }

  // Declared before the window, so it is destroyed after it.
  platform::Engine engine;
  platform::GameWindow window;
};

TEST_P(LabelLayerWindowTest, NoLabelReachesIntoTheHudOrPastTheScreenEdge) {
  const WindowSize size = GetParam();
  platform::WindowOptions options;
  options.width = size.width;
  options.height = size.height;
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  window.PumpEvents(engine);
  engine.scenes.LoadScene(0);
  TutorialBot bot(engine, [](const std::string&) {});
  int labelsSeen = 0;
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    window.PumpEvents(engine);
    bot.Act();
    engine.Tick(1.0 / 60.0);
    // Skips the first five seconds, then checks every 90th frame: 360, 450 and so on to 3600, 37
    // frames in all.
    if (frame < 60 * 5 || frame % 90 != 0) continue;
    window.Render(engine);
    const platform::FrameRenderer& renderer = window.renderer();
    // No tick comes between the render and this call, so the HUD and the labels belong to the same
    // frame.
    const std::vector<Rect> hud = HudRects();
    // Without any HUD rectangle the overlap loop would pass without testing anything.
    ASSERT_FALSE(hud.empty());
    for (const Rect& label : renderer.drawnLabels()) {
      ++labelsSeen;
      EXPECT_GE(label.x, 0) << "frame " << frame;
      EXPECT_GE(label.y, 0) << "frame " << frame;
      EXPECT_LE(label.xMax(), static_cast<float>(window.drawableWidth())) << "frame " << frame;
      EXPECT_LE(label.yMax(), static_cast<float>(window.drawableHeight())) << "frame " << frame;
      for (const Rect& part : hud) {
        EXPECT_EQ(Overlap(label, part), 0) << "frame " << frame << ": a label at " << label.x << "," << label.y
                                           << " reaches into the HUD at " << part.x << "," << part.y;
      }
    }
    // Every bad label of a frame is reported before the run stops, and that frame stays the last
    // one rendered for the screenshot below.
    if (HasFailure()) break;
  }
  EXPECT_GT(labelsSeen, 0) << "no label was drawn at all";
  if (const char* dir = std::getenv("PLUMBROOK_SCREENSHOT_DIR")) {
    window.SaveScreenshot(
        std::string(dir) + "/labels-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png",
        &error);
  }
}

INSTANTIATE_TEST_SUITE_P(SupportedSizes, LabelLayerWindowTest,
                         testing::Values(WindowSize{540, 960}, WindowSize{720, 1280}, WindowSize{1080, 1920},
                                         WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                           // Gives names such as 540x960; gtest accepts only letters, digits and
                           // underscores here.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
