// The tutorial steps in the whole game booted headless: per stored mission number, which rings,
// HUD groups and tracker the player sees, what opening and closing panels does to the farm
// buttons and where the mission arrows point; the doors that open with the steps; the first two
// steps played through the screen; the level-up camera glides; and the end of the tutorial
// unlocking the rest of the HUD.
#include <functional>
#include <string>

#include "GameFixture.h"
#include "HudTestSupport.h"
#include "ShippedContent.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/StorageHouse.h"
#include "farm/UIAction.h"
#include "farm/UIMachine.h"
#include "farm/UIStorageHouse.h"
#include "platform/Reachability.h"
#include "presentation/BaseUI.h"
#include "progression/MainHouse.h"
#include "progression/OderHouse.h"
#include "progression/UILevelUp.h"
#include "progression/UIMain.h"
#include "progression/UIMission.h"
#include "progression/UIOder.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayerHands.h"

namespace {

class TutorialSequenceTest : public testing::Test {
 protected:
  TutorialSequenceTest() { SetUpShippedGame(engine, store); }
  ~TutorialSequenceTest() override { engine.Shutdown(); }

  // Boots into the farm on `mission`, at a level where customers come and every house stands.
  void Boot(int mission) {
    PlayerPrefSave::SetLevelCurrent(4);
    PlayerPrefSave::SetIdMissionCurrent(mission);
    engine.scenes.LoadScene(0);
    Seconds(8);
  }
  void Seconds(double seconds) {
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }
  bool Shown(const std::string& name) {
    platform::GameObject* hud = platform::GameObject::Find("UIMain");
    platform::GameObject* object = hud ? hud->FindChild(name) : nullptr;
    return object && object->activeInHierarchy();
  }
  static bool Active(const platform::Handle<platform::GameObject>& object) {
    return object.Get() && object->activeInHierarchy();
  }
  platform::Transform& Player() { return *GameManager::instance->player.Get(); }
  // Puts the farmer on a house's door ring, where its trigger zone is.
  template <typename House>
  void StepOnRing(const char* name) {
    platform::GameObject* house = platform::GameObject::Find(name);
    ASSERT_NE(house, nullptr) << name;
    platform::GameObject* ring = house->GetComponent<House>()->objCircle.Get();
    ASSERT_NE(ring, nullptr) << name;
    const platform::Vector3 at = ring->transform().position();
    Player().SetPosition({at.x, Player().position().y, at.z});
    Seconds(0.3);
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
};

struct Step {
  int mission;
  const char* target;  // where the mission tracker points (none after the tutorial)
  float arrowHeight;   // of the world arrow over the step's anchor
  bool orderRing, mainRing, storageRing;
  bool tutorialButtons;  // the HUD's deco and storage buttons
  bool panelsHideButtons;  // opening a facility panel hides the HUD's farm buttons
};

const Step kSteps[] = {
    {0, "WheatField", 5, false, false, false, false, false},
    {1, "WheatField", 5, false, false, false, false, false},
    {2, "HenHouse", 7, false, false, false, false, false},
    {3, "HenHouse", 7, false, false, false, false, false},
    {4, "Machine_Bakery", 15, false, false, false, false, false},
    {5, "Machine_Bakery", 15, false, false, false, false, true},
    {6, "OderHouse", 15, true, false, false, false, true},
    {7, "CustomerSpot1", 10, true, false, false, false, true},
    {8, "MainHouse", 15, true, true, false, false, true},
    {9, nullptr, 0, true, true, true, true, true},
};

class TutorialStepTest : public TutorialSequenceTest, public testing::WithParamInterface<Step> {};

TEST_P(TutorialStepTest, ThePlayerSeesTheStepsFarm) {
  const Step& step = GetParam();
  Boot(step.mission);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  EXPECT_EQ(Active(platform::GameObject::Find("OderHouse")->GetComponent<OderHouse>()->objCircle), step.orderRing);
  EXPECT_EQ(Active(platform::GameObject::Find("MainHouse")->GetComponent<MainHouse>()->objCircle), step.mainRing);
  EXPECT_EQ(Active(platform::GameObject::Find("StorageHouse")->GetComponent<StorageHouse>()->objCircle),
            step.storageRing);
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_TRUE(Shown("FarmButtons/BtnZoom"));
  EXPECT_EQ(Shown("FarmButtons/BtnDeco"), step.tutorialButtons);
  EXPECT_EQ(Shown("FarmButtons/BtnStorage"), step.tutorialButtons);

  // A facility panel opening: the farm buttons give way only from the collecting step on.
  UIMain::instance->OnOffUIMachine(false);
  EXPECT_EQ(Shown("FarmButtons"), !step.panelsHideButtons);
  UIMain::instance->OnOffUIMachine(true);
  EXPECT_TRUE(Shown("FarmButtons"));
  // Closing a panel: the storage panel gives the buttons back at once, the machine panel and the
  // order board only after the tutorial.
  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  const bool afterTutorial = step.mission > 8;
  UIMain::instance->OnOffUIMachine(false);
  canvas->GetComponentInChildren<UIStorageHouse>(true)->OnCloseUIStorage();
  EXPECT_TRUE(Shown("FarmButtons"));
  UIMain::instance->OnOffUIMachine(false);
  canvas->GetComponentInChildren<UIMachine>(true)->Close();
  EXPECT_EQ(Shown("FarmButtons"), !step.panelsHideButtons || afterTutorial);
  UIOder::instance->ShowOderOnUI();
  UIOder::instance->popup->HidePopup(true);
  UIOder::instance->OncloseUIOder();
  EXPECT_EQ(Shown("FarmButtons"), !step.panelsHideButtons || afterTutorial);
  UIMain::instance->OnOffUIMachine(true);

  UIMission* tracker = UIMission::instance;
  ASSERT_NE(tracker, nullptr);
  GameManager* farm = GameManager::instance;
  platform::GameObject* worldArrow = farm->objArrow.Get();
  ASSERT_NE(worldArrow, nullptr);
  if (!step.target) {
    EXPECT_FALSE(tracker->popup->IsShown());
    EXPECT_FALSE(worldArrow->activeSelf());
    return;
  }
  EXPECT_TRUE(tracker->popup->IsShown());
  ASSERT_NE(tracker->target.Get(), nullptr);
  EXPECT_EQ(tracker->target->gameObject()->name, step.target);

  // Near the target the screen arrow gives way to the world arrow over the step's anchor.
  const platform::Vector3 goal = tracker->target->position();
  Player().SetPosition({goal.x + 6, Player().position().y, goal.z - 6});
  Seconds(0.2);
  ASSERT_EQ(PlayerPrefSave::IdMissionCurrent(), step.mission);
  platform::Transform* anchor = farm->targetArrowLookat[static_cast<size_t>(step.mission)].Get();
  ASSERT_NE(anchor, nullptr);
  EXPECT_TRUE(worldArrow->activeSelf());
  const platform::Vector3 expected = anchor->position() + platform::Vector3(0, step.arrowHeight, 0);
  EXPECT_NEAR(glm::distance(worldArrow->transform().position(), expected), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialStepTest, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Step>& info) {
                           return "Mission" + std::to_string(info.param.mission);
                         });

// The order house opens from step 6, the storage house only after the tutorial.
struct Door {
  const char* house;
  int mission;
  bool opens;
};

class TutorialDoorTest : public TutorialSequenceTest, public testing::WithParamInterface<Door> {};

TEST_P(TutorialDoorTest, TheDoorOpensItsPanelFromItsStep) {
  const Door& door = GetParam();
  Boot(door.mission);
  BaseUI* panel = nullptr;
  if (std::string(door.house) == "OderHouse") {
    panel = UIOder::instance->popup;
    StepOnRing<OderHouse>(door.house);
  } else {
    panel = platform::GameObject::Find("UIStorageHouse")->GetComponent<UIStorageHouse>()->popup;
    StepOnRing<StorageHouse>(door.house);
  }
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->IsShown(), door.opens);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), door.mission);
}

