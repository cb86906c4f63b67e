// The main house: its ring from the house-visit mission on, the door that opens the decoration
// house (one second after completing that mission, at once afterwards) and the camera call.
#include <string>

#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "progression/HudTestSupport.h"
#include "progression/MainHouse.h"
#include "scenes/farm/FarmBuild.h"

namespace {

using hudtest::EventLog;

// Builds a single house from a one-entry layout through the farm's own building code, then moves a
// tagged player in and out of its door zone. The results are read from the game state, the logged
// mission events, the ring's scale and the recording camera.
class MainHouseTest : public hudtest::HudFixture {
 protected:
  MainHouseTest() {
    services->AddComponent<GameStateManager>();
    layout = std::make_unique<LayoutDocument>(
        hudtest::WriteLayout(R"({"entries": [{"kind": "MainHouse", "name": "MainHouse", "position": [0, 10]}]})"));
    context = std::make_unique<FarmBuildContext>(hudtest::Tables(), *layout);
    context->root = platform::GameObject::Create("Farm");
    BuildBuildings(*context);
    house = context->Lookup("MainHouse")->GetComponent<MainHouse>();
    // Starts far outside the door zone, so the first WalkIn is a real entry.
    player = MakePlayer({0, 1, -20});
    Frames(2);
  }
  // The door zone lies in front of the porch, towards the farm.
  void WalkIn() {
    // With the house at z 10 this is 6.5 in front of it. The frames that follow let the zone
    // notice the move.
    player->transform().SetPosition({0, 1, 3.5f});
    Frames(3);
  }
  void WalkOut() {
    player->transform().SetPosition({0, 1, -20});
    Frames(3);
  }

  // Declared before the context built from it, so the context is destroyed first.
  std::unique_ptr<LayoutDocument> layout;
  std::unique_ptr<FarmBuildContext> context;
  MainHouse* house = nullptr;
  platform::GameObject* player = nullptr;
};

TEST_F(MainHouseTest, DoorOpensTheDecorationHouseFromTheVisitMission) {
  struct Case {
    int mission;
    bool ring, posted, changedAtOnce, changedAfterOneSecond;
  };
  // Mission 8 posts progress and changes the state late; mission 9 changes it at once and posts
  // nothing. Before 8 the door does nothing.
  const Case cases[] = {{6, false, false, false, false},
                        {7, false, false, false, false},
                        {8, true, true, false, true},
                        {9, true, false, true, true}};
  EventLog missions;
  Listen(Observer::EventID::OnUpdateMission, missions);
  for (const Case& c : cases) {
    // Row 8 ends in the decoration state. Without this reset row 9 would begin there and pass
    // without the door doing anything.
    GameStateManager::SceneFarm();
    // Emptied in place, because the listener is bound to this object's address.
    missions = {};
    PlayerPrefSave::SetIdMissionCurrent(c.mission);
    Frames(1);
    EXPECT_EQ(house->objCircle->activeSelf(), c.ring) << c.mission;
    WalkIn();
    EXPECT_EQ(missions.count, c.posted ? 1 : 0) << c.mission;
    if (c.posted) {
      EXPECT_EQ(missions.missions[0].id, 8);
      EXPECT_EQ(missions.missions[0].count, 1);
    }
    EXPECT_EQ(GameStateManager::CurrentState() == GameState::SceneDecorRoom, c.changedAtOnce) << c.mission;
    // The walk-in frames plus 0.85 s stay short of the one-second delay, and the next 0.2 s pass
    // it.
    Seconds(0.85);
    EXPECT_EQ(GameStateManager::CurrentState() == GameState::SceneDecorRoom, c.changedAtOnce) << c.mission;
    Seconds(0.2);
    EXPECT_EQ(GameStateManager::CurrentState() == GameState::SceneDecorRoom, c.changedAfterOneSecond) << c.mission;
    // Leaves the zone so that the next row enters it anew.
    WalkOut();
  }
}

TEST_F(MainHouseTest, RingGrowsOnTheWayInAndShrinksOnTheWayOut) {
  // The ring is shown from mission 8 on, and the house needs a frame to react to the saved id.
  PlayerPrefSave::SetIdMissionCurrent(9);
  Frames(1);
  const float start = house->originScale.x;
  WalkIn();
  Seconds(0.3);
  // Measured against the stored original scale, so the check holds for any ring size. The 0.3 s
  // lets the growth finish.
  EXPECT_FLOAT_EQ(house->objCircle->transform().localScale.x, start * 1.2f);
  WalkOut();
  Seconds(0.3);
  EXPECT_FLOAT_EQ(house->objCircle->transform().localScale.x, start);
}

TEST_F(MainHouseTest, CameraVisitsTheHouseWhenItsNameIsCalled) {
  const std::string other = "OderHouse", own = "MainHouse";
  // The event reaches its listeners with a name, and the house must ignore a name that is not its
  // own.
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::ViewCameraFollowName, other);
  EXPECT_TRUE(camera.calls.empty());
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::ViewCameraFollowName, own);
  EXPECT_EQ(camera.calls, std::vector<std::string>{"Tutorial MainHouse"});
  EXPECT_FALSE(context->obstacles.empty());
}

}  // namespace
