// The HUD and the buildings in the whole game booted headless: the groups after the first
// load, the level-gated buildings, and the main house taking the player to the decoration house.
#include <string>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Reachability.h"
#include "platform/ui/Text.h"
#include "progression/UIMain.h"
#include "ShippedContent.h"
#include "scenes/GameScenes.h"

namespace {

const GameContent& Content() { return ShippedContent(); }

// Boots the whole game on an in-memory store and a manual wall clock; engine time moves only while
// Seconds ticks it. A test writes its saved progress first and calls Boot afterwards, so the
// scenes are loaded with those values in place.
class HudBootTest : public testing::Test {
 protected:
  HudBootTest() {
    engine.SetStore(store);
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>());
    SetUpGame(engine, Content());
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
  }
  void Boot() {
    engine.scenes.LoadScene(0);
    Seconds(8);
  }
  void Seconds(double seconds) {
    // The 1e-9 absorbs rounding in the summed frame times: sixty steps of 1/60 can end a hair
    // under 1.0, and the loop would then run one frame too many.
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }
  // Asks for activeInHierarchy, so a child under a switched-off parent counts as hidden. A missing
  // HUD or an unknown name gives false as well.
  bool Shown(const std::string& name) {
    platform::GameObject* hud = platform::GameObject::Find("UIMain");
    platform::GameObject* object = hud ? hud->FindChild(name) : nullptr;
    return object && object->activeInHierarchy();
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
};

TEST_F(HudBootTest, NewGameShowsTheTutorialHud) {
  Boot();
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  ASSERT_NE(UIMain::instance, nullptr);
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_TRUE(Shown("FarmButtons/BtnZoom"));
  EXPECT_FALSE(Shown("FarmButtons/BtnDeco"));
  EXPECT_FALSE(Shown("FarmButtons/BtnStorage"));
  EXPECT_EQ(UIMain::instance->txtLevel->text, "1");
  EXPECT_EQ(UIMain::instance->txtExpLevel->text, "0/7");
  EXPECT_EQ(UIMain::instance->txtGold->text, "400");
  platform::GameObject* storage = platform::GameObject::Find("StorageHouse");
  ASSERT_NE(storage, nullptr);
  // The locked house is present but scaled to nothing, so its scale is compared here and not its
  // active state.
  EXPECT_EQ(storage->transform().localScale, platform::Vector3(0));
  EXPECT_NE(platform::GameObject::Find("MainHouse"), nullptr);
  EXPECT_NE(platform::GameObject::Find("OderHouse"), nullptr);
}

TEST_F(HudBootTest, AfterTheTutorialTheMainHouseOpensTheDecorationHouse) {
  // Mission ids run from 0 to 8, so 9 means the tutorial is over.
  PlayerPrefSave::SetIdMissionCurrent(9);
  PlayerPrefSave::SetLevelCurrent(5);
  Boot();
  EXPECT_TRUE(Shown("FarmButtons/BtnDeco"));
  EXPECT_TRUE(Shown("FarmButtons/BtnStorage"));
  EXPECT_EQ(platform::GameObject::Find("StorageHouse")->transform().localScale, platform::Vector3(1));
  ASSERT_NE(GameManager::instance, nullptr);
  platform::Transform* player = GameManager::instance->player.Get();
  ASSERT_NE(player, nullptr);
  platform::GameObject* house = platform::GameObject::Find("MainHouse");
  // Puts the player 6.5 in front of the house, inside its door zone.
  player->SetPosition(house->transform().position() + platform::Vector3(0, 0, -6.5f));
  // Far less than the one-second delay of the visit mission, so this state change is the immediate
  // one.
  Seconds(0.2);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneDecorRoom);
  Seconds(4);
  EXPECT_EQ(engine.scenes.GetActiveScene()->buildIndex, 2);
  // Only the decoration house's groups come back after that load.
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_FALSE(Shown("FarmButtons"));
}

}  // namespace
