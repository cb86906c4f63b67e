// The whole-game bot plays the shipped game headless with a fixed seed, through joystick drags
// and taps only: small farms set up in the save for single choices, and half an hour of play
// from the end of the tutorial with its report.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalController.h"
#include "farm/FieldController.h"
#include "farm/MachineController.h"
#include "farm/TreeController.h"
#include "farm/UIStorageHouse.h"
#include "farm/UnlockItem.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/Time.h"
#include "platform/services/ServiceHub.h"
#include "presentation/BaseUI.h"
#include "rewards/RoundBoosterManager.h"
#include "scenes/bot/PlayBot.h"
#include "scenes/bot/PlayReport.h"
#include "scenes/layout/Layout.h"
#include "support/TempFolder.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kTutorialSteps = 9;
constexpr int kFirstOrderLevel = 3;  // the order house shows from this level
// What the balance runs (make balance) show half an hour after the tutorial, a little under the
// slowest seed.
constexpr int kLevelAfterHalfAnHour = 7;

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

float ShippedPrice(const std::string& name) {
  for (const LayoutEntry& entry : ShippedContent().layout->AllEntries()) {
    if (entry.name() == name && entry.Has("unlock"))
      return static_cast<float>(entry.Child("unlock").Number("price", 0, 1e12));
  }
  ADD_FAILURE() << "no locked plot named " << name;
  return 0;
}

class PlayBotTest : public testing::Test {
 protected:
  PlayBotTest() { platform::Random::InitState(20261225); }
  ~PlayBotTest() override { Quit(); }

  // Starts the game over the save; `setUp` writes the save first, as an earlier session would.
  void Launch(const std::function<void()>& setUp = {}) {
    Quit();
    engine = std::make_unique<platform::Engine>();
    engine->SetStore(store);
    engine->SetWallClock(clock);
    if (setUp) setUp();
    SetUpGame(*engine, ShippedContent());
    engine->GetSystem<platform::Reachability>()->SetOverride(true);
    engine->scenes.LoadScene(0);
    bot = std::make_unique<PlayBot>(
        *engine, [this](const std::string& line) { said.push_back(line); }, report.get(),
        ShippedContent().layout.get());
  }
  void Quit() {
    bot.reset();
    if (engine) engine->Shutdown();
    engine.reset();
  }
  // Plays until game time `until` or until `stop` holds; false, with a failure, when the bot
  // made no progress for ten minutes of game time.
  bool Play(double until, const std::function<bool()>& stop = {}) {
    while (engine->time.time < until) {
      bot->Act();
      if (stop && stop()) return true;
      if (bot->SecondsWithoutProgress() > 600) {
        ADD_FAILURE() << "no progress at " << engine->time.time << " s while trying to " << bot->Doing();
        return false;
      }
      engine->Tick(kStep);
      clock->AdvanceSeconds(kStep);
    }
    return true;
  }
  // A save past the tutorial at the level, with the gold and nothing bought.
  static void AfterTutorial(int level, double gold) {
    PlayerPrefSave::SetIdMissionCurrent(kTutorialSteps);
    PlayerPrefSave::SetLevelCurrent(level);
    PlayerPrefSave::SetGold(gold);
  }

