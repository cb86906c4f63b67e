// Customers on the farm the game builds: the spawner, the walk on the farm's mesh and the popup.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/PlayerPrefSave.h"
#include "platform/Reachability.h"
#include "presentation/BaseUI.h"
#include "progression/CustomerController.h"
#include "progression/CustomerManager.h"
#include "progression/UICustomer.h"
#include "scenes/GameScenes.h"

namespace {

// Runs the game's real content and first scene to follow one customer from spawning to being
// refused. The content is loaded once and kept for the whole process, and a failed load is
// reported and replaced by empty content. The fixture writes the saved progress first, then sets
// up the game and loads the scene, so that start-up already reads a player past the tutorial.
const GameContent& Content() {
  static const GameContent content = [] {
    std::string error;
    auto loaded = LoadGameContent(PLUMBROOK_DATA_DIR, &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? std::move(*loaded) : GameContent{};
  }();
  return content;
}

class CustomerFarmTest : public GameFixture {
 protected:
  CustomerFarmTest() {
    // Past the tutorial, at a level customers come to.
    store->SetInt("CountPlayGame", 3);
    store->SetInt("IdMissionCurrent", 9);
    store->SetInt("LevelCurrent", 5);
    SetUpGame(engine, Content());
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
    // Gives the scene time to load and build the farm, since the test reads
    // CustomerManager::instance straight away.
    Seconds(6);
  }
  // Runs before the GameFixture base is destroyed, so the engine shuts down while the fixture's
  // members still exist.
  ~CustomerFarmTest() override { engine.Shutdown(); }

  // Steps 1/60 s at a time and stops as soon as the condition holds: 16 seconds allow up to 960
  // ticks. The condition is asked once more at the end, so it must be harmless to repeat.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine.Tick(1.0 / 60.0);
    return done();
  }
};

TEST_F(CustomerFarmTest, ACustomerWalksToASpotOnTheFarmAndTheFarmerOpensItsPopup) {
  CustomerManager* manager = CustomerManager::instance;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->posSpawn.size(), 3u);
  EXPECT_EQ(manager->ListPosWait.size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return !manager->customerControllers.empty(); }, 16));
  auto* customer = manager->customerControllers[0]->GetComponent<CustomerController>();
  EXPECT_FALSE(customer->WalksWithoutMesh());
  ASSERT_TRUE(RunUntil([&] { return customer->currentStatusCustomer == StatusCustomer::WaitOder; }, 60));
  EXPECT_LE(glm::distance(customer->transform().position(), customer->targetWait->position()), 1.0f);

  UICustomer* popup = platform::GameObject::Find("Canvas")->GetComponentInChildren<UICustomer>(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->popup->IsShown());
  platform::GameObject* farmer = platform::GameObject::FindWithTag("MainPlayer");
  ASSERT_NE(farmer, nullptr);
  // Standing 0.8 units away is enough: the popup must open by itself within a second.
  farmer->transform().SetPosition(customer->transform().position() + platform::Vector3(0.8f, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return popup->popup->IsShown(); }, 1));
  EXPECT_EQ(popup->customer.Get(), customer);
  popup->btnRefuse->onClick.Invoke();
  EXPECT_FALSE(popup->popup->IsShown());
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::GoHome);
}

}  // namespace
