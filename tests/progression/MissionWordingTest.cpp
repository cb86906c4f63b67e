// The tracker's words in the whole game booted headless: for every tutorial step, what it says
// while the step's field is still ripe, its pen hungry or its facility a locked plot, and after;
// in both languages, the player's choice of language kept across a restart.
#include <string>

#include "GameFixture.h"
#include "ShippedContent.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalController.h"
#include "farm/FieldController.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "presentation/UISetting.h"
#include "progression/UIMission.h"
#include "scenes/GameScenes.h"

namespace {

class MissionWordingTest : public testing::Test {
 protected:
  MissionWordingTest() { Start(); }
  ~MissionWordingTest() override { engine->Shutdown(); }

  void Start() {
    if (engine) engine->Shutdown();
    engine = std::make_unique<platform::Engine>();
    engine->SetStore(store);
    engine->SetWallClock(std::make_shared<platform::ManualWallClock>());
    SetUpGame(*engine, ShippedContent());
    engine->GetSystem<platform::Reachability>()->SetOverride(true);
  }
  void Boot(int mission, int level) {
    PlayerPrefSave::SetLevelCurrent(level);
    PlayerPrefSave::SetIdMissionCurrent(mission);
    engine->scenes.LoadScene(0);
    Seconds(8);
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm);
  }
  void Seconds(double seconds) {
    const double end = engine->time.unscaledTime + seconds - 1e-9;
    while (engine->time.unscaledTime < end) engine->Tick(1.0 / 60.0);
  }
  static std::string Said() { return UIMission::instance ? UIMission::instance->txtDes->text : "(no tracker)"; }
  static FieldController* WheatField() {
    return platform::GameObject::Find("WheatField")->GetComponent<FieldController>();
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  std::unique_ptr<platform::Engine> engine;
};

struct Wording {
  int mission;
  const char* first;  // while the field is ripe, the pen hungry or the plot locked (at level 2)
  const char* then;   // once the field is cleared or the plot bought
};

const Wording kWordings[] = {
    {0, "Harvest the wheat, then seed the field", "Seed the wheat field"},
    {1, "Harvest the wheat", "Harvest the wheat"},
    {2, "Buy the hen house (100 gold), feed the hens", "Feed the hens"},
    {3, "Feed the hens, then collect the eggs", "Collect the eggs"},
    {4, "Buy the bakery (200 gold), bake bread", "Bake bread in the bakery"},
    {5, "Collect the bread", "Collect the bread"},
    {6, "Deliver an order", "Deliver an order"},
    {7, "Serve a customer", "Serve a customer"},
    {8, "Visit your house", "Visit your house"},
};

class MissionWordingStepTest : public MissionWordingTest, public testing::WithParamInterface<Wording> {};

TEST_P(MissionWordingStepTest, TheTrackerSaysWhatMustBeDoneFirst) {
  const Wording& wording = GetParam();
  Boot(wording.mission, 2);
  EXPECT_EQ(Said(), wording.first);
  // The field is cleared, the hens fed or the plots bought while the step is current.
  WheatField()->currentStatus = StatusField::free;
  // The hen house may still be asleep as a locked plot: reached through its mission target.
  GameManager::instance->targetMissionLookat.at(3)->gameObject()->GetComponent<AnimalController>()->status =
      StatusAnimal::grow;
  PlayerPrefSave::UnlockItem("HenHouse");
  PlayerPrefSave::UnlockItem("Machine_Bakery");
  UIMission::instance->SetInfoMission(wording.mission);
  Seconds(0.1);
  EXPECT_EQ(Said(), wording.then);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, MissionWordingStepTest, testing::ValuesIn(kWordings));

TEST_F(MissionWordingTest, TheFieldTurningFreeChangesTheWordsWithoutAnyOtherEvent) {
  Boot(0, 1);
  EXPECT_EQ(Said(), "Harvest the wheat, then seed the field");
  WheatField()->currentStatus = StatusField::free;
  Seconds(0.05);
  EXPECT_EQ(Said(), "Seed the wheat field");
}

TEST_F(MissionWordingTest, ALockedPlotAboveThePlayersLevelAsksForTheLevelFirstAndThePaidPartCounts) {
  Boot(4, 1);
  EXPECT_EQ(Said(), "Reach level 2 to buy the bakery");
  // A part payment made on an earlier visit leaves less to pay.
  PlayerPrefSave::SavePrice("Machine_Bakery", 120);
  PlayerPrefSave::SetLevelCurrent(2);
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnChangeGold);
  EXPECT_EQ(Said(), "Buy the bakery (120 gold), bake bread");
}

TEST_F(MissionWordingTest, VietnameseChosenInTheSettingsIsKeptAcrossARestart) {
  Boot(2, 1);
  EXPECT_EQ(Said(), "Buy the hen house (100 gold), feed the hens");
  platform::GameObject::Find("Canvas")->GetComponentInChildren<UISetting>(true)->ChangeLanguage();
  EXPECT_EQ(Said(), "Mua chuồng gà (100 vàng), cho gà ăn");

  Start();
  Boot(2, 1);
  EXPECT_EQ(PlayerPrefSave::IdLanguage(), 1);
  EXPECT_EQ(Said(), "Mua chuồng gà (100 vàng), cho gà ăn");
  platform::GameObject::Find("Canvas")->GetComponentInChildren<UISetting>(true)->ChangeLanguage();
  Start();
  Boot(2, 1);
  EXPECT_EQ(PlayerPrefSave::IdLanguage(), 0);
  EXPECT_EQ(Said(), "Buy the hen house (100 gold), feed the hens");
}

}  // namespace