  // The report goes into the folder, which the test owns.
  void OpenReport(const testsupport::TempFolder& folder) {
    report = std::make_unique<PlayReport>();
    std::string problem;
    ASSERT_TRUE(report->Open(folder.path, &problem)) << problem;
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(
      platform::WallClock::FromLocal(platform::LocalDateTime{2026, 12, 25, 9, 0, 0}));
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<PlayReport> report;
  std::unique_ptr<PlayBot> bot;
  std::vector<std::string> said;
};

// With gold for one plot only, the cheapest plot shown at the level is bought whole, and no gold
// goes into any other (standing on a plot pays for it, so the walk keeps off the rest).
TEST_F(PlayBotTest, BuysTheCheapestPlotItCanAffordAndCrossesNoOther) {
  Launch([] { AfterTutorial(5, 120); });
  ASSERT_TRUE(Play(90, [] { return PlayerPrefSave::CheckUnlockItem("HenHouse"); }));
  EXPECT_TRUE(PlayerPrefSave::CheckUnlockItem("HenHouse"));
  for (const char* other : {"Machine_Bakery", "CornField", "AppleTree", "CarrotField", "Machine_Popcorn"}) {
    EXPECT_FALSE(PlayerPrefSave::CheckUnlockItem(other)) << other;
    EXPECT_FLOAT_EQ(PlayerPrefSave::GetPrice(other, ShippedPrice(other)), ShippedPrice(other)) << other;
  }
  EXPECT_EQ(bot->PlotsBought(), 1);
  bool told = false;
  for (const std::string& line : said) told = told || line.rfind("bot: bought HenHouse for 100 gold at ", 0) == 0;
  EXPECT_TRUE(told);
}

// A plot shown one level early waits for its level, whatever the gold.
TEST_F(PlayBotTest, LeavesAPlotOfAHigherLevelAlone) {
  Launch([] { AfterTutorial(1, 5000); });
  // Until the first harvests bring level 2.
  ASSERT_TRUE(Play(120, [] { return PlayerPrefSave::LevelCurrent() > 1; }));
  EXPECT_TRUE(PlayerPrefSave::CheckUnlockItem("HenHouse"));    // level 1
  EXPECT_FALSE(PlayerPrefSave::CheckUnlockItem("CornField"));  // level 2, shown
  EXPECT_FLOAT_EQ(PlayerPrefSave::GetPrice("CornField", ShippedPrice("CornField")), ShippedPrice("CornField"));
}

// With wheat in the storage and the bakery bought, the bot bakes; the wheat field it started
// with is seeded and harvested again and again meanwhile.
TEST_F(PlayBotTest, KeepsTheBakeryAndTheWheatBusy) {
  Launch([] {
    AfterTutorial(2, 0);
    PlayerPrefSave::UnlockItem("Machine_Bakery");
    PlayerPrefSave::ChangeTotalProduct(0, 3);
  });
  const int breadBefore = PlayerPrefSave::GetTotalProduct(10);
  ASSERT_TRUE(Play(150));
  EXPECT_GT(PlayerPrefSave::GetTotalProduct(10), breadBefore) << "no bread baked";
  EXPECT_GT(PlayerPrefSave::ExpCurrent() + PlayerPrefSave::LevelCurrent() * 1000, 2 * 1000) << "no experience";
}

// The machine panel lists its rows in the order their products unlock: the bakery's cake (its third
// line, level 6) stands in the second row, above the cookie (level 8). The bot bakes the cake
// from that row and collects it from the same row.
TEST_F(PlayBotTest, BakesAndCollectsALineShownOutOfItsOrder) {
  constexpr int kCake = 14;
  Launch([] {
    AfterTutorial(6, 0);
    PlayerPrefSave::UnlockItem("Machine_Bakery");
    PlayerPrefSave::ChangeTotalProduct(0, 40);  // wheat
    PlayerPrefSave::ChangeTotalProduct(8, 40);  // eggs
  });
  ASSERT_TRUE(Play(600, [] { return PlayerPrefSave::GetTotalProduct(kCake) > 0; }));
  EXPECT_GT(PlayerPrefSave::GetTotalProduct(kCake), 0) << "no cake collected while trying to " << bot->Doing();
}

// Half of a product's stock is sold from the storage while that half is clear surplus; what the
// owned bakery's recipes need is kept. Afterwards the sale card and the storage are closed.
TEST_F(PlayBotTest, SellsClearSurplusAndKeepsWhatRecipesNeed) {
  constexpr int kApple = 6, kWheat = 0;
  const testsupport::TempFolder folder("plumbrook-sale-report-");
  ASSERT_NO_FATAL_FAILURE(OpenReport(folder));
  Launch([] {
    AfterTutorial(6, 0);
    PlayerPrefSave::UnlockItem("Machine_Bakery");
    PlayerPrefSave::ChangeTotalProduct(kApple, 200);
    PlayerPrefSave::ChangeTotalProduct(kWheat, 30);  // the bakery's three recipes, three times over, need more
  });
  ASSERT_TRUE(Play(300, [] { return PlayerPrefSave::GetTotalProduct(kApple) < 200; }));
  ASSERT_EQ(PlayerPrefSave::GetTotalProduct(kApple), 100) << "while trying to " << bot->Doing();
  ASSERT_TRUE(Play(engine->time.time + 30));
  report->Flush();
  platform::GameObject* storage = platform::GameObject::Find("Canvas")->FindChild("UIStorageHouse");
  ASSERT_NE(storage, nullptr);
  EXPECT_FALSE(storage->GetComponent<BaseUI>()->IsShown()) << "the storage is left open";
  EXPECT_FALSE(storage->GetComponent<UIStorageHouse>()->popupSell->IsShown()) << "the sale card is left open";
  // Halves while the half is surplus: 100, 50, then 25 of the 200 apples; 10 and more are kept.
  EXPECT_GE(PlayerPrefSave::GetTotalProduct(kApple), 10);
  EXPECT_GE(bot->GoldFromSales(), 400);  // the first 100 apples at half their price of 8
  int appleSales = 0, wheatSales = 0;
  double spentOnPlots = 0;
  for (const std::string& line : ReadLines(std::filesystem::path(folder.path) / "events.csv")) {
    appleSales += line.find(",sale,Apple,") != std::string::npos;
    wheatSales += line.find(",sale,Wheat,") != std::string::npos;
    if (line.find(",purchase,") != std::string::npos) spentOnPlots += std::stod(line.substr(line.rfind(',') + 1));
  }
  // The sales' gold reached the wallet (the bot may have bought a plot with it since).
  EXPECT_GE(PlayerPrefSave::Gold() + spentOnPlots, bot->GoldFromSales());
  EXPECT_EQ(appleSales, bot->Sales());
  EXPECT_EQ(wheatSales, 0) << "wheat the recipes need was sold";
}

// The booster offer that slides in on the farm is taken by video: the booster runs. Videos for
// rewards are a few minutes apart, as a player would take them.
TEST_F(PlayBotTest, TakesTheOfferedBoosterByVideo) {
  using General::RoundBooster::RoundBoosterManager;
  Launch([] { AfterTutorial(5, 0); });
  // While the video is on the screen the player only watches: no finger goes down.
  platform::ServiceHub* services = engine->GetSystem<platform::ServiceHub>();
  int adFrames = 0, pressesDuringAds = 0;
  ASSERT_TRUE(Play(240, [&] {
    if (services->CurrentAd()) {
      ++adFrames;
      pressesDuringAds += engine->input.PointerDown();
    }
    return bot->BoostersTaken() > 0;
  }));
  ASSERT_EQ(bot->BoostersTaken(), 1) << "while trying to " << bot->Doing();
  EXPECT_GT(adFrames, 60);
  EXPECT_EQ(pressesDuringAds, 0);
  ASSERT_NE(RoundBoosterManager::Instance, nullptr);
  EXPECT_EQ(RoundBoosterManager::Instance->state, RoundBoosterManager::State::Activated);
  bool running = false;
  for (int i = 0; i < 3; ++i) {
    const auto* booster = RoundBoosterManager::Instance->GetBoosterByIndex(i);
    running = running || (booster && booster->IsActivated());
  }
  EXPECT_TRUE(running);
  // Then no video for a reward or a booster for three minutes: the popups offering them are closed.
  const int videos = bot->RewardsWatched();
  ASSERT_TRUE(Play(engine->time.time + 170));
  EXPECT_EQ(bot->RewardsWatched(), videos);
  EXPECT_EQ(bot->BoostersTaken(), 1);
}

// In the decoration house the gems buy what they pay for, videos unlock the items unlocked by
// videos, and a room shows the finest decoration owned; then the bot goes back to the farm.
TEST_F(PlayBotTest, BuysAndChoosesDecorationsInTheHouse) {
  constexpr int kLivingRoom = 0, kKitchen = 1;
  Launch([] {
    AfterTutorial(5, 0);
    PlayerPrefSave::SetIdMissionCurrent(kTutorialSteps - 1);  // the last step: into the house
    PlayerPrefSave::SetGem(100);
    PlayerPrefSave::UnlockDeco(kLivingRoom, 0);
    PlayerPrefSave::UnlockDeco(kLivingRoom, 2);  // owned, finer than the one in use
    PlayerPrefSave::SetDecoCurrent(kLivingRoom, 0);
  });
  ASSERT_TRUE(Play(400, [] { return GameStateManager::CurrentState() == GameState::SceneDecorRoom; }));
  ASSERT_TRUE(Play(engine->time.time + 300, [] { return GameStateManager::CurrentState() == GameState::SceneFarm; }));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm) << "still in the house, trying to " << bot->Doing();
  // The living room's two-video item, the kitchen's 15-gem one and more.
  EXPECT_GE(bot->DecorationsBought(), 2);
  EXPECT_TRUE(PlayerPrefSave::CheckOwnDeco(kLivingRoom, 1));
  EXPECT_TRUE(PlayerPrefSave::CheckOwnDeco(kKitchen, 0));
  EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(kLivingRoom), 2) << "the finest owned is not chosen";
  EXPECT_LE(PlayerPrefSave::Gem(), 100 - 15);
  EXPECT_GE(PlayerPrefSave::Gem(), 0);
}

