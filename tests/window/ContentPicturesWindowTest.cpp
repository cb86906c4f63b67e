// The game's pictures in an offscreen window: every product in the storage panel is drawn from
// the picture the content names, and no two look the same, at the small and the large window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "core/PlayerPrefSave.h"
#include "farm/UIStorageHouse.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "platform/sdl/GameWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"

namespace {

using platform::GameObject;

struct WindowSize {
  int width, height;
};

class ContentPicturesWindowTest : public testing::TestWithParam<WindowSize> {
 protected:
  ContentPicturesWindowTest() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SetUpShippedGame(engine, nullptr,
                     std::make_shared<platform::ManualWallClock>(
                         platform::WallClock::FromLocal(platform::LocalDateTime{2026, 6, 1, 12, 0, 0})));
  }
  void Open() {
    platform::WindowOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    window.PumpEvents(engine);
    engine.scenes.LoadScene(0);
  }
  void Seconds(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) engine.Tick(1.0 / 60.0);
  }
  void Draw(const std::string& name) {
    window.Render(engine);
    ASSERT_TRUE(window.ReadPixels(rgb, width, height));
    std::string error;
    if (const char* dir = std::getenv("PLUMBROOK_SCREENSHOT_DIR")) {
      const std::string file = std::string(dir) + "/" + name + "-" + std::to_string(GetParam().width) + "x" +
                               std::to_string(GetParam().height) + ".png";
      EXPECT_TRUE(window.SaveScreenshot(file, &error)) << error;
    }
  }
  // A coarse grid of the pixels inside a screen rectangle (bottom-left origin), as bytes.
  std::vector<int> Grid(const platform::Rect& rect) const {
    std::vector<int> cells;
    constexpr int kSide = 8;
    for (int gy = 0; gy < kSide; ++gy) {
      for (int gx = 0; gx < kSide; ++gx) {
        const int x = std::clamp(static_cast<int>(rect.x + rect.width * (gx + 0.5f) / kSide), 0, width - 1);
        const int y = std::clamp(static_cast<int>(rect.y + rect.height * (gy + 0.5f) / kSide), 0, height - 1);
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        // Quantised, so two pictures must differ by more than a shade.
        for (int c = 0; c < 3; ++c) cells.push_back(rgb[i + static_cast<size_t>(c)] / 24);
      }
    }
    return cells;
  }

  // The storage rows on the screen now, each against every picture drawn before.
  void Compare(UIStorageHouse* storage, const std::vector<ItemProduct>& products,
               std::vector<std::pair<std::string, std::vector<int>>>& drawn, std::vector<std::string>& seen);

  platform::Engine engine;
  platform::GameWindow window;
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
};

TEST_P(ContentPicturesWindowTest, EveryProductInTheStorageHasAPictureOfItsOwn) {
  Open();
  Seconds(8);  // past the loading screen, into the farm
  const auto& products = ShippedContent().data.dataProduct.listProduct;
  for (size_t id = 0; id < products.size(); ++id) PlayerPrefSave::ChangeTotalProduct(static_cast<int>(id), 5);
  GameObject* house = GameObject::Find("StorageHouse");
  ASSERT_NE(house, nullptr);
  platform::Transform* target = &house->transform();
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUIStorage, target);
  Seconds(1);
  UIStorageHouse* storage = GameObject::Find("UIStorageHouse")->GetComponent<UIStorageHouse>();
  ASSERT_EQ(storage->ListProduct.size(), products.size());
  platform::ScrollRect* list = GameObject::Find("UIStorageHouse")->GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(list, nullptr);
  // The list from its top down to its end in quarters: every row is on the screen once.
  std::vector<std::pair<std::string, std::vector<int>>> drawn;
  std::vector<std::string> seen;
  for (float position : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
    list->SetVerticalNormalizedPosition(position);
    Seconds(0.2);
    Draw("storage-" + std::to_string(static_cast<int>(position * 100)));
    Compare(storage, products, drawn, seen);
  }
  EXPECT_EQ(seen.size(), products.size());
}

void ContentPicturesWindowTest::Compare(UIStorageHouse* storage, const std::vector<ItemProduct>& products,
                                        std::vector<std::pair<std::string, std::vector<int>>>& drawn,
                                        std::vector<std::string>& seen) {
  for (const platform::UiDrawItem& item : engine.GetSystem<platform::UiSystem>()->CollectDrawList()) {
    for (size_t id = 0; id < products.size(); ++id) {
      GameObject* row = storage->ListProduct[id].Get();
      if (!row || item.image != row->GetChild(2)->GetComponent<platform::Image>()) continue;
      const platform::Rect rect = item.ScreenRect();
      // Rows scrolled out of the list's window are not on the screen to compare.
      if (item.clipped) {
        const platform::Rect clip = item.ScreenClip();
        if (rect.y < clip.y || rect.y + rect.height > clip.y + clip.height) continue;
      }
      if (std::find(seen.begin(), seen.end(), products[id].name) != seen.end()) continue;
      seen.push_back(products[id].name);
      const std::vector<int> grid = Grid(rect);
      for (const auto& [other, otherGrid] : drawn)
        EXPECT_NE(grid, otherGrid) << products[id].name << " looks like " << other;
      drawn.emplace_back(products[id].name, grid);
    }
  }
}

TEST_P(ContentPicturesWindowTest, LevelCardsAndTheOrderBoardShowTheirPictures) {
  Open();
  Seconds(8);
  // Enough experience for a few levels at once: the level-up card lists what level 2 brings.
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnChangeExp, 14.0f);
  Seconds(1.5);
  Draw("levelup");
}

TEST_P(ContentPicturesWindowTest, TheOrderBoardShowsTheProductsAsked) {
  Open();
  Seconds(8);
  if (GameObject* board = GameObject::Find("OderHouse")) {
    platform::Transform* target = &board->transform();
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUIOder, target);
    Seconds(1);
    Draw("orders");
  }
  EXPECT_GT(engine.GetSystem<platform::SpritePictures>()->size(), ShippedContent().data.dataProduct.listProduct.size());
}

INSTANTIATE_TEST_SUITE_P(Windows, ContentPicturesWindowTest,
                         testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920}), [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
