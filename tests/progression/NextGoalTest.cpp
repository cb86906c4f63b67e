// After the tutorial: the next-goal card's choice and its arrows, the mini-map, and the HUD's
// order mark that opens the board only when walking into the order house would.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "presentation/MiniMapView.h"
#include "progression/UIMain.h"
#include "progression/UINextGoal.h"
#include "progression/UIOder.h"
#include "scenes/GameScenes.h"

namespace {

// Boots the shipped game without a screen and checks what the HUD offers once the tutorial is
// over. A test writes level and mission number to the save, loads scene 0 and advances simulated
// frames, then compares the next-goal card, arrows, mini-map and order mark with the saved
// progress. Progress travels through PlayerPrefSave, so values written before Boot shape the
// start-up, and later changes need some frames or an event before the HUD is checked.
// OrderMarkTest reuses the same fixture with a table of missions and levels.
class NextGoalTest : public testing::Test {
 protected:
  NextGoalTest() { SetUpShippedGame(engine, store); }
  // The body runs before the members are destroyed, so the engine shuts down while the store still
  // exists.
  ~NextGoalTest() override { engine.Shutdown(); }

  // Level and mission are saved before the scene loads, so the start-up already sees them. A
  // failed ASSERT here leaves only this helper, and the test body goes on.
  void Boot(int mission, int level) {
    PlayerPrefSave::SetLevelCurrent(level);
    PlayerPrefSave::SetIdMissionCurrent(mission);
    engine.scenes.LoadScene(0);
    Seconds(8);
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  }
  void Seconds(double seconds) {
    // The tiny subtraction keeps rounding in the summed frame times from adding a frame:
    // Seconds(0.1) should take six ticks of 1/60, not seven.
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }
  // UIMain must already exist, because the result of Find is used without a null check; call this
  // only after Boot.
  static platform::GameObject* Hud(const std::string& path) {
    return platform::GameObject::Find("UIMain")->FindChild(path);
  }
  // A null object counts as not shown, so false covers a missing object as well as a hidden one.
  static bool Shown(platform::GameObject* object) { return object && object->activeInHierarchy(); }

