// Locked plots: payment steps while the player stands on them, the saved part payment, the sign
// one level early, unlock sounds and missions, and the gold reward offered once per visit.
#include <string>

#include "core/PlayerPrefSave.h"
#include "farm/TreeGrowUp.h"
#include "farm/UnlockItem.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "progression/HudTestSupport.h"
#include "scenes/farm/FarmBuild.h"

namespace {

using hudtest::EventLog;

class UnlockItemTest : public hudtest::HudFixture {
 protected:
  // A facility with one box at (x, 0, 20) behind a plot of the given name and unlock values.
  UnlockItem* Plot(const std::string& name, float price, int levelUnlock, bool isTut = false, int type = 1) {
    layout = std::make_unique<LayoutDocument>(hudtest::WriteLayout(
        R"({"entries": [{"kind": "Machine", "name": ")" + name + R"(", "position": [0, 20], "unlock": {"price": )" +
        std::to_string(price) + R"(, "levelUnlock": )" + std::to_string(levelUnlock) + R"(, "isTut": )" +
        (isTut ? "true" : "false") + "}}]}"));
    context = std::make_unique<FarmBuildContext>(hudtest::Tables(), *layout);
    context->root = platform::GameObject::Create("Farm");
    facility = platform::GameObject::Create(name, context->root);
    facility->transform().localPosition = {0, 0, 20};
    platform::GameObject* box = platform::GameObject::Create("Box", facility);
    box->transform().localScale = {4, 3, 4};
    box->AddComponent<platform::Look>();
    platform::GameObject* plot = BuildUnlockPlot(*context, layout->Entries("Machine").front(), facility, type);
    EXPECT_EQ(layout->FirstProblem(), "");
    return plot ? plot->GetComponent<UnlockItem>() : nullptr;
  }
  platform::GameObject* Sign(UnlockItem* item) { return item->objLock.Get(); }
  std::string SignText(UnlockItem* item, int child) {
    return Sign(item)->GetChild(child)->GetComponent<platform::WorldLabel>()->text;
  }
  bool SignChildShown(UnlockItem* item, int child) { return Sign(item)->GetChild(child)->activeSelf(); }
  // Walks the player onto the plot; the payment timer starts at the fixed step that reports it.
  void StepOn(UnlockItem* item) {
    if (!player)
      player = MakePlayer({0, 1, 20});
    else
      player->transform().SetPosition({0, 1, 20});
    for (int frame = 0; frame < 6 && !item->disposable.IsActive(); ++frame) Frames(1);
    enteredAt = engine.time.time;
    ticks = 0;
  }
  void StepOff() {
    player->transform().SetPosition({0, 1, -20});
    Frames(3);
  }
  // Runs until n more payment ticks have fired (ticks fall 0.1 s apart after the entering step).
  void Ticks(int n) {
    ticks += n;
    const double end = enteredAt + 0.1 * ticks + 0.05;
    while (engine.time.time < end) engine.Tick(1.0 / 60.0);
  }

  std::unique_ptr<LayoutDocument> layout;
  std::unique_ptr<FarmBuildContext> context;
  platform::GameObject* facility = nullptr;
  platform::GameObject* player = nullptr;
  double enteredAt = 0;
  int ticks = 0;
};

TEST_F(UnlockItemTest, PaysInStepsWhileThePlayerStandsOnThePlot) {
  struct Case {
    float price;
    double gold;
    int ticks;  // ticks until the plot is bought or the wallet is empty
    bool unlocked;
    float priceLeft;
    double goldLeft;
  };
  const Case cases[] = {
      {250, 1000, 31, true, 0, 750},       // 50 x3, 5 x18, 1 x10
      {250, 30, 14, false, 220, 0},        // 5 x4 (wallet 10), then 1 x10
      {8, 100, 8, true, 0, 92},            // ones only
      {20000, 50000, 66, true, 0, 30000},  // 5000 x2, 500 x18, 50 x18, 5 x18, 1 x10
  };
  int round = 0;
  for (const Case& c : cases) {
    const std::string name = "Plot" + std::to_string(round++);
    UnlockItem* item = Plot(name, c.price, 1);
    ASSERT_NE(item, nullptr);
    PlayerPrefSave::SetGold(c.gold);
    StepOn(item);
    Ticks(c.ticks - 1);
    EXPECT_FALSE(item->IsUnlocked()) << c.price << " bought a tick early";
    Ticks(1);
    EXPECT_EQ(item->IsUnlocked(), c.unlocked) << c.price;
    EXPECT_FLOAT_EQ(item->price, c.priceLeft) << c.price;
    EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), c.goldLeft) << c.price;
    EXPECT_FLOAT_EQ(PlayerPrefSave::GetPrice(name, -1), c.priceLeft) << c.price;
    // Nothing more is taken after the last step.
    Ticks(5);
    EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), c.goldLeft) << c.price;
    StepOff();
    platform::GameObject::Destroy(context->root);
    Frames(1);
  }
}