INSTANTIATE_TEST_SUITE_P(Doors, TutorialDoorTest,
                         testing::Values(Door{"OderHouse", 5, false}, Door{"OderHouse", 6, true},
                                         Door{"StorageHouse", 8, false}, Door{"StorageHouse", 9, true}),
                         [](const testing::TestParamInfo<Door>& info) {
                           return std::string(info.param.house) + std::to_string(info.param.mission);
                         });

TEST_F(TutorialSequenceTest, TheMainHouseOnlyCountsFromTheLastStep) {
  Boot(7);
  StepOnRing<MainHouse>("MainHouse");
  Seconds(1.5);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 7);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);

  PlayerPrefSave::SetIdMissionCurrent(8);
  Player().SetPosition(Player().position() + platform::Vector3(0, 0, -8));
  Seconds(0.3);
  StepOnRing<MainHouse>("MainHouse");
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 9);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  Seconds(1.0);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneDecorRoom);
}

TEST_F(TutorialSequenceTest, TheLastStepUnlocksTheRestOfTheHud) {
  Boot(8);
  ASSERT_FALSE(Shown("FarmButtons/BtnDeco"));
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnUpdateMission, MessageMission{8, 1});
  Seconds(2);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 9);
  EXPECT_TRUE(Shown("FarmButtons/BtnDeco"));
  EXPECT_TRUE(Shown("FarmButtons/BtnStorage"));
  EXPECT_FALSE(UIMission::instance->popup->IsShown());
  EXPECT_FALSE(GameManager::instance->objArrow->activeSelf());
  EXPECT_TRUE(Active(platform::GameObject::Find("StorageHouse")->GetComponent<StorageHouse>()->objCircle));
}