  // Declared before the engine, so it is constructed first and destroyed last.
  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
};

GoalPlace Plot(const char* name, int level, float price) { return GoalPlace{name, 0, "", price, level, {}}; }

TEST_F(NextGoalTest, AnOrderComesFirstThenTheCheapestPlotOfTheLevelThenTheLowestLevel) {
  Boot(9, 1);
  // At 10 this would be the cheapest plot of level 1, so it would win at once if bought plots were
  // not left out.
  PlayerPrefSave::UnlockItem("Bought");
  const std::vector<GoalPlace> places = {Plot("Bought", 1, 10), Plot("Dear", 1, 300),      Plot("Cheap", 2, 150),
                                         Plot("Later", 3, 50),  Plot("LaterDear", 3, 900), Plot("Last", 5, 5)};
  struct Case {
    bool orderReady;
    int level;
    NextGoalChoice::Kind kind;
    const char* plot;
  };
  // At level 2, Cheap (150) beats Dear (300), while Later (50) is still locked. At level 3, Later
  // wins. At level 0 nothing is open, so the lowest unlock level, 1, decides and leaves Dear; Last
  // costs only 5 but needs level 5.
  const Case cases[] = {
      {true, 1, NextGoalChoice::Kind::Order, nullptr}, {false, 1, NextGoalChoice::Kind::Plot, "Dear"},
      {false, 2, NextGoalChoice::Kind::Plot, "Cheap"}, {false, 3, NextGoalChoice::Kind::Plot, "Later"},
      {false, 0, NextGoalChoice::Kind::Plot, "Dear"},
  };
  for (const Case& c : cases) {
    const NextGoalChoice choice = UINextGoal::Choose(places, c.orderReady, c.level);
    EXPECT_EQ(choice.kind, c.kind) << c.level;
    // For an order there is no plot index to look up, so the name is checked only for plots.
    if (c.plot) {
      EXPECT_EQ(places.at(static_cast<size_t>(choice.plot)).plotName, c.plot) << c.level;
    }
  }
  // What is still to pay counts, not the full price.
  PlayerPrefSave::SavePrice("Dear", 20);
  // With 20 left to pay, Dear now beats Cheap's 150 at level 2, where it lost before with 300.
  EXPECT_EQ(places.at(static_cast<size_t>(UINextGoal::Choose(places, false, 2).plot)).plotName, "Dear");
  // Nothing left to buy and no order: no card.
  EXPECT_EQ(UINextGoal::Choose({places[0]}, false, 9).kind, NextGoalChoice::Kind::None);
}

TEST_F(NextGoalTest, TheCardShowsOnlyAfterTheTutorialAndItsTapPointsTheArrowsAtTheGoal) {
  Boot(8, 3);
  ASSERT_NE(UINextGoal::instance, nullptr);
  EXPECT_FALSE(Shown(UINextGoal::instance->card.Get()));

  PlayerPrefSave::SetIdMissionCurrent(9);
  // No event is posted by the test here; the frames alone must bring the card up after the mission
  // number changes.
  Seconds(1);
  ASSERT_TRUE(Shown(UINextGoal::instance->card.Get()));
  const NextGoalChoice& choice = UINextGoal::instance->Current();
  ASSERT_EQ(choice.kind, NextGoalChoice::Kind::Plot);
  // The plot value is an index into goalPlaces and has a meaning only for the Plot kind, hence the
  // assertion before it.
  const GoalPlace& goal = GameManager::instance->goalPlaces.at(static_cast<size_t>(choice.plot));
  EXPECT_LE(goal.levelUnlock, 3);
  EXPECT_NE(UINextGoal::instance->txtGoal->text.find(std::to_string(static_cast<int>(goal.price))), std::string::npos)
      << UINextGoal::instance->txtGoal->text;

  Hud("FarmButtons/UINextGoal/Card")->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_TRUE(UINextGoal::instance->IsPointing());
  // Far away the card's own arrow turns towards the goal; near it the world arrow hovers over it.
  platform::Transform& farmer = *GameManager::instance->player.Get();
  const platform::Vector3 at = goal.place->position();
  // Thirty units away along x, with the farmer's own height kept.
  farmer.SetPosition({at.x + 30, farmer.position().y, at.z});
  Seconds(0.1);
  EXPECT_EQ(UINextGoal::instance->arrowRectTrans->localScale, platform::Vector3(1));
  EXPECT_FALSE(Shown(GameManager::instance->objArrow.Get()));
  // Five units on both axes is about 7.1 away, so the switch between the arrows lies somewhere
  // between 7.1 and 30.
  farmer.SetPosition({at.x + 5, farmer.position().y, at.z + 5});
  Seconds(0.1);
  EXPECT_EQ(UINextGoal::instance->arrowRectTrans->localScale, platform::Vector3(0));
  ASSERT_TRUE(Shown(GameManager::instance->objArrow.Get()));
  EXPECT_NEAR(GameManager::instance->objArrow->transform().position().x, at.x, 1e-3);

  // An order that can be delivered takes over, and the pointing ends with the goal it was for.
  for (const ItemOderNeed& line : UIOder::instance->oders.at(0).ProductNeed)
    PlayerPrefSave::ChangeTotalProduct(line.idProduct, line.countNeed);
  // The stock was written straight to the save, so the board is told by hand to look at it again.
  UIOder::instance->OnChangeProduct({});
  Seconds(1);
  EXPECT_EQ(UINextGoal::instance->Current().kind, NextGoalChoice::Kind::Order);
  EXPECT_FALSE(UINextGoal::instance->IsPointing());
  EXPECT_FALSE(Shown(GameManager::instance->objArrow.Get()));
}

TEST_F(NextGoalTest, TheMiniMapOpensAfterTheTutorialWithAMarkerForEveryPlotTheOrdersAndTheFarmer) {
  Boot(8, 3);
  EXPECT_FALSE(Shown(Hud("FarmButtons/BtnMiniMap")));
  PlayerPrefSave::SetIdMissionCurrent(9);
  // The button is checked without a frame in between, so the event itself has to bring it up.
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnChangeTutorial);
  ASSERT_TRUE(Shown(Hud("FarmButtons/BtnMiniMap")));
  Hud("FarmButtons/BtnMiniMap")->GetComponent<platform::Button>()->onClick.Invoke();
  Seconds(0.5);
  platform::GameObject* map = platform::GameObject::Find("UIMiniMap");
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->GetComponent<BaseUI>()->IsShown());
  const MiniMapView* view = map->GetComponentInChildren<MiniMapView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->MarkerCount(), static_cast<int>(GameManager::instance->goalPlaces.size()) + 2);
  // North is up and the farm's square fills the map.
  EXPECT_EQ(view->MapPoint({0, 0, 0}), platform::Vector2(0, 0));
  // World x and z become map x and y, and 46 units reach the edge at 400, about 8.7 map units for
  // one world unit. A point at -99 is held at the edge, -400.
  EXPECT_EQ(view->MapPoint({46, 0, 46}), platform::Vector2(400, 400));
  EXPECT_EQ(view->MapPoint({-99, 0, 0}), platform::Vector2(-400, 0));
}

struct MarkCase {
  int mission, level;
  bool opens;
};

class OrderMarkTest : public NextGoalTest, public testing::WithParamInterface<MarkCase> {};

// Before the order mission the first order must wait: delivering it early would drop the
// progress of the delivery step.
TEST_P(OrderMarkTest, TheOrderMarkOpensTheBoardOnlyWhereTheOrderHouseWould) {
  const MarkCase& c = GetParam();
  Boot(c.mission, c.level);
  for (const ItemOderNeed& line : UIOder::instance->oders.at(0).ProductNeed)
    PlayerPrefSave::ChangeTotalProduct(line.idProduct, line.countNeed);
  UIOder::instance->OnChangeProduct({});
  platform::GameObject* mark = Hud("FarmButtons/NotiOder");
  // The first order is fully stocked in each case, so only mission and level can make the
  // difference.
  EXPECT_EQ(mark->activeSelf(), c.opens);
  mark->GetComponent<platform::Button>()->onClick.Invoke();
  Seconds(0.5);
  EXPECT_EQ(UIOder::instance->popup->IsShown(), c.opens);
}

// Mission 5 at level 4 fails on the mission alone and mission 6 at level 2 on the level alone;
// mission 6 at level 3 is the first pair that meets both limits.
INSTANTIATE_TEST_SUITE_P(ByStepAndLevel, OrderMarkTest,
                         testing::Values(MarkCase{2, 2, false}, MarkCase{5, 4, false}, MarkCase{6, 2, false},
                                         MarkCase{6, 3, true}, MarkCase{9, 5, true}));

}  // namespace