TEST_F(UnlockItemTest, PartPaymentIsSavedAndResumedOnTheNextVisitAndStart) {
  UnlockItem* item = Plot("Machine_Juicer", 250, 1);
  PlayerPrefSave::SetGold(30);
  StepOn(item);
  Ticks(14);
  EXPECT_FLOAT_EQ(item->price, 220);
  StepOff();
  // Back with more gold: the payment goes on from what is still due.
  PlayerPrefSave::SetGold(1000);
  StepOn(item);
  Ticks(1);
  EXPECT_FLOAT_EQ(item->price, 170);
  StepOff();
  EXPECT_EQ(SignText(item, 1), "170");
  // A new start reads the saved price, not the scene's.
  platform::GameObject::Destroy(context->root);
  Frames(1);
  UnlockItem* again = Plot("Machine_Juicer", 250, 1);
  EXPECT_FLOAT_EQ(again->price, 170);
  EXPECT_EQ(again->originPrice, 250);
  EXPECT_EQ(SignText(again, 1), "170");
}

TEST_F(UnlockItemTest, SignShowsOneLevelEarlyThenThePrice) {
  PlayerPrefSave::SetLevelCurrent(3);
  UnlockItem* item = Plot("PigPen", 250, 5);
  Frames(1);
  EXPECT_FALSE(Sign(item)->activeSelf());
  EXPECT_FALSE(facility->activeSelf());
  EventLog noRewards;
  Listen(Observer::EventID::OnRewardGold, noRewards);

  PlayerPrefSave::SetLevelCurrent(4);
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnLevelUp);
  EXPECT_TRUE(Sign(item)->activeSelf());
  EXPECT_FALSE(SignChildShown(item, 1));
  EXPECT_TRUE(SignChildShown(item, 2));
  EXPECT_EQ(SignText(item, 2), "Unlocks at level 5");
  // Below its level the plot takes nothing.
  PlayerPrefSave::SetGold(1000);
  StepOn(item);
  Ticks(10);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 1000);
  EXPECT_EQ(noRewards.count, 0);
  StepOff();

  PlayerPrefSave::SetLevelCurrent(5);
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnLevelUp);
  EXPECT_TRUE(SignChildShown(item, 1));
  EXPECT_FALSE(SignChildShown(item, 2));
  EXPECT_EQ(SignText(item, 1), "250");
}

TEST_F(UnlockItemTest, UnlockShowsTheFacilityWithItsSoundAndMission) {
  struct Case {
    const char* name;
    TypeUnlock type;
    int sound;
    int mission;  // -1: none
  };
  const Case cases[] = {{"WheatField2", TypeUnlock::Field, 6, -1},
                        {"Machine_Bakery", TypeUnlock::Factory, 7, 4},
                        {"HenHouse", TypeUnlock::Animal, 5, 2},
                        {"AppleTree", TypeUnlock::Tree, 6, -1}};
  EventLog missions;
  Listen(Observer::EventID::OnUpdateMission, missions);
  for (const Case& c : cases) {
    missions = {};
    audio.played.clear();
    UnlockItem* item = Plot(c.name, 3, 1, false, static_cast<int>(c.type));
    facility->AddComponent<TreeGrowUp>(true);
    PlayerPrefSave::SetGold(100);
    StepOn(item);
    Ticks(3);
    ASSERT_TRUE(item->IsUnlocked()) << c.name;
    EXPECT_EQ(store->GetInt(std::string("UnlockItem") + c.name, 0), 1) << c.name;
    const std::vector<int> expected{21, 21, 21, c.sound};
    EXPECT_EQ(audio.played, expected) << c.name;
    if (c.mission < 0) {
      EXPECT_EQ(missions.count, 0) << c.name;
    } else {
      ASSERT_EQ(missions.missions.size(), 1u) << c.name;
      EXPECT_EQ(missions.missions[0].id, c.mission);
      EXPECT_EQ(missions.missions[0].count, 1);
    }
    EXPECT_TRUE(facility->activeSelf()) << c.name;
    EXPECT_FALSE(Sign(item)->activeSelf()) << c.name;
    EXPECT_FALSE(item->collider->enabled()) << c.name;
    // The facility pops in from nothing.
    EXPECT_LT(facility->transform().localScale.x, 0.5f) << c.name;
    Seconds(1.1);
    EXPECT_FLOAT_EQ(facility->transform().localScale.x, 1) << c.name;
    StepOff();
    platform::GameObject::Destroy(context->root);
    Frames(1);
  }
}

TEST_F(UnlockItemTest, TutorialPlotIsOwnedOnEveryStart) {
  UnlockItem* item = Plot("WheatField", 50, 1, true, 0);
  Frames(1);
  EXPECT_TRUE(item->IsUnlocked());
  EXPECT_TRUE(facility->activeSelf());
  EXPECT_FALSE(Sign(item)->activeSelf());
  // A save without the mark (a fresh install over an old layout) is owned again at start.
  store->DeleteKey("UnlockItemWheatField");
  platform::GameObject::Destroy(context->root);
  Frames(1);
  EXPECT_TRUE(Plot("WheatField", 50, 1, true, 0)->IsUnlocked());
}

TEST_F(UnlockItemTest, GoldRewardIsOfferedOncePerVisitWhenTheWalletIsEmpty) {
  EventLog rewards;
  Listen(Observer::EventID::OnRewardGold, rewards);
  UnlockItem* item = Plot("CowPen", 100, 1);
  PlayerPrefSave::SetGold(0);
  StepOn(item);
  Ticks(1);
  EXPECT_EQ(rewards.count, 1);
  Ticks(20);
  EXPECT_EQ(rewards.count, 1);
  StepOff();
  StepOn(item);
  Ticks(1);
  EXPECT_EQ(rewards.count, 2);
  EXPECT_FLOAT_EQ(item->price, 100);
}

}  // namespace
