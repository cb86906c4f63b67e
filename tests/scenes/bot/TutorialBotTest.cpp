// The tutorial bot plays the shipped game headless with a fixed seed, through joystick drags and
// taps only: from a new game to the decoration house, and again over a save that is restarted
// at awkward moments on the way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalController.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/MachineController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "scenes/bot/TutorialBot.h"
#include "scenes/layout/Layout.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

class TutorialBotTest : public testing::Test {
 protected:
  TutorialBotTest() { platform::Random::InitState(20261223); }
  ~TutorialBotTest() override { Quit(); }

  // Starts the game over the save, as a new launch of the program does.
  void Launch() {
    Quit();
    engine = std::make_unique<platform::Engine>();
    engine->SetStore(store);
    engine->SetWallClock(clock);
    SetUpGame(*engine, ShippedContent());
    engine->GetSystem<platform::Reachability>()->SetOverride(true);
    engine->scenes.LoadScene(0);
    bot = std::make_unique<TutorialBot>(*engine, [this](const std::string& line) { said.push_back(line); });
  }
  void Quit() {
    bot.reset();
    if (engine) engine->Shutdown();
    engine.reset();
  }
  // Lets the bot play until it is done or `stop` holds; false when it ran out of time or made no
  // progress.
  bool Play(const std::function<bool()>& stop = {}) {
    while (engine->time.time < kGameSecondsLimit) {
      bot->Act();
      RecordSteps();
      if (bot->Done() || (stop && stop())) return true;
      if (bot->SecondsWithoutProgress() > 300) {
        ADD_FAILURE() << "no progress while trying to " << bot->Doing();
        return false;
      }
      engine->Tick(kStep);
      clock->AdvanceSeconds(kStep);
    }
    ADD_FAILURE() << "still at step " << PlayerPrefSave::IdMissionCurrent() << " after " << kGameSecondsLimit
                  << " s, trying to " << bot->Doing();
    return false;
  }
  // The level at which each step was completed, as the steps complete.
  void RecordSteps() {
    while (static_cast<int>(levelAtStep.size()) < PlayerPrefSave::IdMissionCurrent())
      levelAtStep.push_back(PlayerPrefSave::LevelCurrent());
  }
  // Where the tracker sends the player for a step: the wheat field, the hen house, the bakery.
  template <typename T>
  static T* StepPlace(int mission) {
    GameManager* farm = GameManager::instance;
    if (!farm || static_cast<size_t>(mission) >= farm->targetMissionLookat.size()) return nullptr;
    platform::Transform* place = farm->targetMissionLookat[static_cast<size_t>(mission)].Get();
    return place ? place->gameObject()->GetComponent<T>() : nullptr;
  }
  void ExpectTutorialDone() {
    EXPECT_TRUE(bot->Done());
    EXPECT_EQ(PlayerPrefSave::IdMissionCurrent(), 9);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneDecorRoom);
    ASSERT_EQ(levelAtStep.size(), 9u);
    // The order house shows from level 3 and customers come from level 4: the content brings
    // the player there by the steps that need them.
    EXPECT_GE(levelAtStep[5], 3) << "level when step 6 came up";
    EXPECT_GE(levelAtStep[6], 4) << "level when step 7 came up";
  }

  static constexpr double kGameSecondsLimit = 900;
  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(
      platform::WallClock::FromLocal(platform::LocalDateTime{2026, 12, 23, 9, 0, 0}));
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<TutorialBot> bot;
  std::vector<std::string> said;
  std::vector<int> levelAtStep;
};

TEST_F(TutorialBotTest, PlaysANewGameToTheDecorationHouse) {
  Launch();
  ASSERT_TRUE(Play());
  ExpectTutorialDone();
  // Well within the six to ten minutes a new player takes.
  EXPECT_LT(engine->time.time, 600);

  // Each step is told as it completes, in order, with the game time.
  std::vector<std::string> steps;
  for (const std::string& line : said) {
    if (line.rfind("bot: mission ", 0) == 0) steps.push_back(line.substr(0, line.find(" of game time")));
  }
  ASSERT_EQ(steps.size(), 9u);
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].rfind("bot: mission " + std::to_string(i) + " done at ", 0), 0u) << steps[i];
  }
  EXPECT_EQ(said.back().rfind("bot: in the decoration house at ", 0), 0u) << said.back();

  // Only the two plots the tutorial asks for were bought, and no gold went into any other.
  for (const LayoutEntry& entry : ShippedContent().layout->AllEntries()) {
    if (!entry.Has("unlock")) continue;
    const std::string name = entry.name();
    const bool wanted = name == "HenHouse" || name == "Machine_Bakery";
    EXPECT_EQ(PlayerPrefSave::CheckUnlockItem(name), wanted) << name;
    const float price = static_cast<float>(entry.Child("unlock").Number("price", 0, 1e12));
    if (!wanted) {
      EXPECT_FLOAT_EQ(PlayerPrefSave::GetPrice(name, price), price) << name << " was partly paid";
    }
  }
}

// The program killed and started again: wherever the save stands, the bot carries on from it.
TEST_F(TutorialBotTest, CarriesOnFromTheSaveAfterEveryRestart) {
  struct Restart {
    const char* when;
    std::function<bool()> reached;
  };
  const Restart restarts[] = {
      {"halfway through the seeding",
       [&] { return PlayerPrefSave::IdMissionCurrent() == 0 && PlayerPrefSave::GetCountMission(0) == 3; }},
      {"with the bread in the oven",
       [] {
         MachineController* bakery = StepPlace<MachineController>(4);
         return PlayerPrefSave::IdMissionCurrent() == 5 && bakery && !bakery->listProduce.empty() &&
                bakery->listProduce.front().status == StatusMachine::inProduce;
       }},
      {"with the hens laying for the order",
       [] {
         AnimalController* hens = StepPlace<AnimalController>(2);
         return PlayerPrefSave::IdMissionCurrent() == 6 && hens && hens->status == StatusAnimal::grow;
       }},
      {"waiting for the customer", [] { return PlayerPrefSave::IdMissionCurrent() == 7; }},
  };
  Launch();
  for (const Restart& restart : restarts) {
    ASSERT_TRUE(Play(restart.reached)) << restart.when;
    ASSERT_FALSE(bot->Done()) << "done before the restart " << restart.when;
    // Ten seconds pass before the player is back.
    clock->AdvanceSeconds(10);
    Launch();
  }
  ASSERT_TRUE(Play());
  ExpectTutorialDone();
}

}  // namespace
