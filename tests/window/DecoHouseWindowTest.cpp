// The decoration house and the gem shop in an offscreen window, played with taps: the house
// with its panel open and closed, a piece bought and standing in its room, the gem shop's
// prices and the store's confirmation sheet. PLUMBROOK_SCREENSHOT_DIR keeps the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "core/GameStateManager.h"
#include "core/GemSpendGuard.h"
#include "core/PlayerPrefSave.h"
#include "decohouse/UIDecoController.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "platform/sdl/GameWindow.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace {

using platform::GameObject;
using Tillwick::DecoHouse::UIDecoController;

struct WindowSize {
  int width, height;
};

class DecoHouseWindowTest : public testing::TestWithParam<WindowSize> {
 protected:
  DecoHouseWindowTest() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SetUpShippedGame(engine, store, clock);
  }
  // A player who has finished the tutorial, with gems to spend.
  void Open() {
    platform::WindowOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    window.PumpEvents(engine);
    engine.scenes.LoadScene(0);
    PlayerPrefSave::SetIdMissionCurrent(9);
    PlayerPrefSave::SetLevelCurrent(5);
    PlayerPrefSave::SetCountPlayGame(3);
    PlayerPrefSave::SetGem(120);
    // The player is at the screen: the store waits for the confirmation sheet.
    platform::ServiceHub::Find()->SetPlayerPresent(true);
    GameObject::Create("ServiceOverlay", nullptr, true)->AddComponent<platform::ServiceOverlay>();
    Run(8);
  }
  void Run(double seconds) {
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) {
      window.PumpEvents(engine);
      engine.Tick(1.0 / 60.0);
    }
  }
  void Tap(GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(hands.Press(widget)) << widget->name << " is not on screen";
    Run(0.05);
    hands.Release();
    Run(0.05);
  }
  GameObject* Find(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
  }
  // The first active card of the list.
  GameObject* Card(int index) {
    GameObject* content = Find("UIDecoController/PopupDeco/Viewport/Content");
    int seen = 0;
    for (GameObject* card : content ? content->Children() : std::vector<GameObject*>{}) {
      if (card->activeSelf() && seen++ == index) return card;
    }
    return nullptr;
  }
  void Draw(const std::string& name) {
    window.Render(engine);
    ASSERT_TRUE(window.ReadPixels(rgb, width, height));
    if (const char* dir = std::getenv("PLUMBROOK_SCREENSHOT_DIR")) {
      std::string error;
      const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
      EXPECT_TRUE(window.SaveScreenshot(std::string(dir) + "/" + name + "-" + size + ".png", &error)) << error;
    }
    window.Present();
  }
  // How many pixels of the widget's rectangle differ clearly from its own background colour.
  int Marked(GameObject* widget, const platform::Color& background) {
    auto* ui = engine.GetSystem<platform::UiSystem>();
    const platform::Vector2 centre = ui->ScreenCenterOf(*widget->rectTransform());
    const float scale = static_cast<float>(width) / 1080.0f;
    const float half = widget->rectTransform()->sizeDelta.x * scale * 0.3f;
    int marked = 0;
    for (int y = static_cast<int>(centre.y - half); y < static_cast<int>(centre.y + half); ++y) {
      for (int x = static_cast<int>(centre.x - half); x < static_cast<int>(centre.x + half); ++x) {
        const int px = std::clamp(x, 0, width - 1), py = std::clamp(height - 1 - y, 0, height - 1);
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 3;
        const float r = rgb[i] / 255.0f, g = rgb[i + 1] / 255.0f, b = rgb[i + 2] / 255.0f;
        if (std::abs(r - background.r) + std::abs(g - background.g) + std::abs(b - background.b) > 0.4f) ++marked;
      }
    }
    return marked;
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(
      platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0}));
  platform::Engine engine;
  platform::GameWindow window;
  PlayerHands hands{engine};
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
};