// Half an hour from the end of the tutorial (the bot plays the tutorial first, then leaves the
// decoration house): the level the balance runs show is reached without a stall, orders are
// delivered, customers served, plots bought, and the report has a row for every game minute.
TEST_F(PlayBotTest, PlaysHalfAnHourAfterTheTutorialAndReportsIt) {
  // A folder of this run alone: other checkouts may run the same test at the same time.
  const testsupport::TempFolder folder("plumbrook-play-report-");
  ASSERT_NO_FATAL_FAILURE(OpenReport(folder));
  Launch();
  ASSERT_TRUE(Play(1200, [] { return PlayerPrefSave::IdMissionCurrent() >= kTutorialSteps; }));
  ASSERT_EQ(PlayerPrefSave::IdMissionCurrent(), kTutorialSteps) << "the tutorial is not done in 20 minutes";
  const double tutorialEnd = engine->time.time;
  const int levelAtEnd = PlayerPrefSave::LevelCurrent();
  ASSERT_TRUE(Play(tutorialEnd + 30 * 60));
  bot->FinishReport();

  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneFarm) << "still in the decoration house";
  EXPECT_GE(PlayerPrefSave::LevelCurrent(), kLevelAfterHalfAnHour) << "from level " << levelAtEnd;
  EXPECT_GE(bot->OrdersDelivered(), 5);
  EXPECT_GE(bot->CustomersServed(), 3);
  EXPECT_GE(bot->PlotsBought(), 4);

  const std::vector<std::string> timeline = ReadLines(std::filesystem::path(folder.path) / "timeline.csv");
  const std::vector<std::string> events = ReadLines(std::filesystem::path(folder.path) / "events.csv");
  ASSERT_FALSE(timeline.empty());
  EXPECT_EQ(timeline.front(), "minute,level,exp,gold,gems,stock,facilities,orders,customers,idle_share");
  // Minutes 0 to the last one begun, each once and in order.
  const int minutes = static_cast<int>((engine->time.time + 1e-6) / 60);
  ASSERT_EQ(timeline.size(), 1 + static_cast<size_t>(minutes) + 1);
  for (int minute = 0; minute <= minutes; ++minute) {
    EXPECT_EQ(timeline[static_cast<size_t>(minute) + 1].rfind(std::to_string(minute) + ",", 0), 0u) << minute;
  }

  // One row per level-up, per plot bought and per plot that a level-up opened for buying (at the
  // level-up's moment, with its price).
  const int level = PlayerPrefSave::LevelCurrent();
  std::map<int, std::string> levelAt;  // level: seconds of its row
  std::multiset<std::string> unlocked;
  std::vector<std::vector<std::string>> unlockRows;
  int purchases = 0;
  for (size_t i = 1; i < events.size(); ++i) {
    std::vector<std::string> cells;
    std::stringstream line(events[i]);
    for (std::string cell; std::getline(line, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 6u) << events[i];
    if (cells[3] == "level") {
      EXPECT_TRUE(levelAt.emplace(std::stoi(cells[2]), cells[0]).second) << events[i];
    }
    if (cells[3] == "unlock") unlockRows.push_back(cells);
    purchases += cells[3] == "purchase";
  }
  EXPECT_EQ(levelAt.size(), static_cast<size_t>(level - 1));
  ASSERT_FALSE(levelAt.empty());
  EXPECT_EQ(levelAt.rbegin()->first, level);
  EXPECT_EQ(purchases, bot->PlotsBought());
  std::multiset<std::string> opened;
  for (const LayoutEntry& entry : ShippedContent().layout->AllEntries()) {
    if (!entry.Has("unlock")) continue;
    const int at = entry.Child("unlock").Int("levelUnlock", 1, 10000, 1);
    if (at >= 2 && at <= level) opened.insert(entry.name());
  }
  for (const std::vector<std::string>& row : unlockRows) {
    unlocked.insert(row[4]);
    EXPECT_EQ(row[0], levelAt[std::stoi(row[2])]) << row[4] << " opens apart from its level-up";
    EXPECT_EQ(std::stod(row[5]), std::round(ShippedPrice(row[4]))) << row[4];
  }
  EXPECT_EQ(unlocked, opened);
  EXPECT_FALSE(opened.empty());
}

