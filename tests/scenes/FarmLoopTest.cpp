// One crop's road played through the screen only: joystick drags toward places and taps on the
// widgets the screen shows. The game boots headless from an empty save past the tutorial.
#include <functional>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/UIAction.h"
#include "farm/UIStorageHouse.h"
#include "platform/Reachability.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "ShippedContent.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace {

const GameContent& Content() { return ShippedContent(); }

class FarmLoopTest : public testing::Test {
 protected:
  FarmLoopTest() : hands(engine) {
    engine.SetStore(store);
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>());
    // A player who has finished the tutorial: the storage house is open to them.
    store->SetInt("CountPlayGame", 3);
    store->SetInt("IdMissionCurrent", 9);
    store->SetInt("LevelCurrent", 5);
    SetUpGame(engine, Content());
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
    Seconds(8);
  }
  ~FarmLoopTest() override { engine.Shutdown(); }

  void Frame() { engine.Tick(1.0 / 60.0); }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
  }
  // Runs frames, doing `step` before each, until `done` holds or the time runs out.
  bool Until(const std::function<bool()>& done, double seconds, const std::function<void()>& step = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      if (step) step();
      Frame();
    }
    return done();
  }
  bool WalkTo(const platform::Vector3& target, float radius) {
    bool arrived = false;
    const bool ok = Until([&] { return arrived; }, 30, [&] {
      arrived = hands.SteerTo(target, radius);
    });
    Frame();  // the lifted finger reaches the joystick
    const platform::Vector3 at = hands.FarmerPosition();
    EXPECT_TRUE(ok) << "stopped at " << at.x << ", " << at.z << " on the way to " << target.x << ", " << target.z;
    return ok;
  }
  bool Tap(platform::GameObject* widget) {
    if (!hands.Press(widget)) return false;
    Frame();
    hands.Release();
    Frame();
    return true;
  }
  platform::GameObject* ActionButton(AllActionPlayer kind) {
    UIAction* panel = platform::GameObject::Find("Canvas")->GetComponentInChildren<UIAction>(true);
    platform::Button* button = panel->listBtnAction[static_cast<size_t>(UIAction::IndexOf(kind))].Get();
    return button && button->gameObject()->activeInHierarchy() ? button->gameObject() : nullptr;
  }
  FieldController* WheatField() {
    for (auto* field : engine.scenes.GetSceneByBuildIndex(1)->GetRootGameObjects()[0]
                           ->GetComponentsInChildren<FieldController>()) {
      if (field->isTut) return field;
    }
    return nullptr;
  }
  static platform::GameObject* FindButton(platform::GameObject* root, const std::string& name) {
    for (platform::Button* button : root->GetComponentsInChildren<platform::Button>()) {
      if (button->gameObject()->name == name) return button->gameObject();
    }
    return nullptr;
  }
  void WalkOverPlots(FieldController* field) {
    for (ItemOnField* plot : field->Plots()) ASSERT_TRUE(WalkTo(plot->transform().position(), 0.25f));
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
  PlayerHands hands;
};

TEST_F(FarmLoopTest, SeedHarvestAndSellThroughTheScreen) {
  FieldController* wheat = WheatField();
  ASSERT_NE(wheat, nullptr);
  ASSERT_EQ(wheat->currentStatus, StatusField::havest);  // a new farm starts with its wheat ripe

  // Harvest the ripe field, then seed it again and harvest the new crop.
  ASSERT_TRUE(WalkTo(wheat->transform().position(), 1.5f));
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Harvest) != nullptr; }, 2));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Harvest)));
  WalkOverPlots(wheat);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 6);
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Seed) != nullptr; }, 2));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Seed)));
  WalkOverPlots(wheat);
  EXPECT_EQ(wheat->currentStatus, StatusField::growing);
  ASSERT_TRUE(Until([&] { return wheat->currentStatus == StatusField::havest; }, 60));
  ASSERT_TRUE(Until([&] { return ActionButton(AllActionPlayer::Harvest) != nullptr; }, 3));
  ASSERT_TRUE(Tap(ActionButton(AllActionPlayer::Harvest)));
  WalkOverPlots(wheat);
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
