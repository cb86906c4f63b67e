// The game in an offscreen window: the frame after a harvest shows the product's picture on its
// way from the field to the storage button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "core/SCR_Pool.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sdl/GameWindow.h"
#include "platform/ui/UiSystem.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/effects/ItemFlyOnUI.h"
#include "presentation/effects/ParticleLockAt.h"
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

class HarvestFlightWindowTest : public testing::Test {
 protected:
  HarvestFlightWindowTest() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Particles scatter at random: a fixed seed keeps them off the pixels the tests read.
    platform::Random::InitState(7);
    SetUpShippedGame(engine, nullptr,
                     std::make_shared<platform::ManualWallClock>(
                         platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0})));
  }
  void Open() {
    platform::WindowOptions options;
    options.width = 540;
    options.height = 960;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    window.PumpEvents(engine);
    engine.scenes.LoadScene(0);
  }
  void Draw() {
    window.Render(engine);
    ASSERT_TRUE(window.ReadPixels(rgb, width, height));
  }
  void MaybeSave(const std::string& name) {
    std::string error;
    if (const char* dir = std::getenv("PLUMBROOK_SCREENSHOT_DIR")) {
      EXPECT_TRUE(window.SaveScreenshot(std::string(dir) + "/" + name + ".png", &error)) << error;
    }
  }
  // Pixel at a screen point counted from the bottom left, as the UI measures.
  platform::Color At(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width - 1);
    const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 3;
    return platform::Color(rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f);
  }
  static bool Near(const platform::Color& a, const platform::Color& b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
  }

  platform::Engine engine;
  platform::GameWindow window;
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
};

TEST_F(HarvestFlightWindowTest, TheFrameAfterAHarvestShowsTheProductFlyingBetweenTheFieldAndTheStorage) {
  Open();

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
  Draw();
  MaybeSave("harvest-flight");

  const Vector2 here = ui->ScreenCenterOf(*flight->gameObject()->rectTransform());
  const Vector2 storage = ui->ScreenCenterOf(*EffectManager::instance->storeHouse->rectTransform());
  // On its way: nearer the storage button than where it left the field, and not there yet.
  EXPECT_LT(glm::length(storage - here), glm::length(storage - start) - 10);
  EXPECT_GT(glm::length(storage - here), 10);
  // The picture is drawn there: the wheat sheaf of icons.json, its middle ear at the centre.
  EXPECT_TRUE(Near(At(here.x, here.y), platform::Color::FromHex(0xF2D46B)));
}

}  // namespace

namespace {

TEST_F(HarvestFlightWindowTest, IncomeParticlesAndTheRewardCardAreDrawnOverTheHud) {
  Open();
  // Into the farm, past the loading screen.
  for (int frame = 0; frame < 60 * 8; ++frame) engine.Tick(1.0 / 60.0);
  EffectManager* effects = EffectManager::instance;
  ASSERT_NE(effects, nullptr);
  effects->SpawnIncomeUI(0, 60);
  effects->SpawnIncomeTextUI(0, 1500, false);
  for (int frame = 0; frame < 24; ++frame) engine.Tick(1.0 / 60.0);
  Draw();
  MaybeSave("income");
  auto* ui = engine.GetSystem<platform::UiSystem>();
  // The card sits in the screen centre for half a second: its coin picture on the left.
  const platform::GameObject* card = nullptr;
  for (const auto& entry : SCR_Pool::Entries()) {
    if (entry.templateSource == effects->fxRewardUI && !entry.list.empty()) card = entry.list.front().Get();
  }
  ASSERT_NE(card, nullptr);
  const Vector2 coin = ui->ScreenCenterOf(*card->GetChild(1)->rectTransform());
  EXPECT_TRUE(Near(At(coin.x - 12, coin.y), platform::Color::FromHex(0xF5C542)));
  // Gold particles are out around the centre: some pixels there have the coin's colour.
  const platform::ParticleSystem* stream = effects->goldFxUI->particle;
  ASSERT_GT(stream->particleCount(), 10);
  int golden = 0;
  const Vector2 centre = ui->ScreenCenterOf(*effects->goldFxUI->gameObject()->rectTransform());
  for (const platform::Particle& p : stream->GetParticles()) {
    const Vector2 at = centre + Vector2(p.position) * (static_cast<float>(width) / 1080.0f);
    // Beside the glyph in the middle of each coin.
    golden += Near(At(at.x - p.size * 0.3f * width / 1080.0f, at.y), platform::Color::FromHex(0xF5C542), 0.12f) ? 1 : 0;
  }
  EXPECT_GT(golden, stream->particleCount() / 2);
}

}  // namespace