// The level-ups of the tutorial glide the camera over what they open: the order house at level 3
// and the tutorial customer, already waiting on its spot, at level 4.
TEST_F(TutorialSequenceTest, TheTutorialLevelUpsGlideOverWhatTheyOpen) {
  Boot(7);
  FakeCamera camera;
  CameraService* shipped = CameraService::instance;
  CameraService::instance = &camera;
  for (int level : {3, 4}) {
    PlayerPrefSave::SetLevelCurrent(level);
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::ViewCameraFollowName,
                                                    DataManager::instance->LevelRow(level).targetCameraView);
  }
  CameraService::instance = shipped;
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"Tutorial OderHouse", "Tutorial customer0"}));
}

// A new game played through the screen over its first two steps: the ripe tutorial wheat, the
// seeding step, the two-second growth without shortcut buttons, and the harvest step.
class TutorialFirstStepsTest : public TutorialSequenceTest {
 protected:
  TutorialFirstStepsTest() : hands(engine) {
    engine.scenes.LoadScene(0);
    Seconds(8);
  }
  void Frame() { engine.Tick(1.0 / 60.0); }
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
      CloseLevelUp();
      arrived = hands.SteerTo(target, radius);
    });
    Frame();
    return ok;
  }
  // The level-ups of the first harvests open their popup, which holds the controls until closed.
  void CloseLevelUp() {
    UILevelUp* levelUp = platform::GameObject::Find("Canvas")->GetComponentInChildren<UILevelUp>(true);
    if (!levelUp || !levelUp->popup || !levelUp->popup->IsShown()) return;
    levelUp->popup->HidePopup(true);
    // The finger that was on the joystick when the popup came lifts and presses again.
    hands.Release();
    Frame();
  }
  platform::GameObject* ActionButton(AllActionPlayer kind) {
    UIAction* panel = platform::GameObject::Find("Canvas")->GetComponentInChildren<UIAction>(true);
    platform::Button* button = panel->listBtnAction[static_cast<size_t>(UIAction::IndexOf(kind))].Get();
    return button && button->gameObject()->activeInHierarchy() ? button->gameObject() : nullptr;
  }
  bool Tap(AllActionPlayer kind) {
    if (!Until([&] { return ActionButton(kind) != nullptr; }, 3)) return false;
    if (!hands.Press(ActionButton(kind))) return false;
    Frame();
    hands.Release();
    Frame();
    return true;
  }
  FieldController* Wheat() {
    platform::GameObject* field = platform::GameObject::Find("WheatField");
    return field ? field->GetComponent<FieldController>() : nullptr;
  }
  void WalkOverPlots(FieldController* field) {
    for (ItemOnField* plot : field->Plots()) ASSERT_TRUE(WalkTo(plot->transform().position(), 0.25f));
  }

  PlayerHands hands;
};

TEST_F(TutorialFirstStepsTest, SeedingAndHarvestingTheTutorialWheatLeadToTheHens) {
  FieldController* wheat = Wheat();
  ASSERT_NE(wheat, nullptr);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 0);
  EXPECT_EQ(wheat->currentStatus, StatusField::havest);
  for (ItemOnField* plot : wheat->Plots()) EXPECT_TRUE(plot->onTree);

  // Clearing the ripe wheat counts for no step: the first step asks for seeding.
  ASSERT_TRUE(WalkTo(wheat->transform().position(), 1.5f));
  ASSERT_TRUE(Tap(AllActionPlayer::Harvest));
  WalkOverPlots(wheat);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 0);
  ASSERT_TRUE(Tap(AllActionPlayer::Seed));
  WalkOverPlots(wheat);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 1);
  ASSERT_EQ(wheat->currentStatus, StatusField::growing);
  EXPECT_FLOAT_EQ(wheat->timeMax, 2);
  EXPECT_EQ(ActionButton(AllActionPlayer::Water), nullptr);
  EXPECT_EQ(ActionButton(AllActionPlayer::HarvestAds), nullptr);
  Seconds(2.1);
  EXPECT_EQ(wheat->currentStatus, StatusField::havest);

  ASSERT_TRUE(Tap(AllActionPlayer::Harvest));
  WalkOverPlots(wheat);
  EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 2);
  Seconds(2);
  ASSERT_NE(UIMission::instance->target.Get(), nullptr);
  EXPECT_EQ(UIMission::instance->target->gameObject()->name, "HenHouse");
}

}  // namespace
