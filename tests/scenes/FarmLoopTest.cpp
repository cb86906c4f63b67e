// One crop's road played through the screen only: joystick drags toward places and taps on the
// widgets the screen shows. The game boots headless from an empty save past the tutorial.
#include <functional>

#include "GameFixture.h"
#include "PlayedGameFixture.h"
#include "ShippedContent.h"
#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/UIAction.h"
#include "farm/UIStorageHouse.h"
#include "platform/Reachability.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace {

const GameContent& Content() { return ShippedContent(); }

class FarmLoopTest : public PlayedGameFixture {
 protected:
  FarmLoopTest() { Boot(Content()); }

  static platform::GameObject* FindButton(platform::GameObject* root, const std::string& name) {
    for (platform::Button* button : root->GetComponentsInChildren<platform::Button>()) {
      if (button->gameObject()->name == name) return button->gameObject();
    }
    return nullptr;
  }
};

TEST_F(FarmLoopTest, SeedHarvestAndSellThroughTheScreen) {
  FieldController* wheat = WheatField();
  ASSERT_NE(wheat, nullptr);
  ASSERT_EQ(wheat->currentStatus, StatusField::havest);  // a new farm starts with its wheat ripe

  // Harvest the ripe field, then seed it again and harvest the new crop.
  ASSERT_TRUE(WalkTo(wheat->transform().position(), 1.5f));
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Harvest) != nullptr; }, 2));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Harvest)));
  ASSERT_TRUE(WalkOverPlots(wheat));
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 6);
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Seed) != nullptr; }, 2));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Seed)));
  ASSERT_TRUE(WalkOverPlots(wheat));
  EXPECT_EQ(wheat->currentStatus, StatusField::growing);
  ASSERT_TRUE(Until([&] { return wheat->currentStatus == StatusField::havest; }, 60));
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Harvest) != nullptr; }, 3));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Harvest)));
  ASSERT_TRUE(WalkOverPlots(wheat));
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 12);

  // Sell all the wheat from the storage house.
  const double goldBefore = PlayerPrefSave::Gold();
  platform::GameObject* storage = platform::GameObject::Find("StorageHouse");
  ASSERT_NE(storage, nullptr);
  // Along the path east of the trees (standing on a locked plot would buy it), then to the
  // glowing ring in front of its door.
  ASSERT_TRUE(WalkTo({-5, 0, 2}, 1));
  ASSERT_TRUE(WalkTo({-5, 0, 19}, 1));
  UIStorageHouse* panel = platform::GameObject::Find("Canvas")->GetComponentInChildren<UIStorageHouse>(true);
  const platform::Vector3 door = storage->FindChild("Circle")->transform().position();
  // Stepping into the ring opens the panel, which takes the controls.
  ASSERT_TRUE(Until([&] { return panel->popup && panel->popup->IsShown(); }, 10, [&] { hands.SteerTo(door, 0.3f); }));
  hands.Release();
  Seconds(0.7);  // the panel pops in
  platform::GameObject* row = panel->ListProduct[0].Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Tap(row->FindChild("BtnSell")));
  ASSERT_TRUE(Until([&] { return panel->popupSell && panel->popupSell->IsShown(); }, 2));
  Seconds(0.7);
  platform::GameObject* popup = panel->popupSell->gameObject();
  ASSERT_TRUE(Tap(FindButton(popup, "BtnMax")));
  ASSERT_TRUE(Tap(FindButton(popup, "BtnSell")));
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 0);
  // Twelve wheat at half of its price of 2.
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), goldBefore + 12);
}

}  // namespace
