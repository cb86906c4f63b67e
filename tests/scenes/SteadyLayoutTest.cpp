// The booted game, idle on the farm, lays none of its interface out from frame to frame.
#include <gtest/gtest.h>

#include <memory>

#include "ShippedContent.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameScenes.h"

namespace {

uint64_t LayoutRunsOfAllCanvases() {
  uint64_t runs = 0;
  for (const platform::Canvas* canvas : platform::Canvas::Enabled()) runs += canvas->LayoutRuns();
  return runs;
}

TEST(SteadyLayoutTest, AnIdleFarmLaysNothingOut) {
  platform::Engine engine;
  SetUpShippedGame(engine);
  engine.scenes.LoadScene(0);
  // A new game a minute in: loaded, the tutorial's first hint up, nothing touched.
  for (int frame = 0; frame < 60 * 60; ++frame) engine.Tick(1.0 / 60.0);
  const uint64_t before = LayoutRunsOfAllCanvases();
  ASSERT_GT(before, 0u);
  for (int frame = 0; frame < 120; ++frame) engine.Tick(1.0 / 60.0);
  EXPECT_EQ(LayoutRunsOfAllCanvases(), before);
}

}  // namespace