TEST_P(DecoHouseWindowTest, APlayerFurnishesTheHouseClaimsAndBuysGems) {
  Open();
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  Tap(Find("UIMain/FarmButtons/BtnDeco"));
  Run(4);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneDecorRoom);
  ASSERT_NE(UIDecoController::instance, nullptr);
  EXPECT_TRUE(UIDecoController::instance->isOpening);
  Draw("deco-open");
  // The back button shows its arrow on the cream disc.
  EXPECT_GT(Marked(Find("UIDecoController/BtnBack"), platform::Color::FromHex(0xFFF6E3)), 50);

  // Buy the first sofa with gems: it stands in the living room and its card says so.
  GameObject* sofa = Card(0);
  ASSERT_NE(sofa, nullptr);
  Tap(sofa->FindChild("Unlock/BtnBuy"));
  EXPECT_TRUE(PlayerPrefSave::CheckOwnDeco(0, 0));
  EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(0), 0);
  EXPECT_TRUE(sofa->FindChild("Unlock/BtnUsing")->activeSelf());
  GameObject* slot = GameObject::Find("Room0")->FindChild("ItemDecoOnRoom");
  ASSERT_EQ(slot->childCount(), 1);
  EXPECT_TRUE(slot->Children()[0]->activeSelf());
  Run(1.5);
  Draw("deco-bought");

  // Other rooms by their tabs; the bedroom's straw bed is owned after one video.
  Tap(Find("UIDecoController/PopupDeco/Tab2"));
  EXPECT_EQ(UIDecoController::instance->txtTitle->text, "Bedroom");
  Draw("deco-bedroom-tab");

  // Close the list: the house fills the screen.
  Tap(Find("UIDecoController/GroupButtonDeco/BtnOpen"));
  Run(1.5);
  EXPECT_FALSE(UIDecoController::instance->isOpening);
  Draw("deco-closed");

  // Claim what the house earned in an hour.
  clock->AdvanceSeconds(3600);
  Run(1.2);
  const double before = PlayerPrefSave::Gem();
  Tap(Find("UIDecoController/GroupButtonDeco/Idle/BtnClaim"));
  EXPECT_GT(PlayerPrefSave::Gem(), before + 1);
  Draw("deco-claimed");

  // The gem shop from the HUD's "+", its prices, and the store's sheet for the second pack.
  Tap(Find("UIMain/TopBar/BtnGemShop"));
  Run(0.8);
  Draw("gemshop");
  Tap(Find("UIGemShop/Popup/Pack1"));
  Run(0.2);
  ASSERT_NE(platform::ServiceHub::Find()->PendingPurchase(), nullptr);
  Draw("gemshop-confirm");
  const double gems = PlayerPrefSave::Gem();
  platform::ServiceHub::Find()->appStore().Confirm();
  Run(2);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), gems + 640);
  EXPECT_FALSE(Find("UIGemShop/Popup/PanelWait")->activeSelf());
  Draw("gemshop-bought");

  // Back to the farm with the back button.
  Tap(Find("UIGemShop/Popup/BtnClose"));
  Run(0.6);
  Tap(Find("UIDecoController/BtnBack"));
  Run(4);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  Draw("farm-after-house");

  // The settings' fifth switch asks before gems are spent, and the question reads at a glance.
  Tap(Find("BtnSetting"));
  Run(0.8);
  GameObject* card = Find("UISetting/Popup");
  std::vector<GameObject*> switches;
  for (GameObject* child : card->Children()) {
    if (child->name == "Switch") switches.push_back(child);
  }
  ASSERT_EQ(switches.size(), 6u);  // music, sound, vibration, language, the question, frame rate
  Tap(switches[4]);
  EXPECT_TRUE(GemSpendGuard::Enabled());
  Draw("settings");
  Tap(Find("UISetting/Popup/BtnClose"));
  Run(0.6);
  bool spent = false;
  GemSpendGuard::Spend(12, [&spent] { spent = true; });
  Run(0.8);
  Draw("confirm-spend");
  EXPECT_FALSE(spent);
  Tap(Find("UIConfirmSpend/Popup/BtnYes"));
  EXPECT_TRUE(spent);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecoHouseWindowTest, testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920}),
                         [](const testing::TestParamInfo<WindowSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
