// The game in an offscreen window: the frame after a harvest shows the product's picture on its
// way from the field to the storage button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "core/SCR_Pool.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/sdl/GameWindow.h"
#include "platform/ui/UiSystem.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/effects/ItemFlyOnUI.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/TutorialBot.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// The first product picture in flight, if any.
ItemFlyOnUI* FlyingProduct() {
  const platform::Template* source = platform::Templates::Find("FxProductOnUi");
  for (const auto& entry : SCR_Pool::Entries()) {
    if (entry.templateSource != source) continue;
    for (const auto& copy : entry.list) {
      GameObject* object = copy.Get();
      auto* fly = object && object->activeSelf() ? object->GetComponent<ItemFlyOnUI>() : nullptr;
      if (fly && fly->IsFlying()) return fly;
    }
  }
  return nullptr;
}

TEST(HarvestFlightWindowTest, TheFrameAfterAHarvestShowsTheProductFlyingBetweenTheFieldAndTheStorage) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::Engine engine;
  engine.SetStore(std::make_shared<platform::MemoryPreferenceStore>());
  engine.SetWallClock(std::make_shared<platform::ManualWallClock>(
      platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0})));
  SetUpGame(engine, ShippedContent());
  engine.GetSystem<platform::Reachability>()->SetOverride(true);
  platform::GameWindow window;
  platform::WindowOptions options;
  options.width = 540;
  options.height = 960;
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  window.PumpEvents(engine);
  engine.scenes.LoadScene(0);

  // The bot plays the tutorial without drawing until its first harvest is in the air.
  TutorialBot bot(engine, [](const std::string&) {});
  ItemFlyOnUI* flight = nullptr;
  Vector2 start{0, 0};
  auto* ui = engine.GetSystem<platform::UiSystem>();
  for (int frame = 0; frame < 60 * 60 && !(flight && flight->Elapsed() > 0.25f); ++frame) {
    window.PumpEvents(engine);
    bot.Act();
    engine.Tick(1.0 / 60.0);
    if (!flight && (flight = FlyingProduct())) start = ui->ScreenCenterOf(*flight->gameObject()->rectTransform());
  }
  ASSERT_NE(flight, nullptr) << "no harvest within a minute: " << bot.Doing();
  window.Render(engine);
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  ASSERT_TRUE(window.ReadPixels(rgb, width, height));
  if (const char* dir = std::getenv("PLUMBROOK_SCREENSHOT_DIR")) {
    EXPECT_TRUE(window.SaveScreenshot(std::string(dir) + "/harvest-flight.png", &error)) << error;
  }

  const Vector2 here = ui->ScreenCenterOf(*flight->gameObject()->rectTransform());
  const Vector2 storage = ui->ScreenCenterOf(*EffectManager::instance->storeHouse->rectTransform());
  // On its way: nearer the storage button than where it left the field, and not there yet.
  EXPECT_LT(glm::length(storage - here), glm::length(storage - start) - 10);
  EXPECT_GT(glm::length(storage - here), 10);
  // The picture is drawn there: the product's round picture in its own colour, beside the glyph.
  const platform::RectTransform& rect = *flight->gameObject()->rectTransform();
  const float radius = rect.sizeDelta.x * 0.5f * width / 1080.0f;
  const int x = static_cast<int>(here.x - radius * 0.6f);
  const int y = height - 1 - static_cast<int>(here.y);
  ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  const platform::Color seen(rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f);
  const platform::Color wheat = platform::Color::FromHex(0xE8C547);
  EXPECT_NEAR(seen.r, wheat.r, 0.08f);
  EXPECT_NEAR(seen.g, wheat.g, 0.08f);
  EXPECT_NEAR(seen.b, wheat.b, 0.08f);
}

}  // namespace