// Orders and customers draw from the products unlocked at the player's level: each must be made
// on the farm by then (the order house opens at level 3, customers come later), by facilities
// that open by that level from materials obtainable by then. And every product is wanted
// somewhere: orders and customers weigh each by its percent.
TEST_F(PlayBotTest, EveryProductAskedForCanBeMadeAtItsLevel) {
  Launch([] { AfterTutorial(1, 0); });
  ASSERT_TRUE(
      Play(30, [] { return GameManager::instance && GameStateManager::CurrentState() == GameState::SceneFarm; }));
  ASSERT_NE(GameManager::instance, nullptr);
  platform::GameObject* root = GameManager::instance->gameObject();
  std::vector<UnlockItem*> plots = root->GetComponentsInChildren<UnlockItem>(true);
  auto opensAt = [&](platform::GameObject* facility) {
    for (UnlockItem* plot : plots) {
      if (plot->objUnlock.Get() == facility) return plot->isTut ? 1 : plot->levelUnlock;
    }
    return 1;
  };
  const std::vector<ItemProduct>& catalogue = DataManager::instance->dataProduct.listProduct;
  constexpr int kNever = 1 << 20;
  std::vector<int> madeAt(catalogue.size(), kNever);
  auto offer = [&](int id, int level) {
    if (id >= 0 && static_cast<size_t>(id) < madeAt.size() && level < madeAt[static_cast<size_t>(id)])
      madeAt[static_cast<size_t>(id)] = level;
  };
  auto obtainable = [&](int id) {
    return id >= 0 && static_cast<size_t>(id) < madeAt.size() ? madeAt[static_cast<size_t>(id)] : kNever;
  };
  for (int round = 0; round < 8; ++round) {
    for (FieldController* field : root->GetComponentsInChildren<FieldController>(true))
      offer(field->idProduct, opensAt(field->gameObject()));
    for (TreeController* tree : root->GetComponentsInChildren<TreeController>(true))
      offer(tree->idProduct, opensAt(tree->gameObject()));
    for (AnimalController* pen : root->GetComponentsInChildren<AnimalController>(true))
      offer(pen->idProduct, std::max(opensAt(pen->gameObject()), obtainable(pen->idFood)));
    for (MachineController* machine : root->GetComponentsInChildren<MachineController>(true)) {
      for (const ListProduce& line : machine->listProduce) {
        int level = opensAt(machine->gameObject());
        for (const ItemMaterial& material : line.itemMaterials) level = std::max(level, obtainable(material.id));
        offer(line.idProduct, level);
      }
    }
  }
  for (size_t id = 0; id < catalogue.size(); ++id) {
    const ItemProduct& product = catalogue[id];
    EXPECT_LE(madeAt[id], std::max(product.levelUnlock, kFirstOrderLevel))
        << product.name << " is asked for from level " << product.levelUnlock << " but made from level "
        << (madeAt[id] == kNever ? std::string("never") : std::to_string(madeAt[id]));
    EXPECT_GT(product.percent, 0) << product.name << " is never asked for";
  }
}

}  // namespace
