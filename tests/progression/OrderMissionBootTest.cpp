// The order board and the mission tracker in the whole game booted headless: the first order on
// the board, the tracker on mission 0 pointing at the wheat field, the farm's mission targets,
// and the tutorial delivery from the order house to the next mission.
#include <string>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "platform/Reachability.h"
#include "presentation/BaseUI.h"
#include "progression/ItemOder.h"
#include "progression/OderHouse.h"
#include "progression/UIMission.h"
#include "progression/UIOder.h"
#include "scenes/GameScenes.h"

namespace {

// Boots the whole game on an in-memory save and checks that the order board, mission tracker and
// farm are wired to each other. A new game is inspected as it stands after eight simulated
// seconds. The delivery test first saves level 3 and mission 6, then stocks the goods, walks the
// player to the door and claims the first order, which should move the saved mission on.
class OrderMissionBootTest : public testing::Test {
 protected:
  OrderMissionBootTest() { SetUpShippedGame(engine, store); }
  void Boot() {
    engine.scenes.LoadScene(0);
    Seconds(8);
  }
  void Seconds(double seconds) {
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
};

TEST_F(OrderMissionBootTest, ANewGameStartsWithTheFirstOrderAndTheFirstMission) {
  Boot();
  UIOder* board = UIOder::instance;
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->oders.size(), 2u);
  EXPECT_FLOAT_EQ(board->oders[0].exp, 63);
  // The board has nine cards even though a new game fills only two of them.
  ASSERT_EQ(board->listItemOder.size(), 9u);

  UIMission* tracker = UIMission::instance;
  ASSERT_NE(tracker, nullptr);
  EXPECT_TRUE(tracker->popup->IsShown());
  GameManager* farm = GameManager::instance;
  ASSERT_NE(farm, nullptr);
  ASSERT_EQ(farm->targetMissionLookat.size(), 9u);
  ASSERT_EQ(farm->targetArrowLookat.size(), 9u);
  // Indexed by mission number: 0 and 1 share the field, 2 and 3 the hen house, 4 and 5 the bakery,
  // and 6 to 8 have one target each. Reordering the missions means reordering this list.
  const char* targets[] = {"WheatField",     "WheatField", "HenHouse",      "HenHouse", "Machine_Bakery",
                           "Machine_Bakery", "OderHouse",  "CustomerSpot1", "MainHouse"};
  for (size_t i = 0; i < 9; ++i) {
    ASSERT_NE(farm->targetMissionLookat[i].Get(), nullptr) << i;
    EXPECT_EQ(farm->targetMissionLookat[i]->gameObject()->name, targets[i]);
    EXPECT_NE(farm->targetArrowLookat[i].Get(), nullptr) << i;
  }
  EXPECT_NE(farm->objArrow.Get(), nullptr);
  EXPECT_EQ(tracker->target.Get(), farm->targetMissionLookat[0].Get());

  platform::GameObject* house = platform::GameObject::Find("OderHouse");
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->GetComponent<OderHouse>()->UIOder, board);
}

TEST_F(OrderMissionBootTest, TheTutorialDeliveryClosesTheBoardAndMovesToTheCustomerMission) {
  // Mission 6 alone is not enough, because the house opens its door only from level 3.
  PlayerPrefSave::SetLevelCurrent(3);
  PlayerPrefSave::SetIdMissionCurrent(6);
  Boot();
  UIOder* board = UIOder::instance;
  ASSERT_NE(board, nullptr);
  ASSERT_NE(UIController::instance, nullptr);
  // Exactly the needs of the first order, so both stocks must end at zero.
  UIController::instance->ChangeProduct(8, 6);
  UIController::instance->ChangeProduct(10, 1);
  platform::GameObject* house = platform::GameObject::Find("OderHouse");
  ASSERT_NE(house, nullptr);
  // The player walks up to the door.
  platform::Transform* player = GameManager::instance->player.Get();
  ASSERT_NE(player, nullptr);
  // The same 4.4 units in front of the house at which the order house test enters the door zone;
  // the player's own height is kept.
  const platform::Vector3 door = house->transform().position() + platform::Vector3(0, 0, -4.4f);
  player->SetPosition({door.x, player->position().y, door.z});
  Seconds(0.5);
  ASSERT_TRUE(board->popup->IsShown());
  board->listItemOder[0]->GetComponent<ItemOder>()->btnClAIM();
  // Checked without a frame in between, so the claim itself must close the board and advance the
  // mission.
  EXPECT_FALSE(board->popup->IsShown());
  EXPECT_EQ(PlayerPrefSave::FirstOder(), 1);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 7);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(8), 0);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(10), 0);
  // Leaves the tracker time to show again for mission 7.
  Seconds(2);
  EXPECT_TRUE(UIMission::instance->popup->IsShown());
}

}  // namespace
