// Customers: the spawn cadence, demand windows, patience, paying, refusing and leaving, the
// waiting spots, the walk on the navigation mesh, the popup and the tutorial customer.
#include <gtest/gtest.h>

#include <cmath>

#include "HudTestSupport.h"
#include "core/CurrencyManager.h"
#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "fakes/FakeEffects.h"
#include "platform/Look.h"
#include "platform/Random.h"
#include "platform/WorldLabel.h"
#include "platform/navigation/NavigationSystem.h"
#include "presentation/BaseUI.h"
#include "progression/CustomerController.h"
#include "progression/CustomerManager.h"
#include "progression/UICustomer.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/hud/HudBuild.h"

namespace {

using platform::GameObject;
using platform::Vector3;

const char* kLayout = R"({"entries": [
  {"kind": "CustomerSpot", "name": "CustomerSpot1", "position": [10, 16.5]},
  {"kind": "CustomerSpot", "name": "CustomerSpot2", "position": [14, 16.5]},
  {"kind": "CustomerSpot", "name": "CustomerSpot3", "position": [18, 16.5]},
  {"kind": "CustomerSpawn", "name": "CustomerSpawn", "position": [8, 32]},
  {"kind": "CustomerSpawn", "name": "CustomerSpawn2", "position": [24, 32]},
  {"kind": "CustomerSpawn", "name": "CustomerSpawn3", "position": [-8, 32]}]})";

// A wall across the way from the spawn points to the spots: customers must walk around it.
const FarmObstacle kWall{{12, 1.5f, 24}, {16, 3, 3}, 0};

bool InsideWall(const Vector3& at) {
  return std::abs(at.x - kWall.center.x) < kWall.size.x * 0.5f && std::abs(at.z - kWall.center.z) < kWall.size.z * 0.5f;
}

class CustomerTest : public hudtest::HudFixture {
 protected:
  CustomerTest() {
    engine.AddSystem(std::make_unique<platform::NavigationSystem>());
    SCR_Pool::Flush();
    platform::Random::InitState(7);
    EffectService::instance = &effects;
    CameraService::instance = &customerCamera;
  }
  ~CustomerTest() override {
    EffectService::instance = nullptr;
    CameraService::instance = nullptr;
  }

  void Progress(int level, int mission) {
    PlayerPrefSave::SetLevelCurrent(level);
    PlayerPrefSave::SetIdMissionCurrent(mission);
  }

  // The spots, spawn points and spawner as the farm builds them, on a mesh with the wall.
  void BuildFarm() {
    layout = hudtest::WriteLayout(kLayout);
    GameObject* root = GameObject::Create("Farm");
    gameManager = root->AddComponent<GameManager>();
    FarmBuildContext context(hudtest::Tables(), layout);
    context.root = root;
    context.gameManager = gameManager;
    BuildBuildings(context);
    BuildCustomers(context);
    context.obstacles.push_back(kWall);
    platform::NavMeshSource source;
    source.groundMin = {-44, -44};
    source.groundMax = {44, 44};
    for (const FarmObstacle& obstacle : context.obstacles) {
      source.obstacles.push_back({obstacle.center, obstacle.size, obstacle.yawDegrees});
    }
    platform::NavMeshSettings settings;
    settings.cellSize = 0.25f;
    ASSERT_TRUE(platform::NavigationSystem::Current()->BuildMesh(source, settings));
    manager = CustomerManager::instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->ListPosWait.size(), 3u);
    ASSERT_EQ(manager->posSpawn.size(), 3u);
    Frames(1);
  }

  CustomerController* Customer(size_t i) const {
    GameObject* object = manager->customerControllers.at(i).Get();
    return object ? object->GetComponent<CustomerController>() : nullptr;
  }
  // Spawns one customer now (the spawn loop stays quiet below level 4).
  CustomerController* Spawn() {
    const size_t before = manager->customerControllers.size();
    manager->SpawnCustomer();
    return manager->customerControllers.size() > before ? Customer(before) : nullptr;
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine.Tick(1.0 / 60.0);
    return done();
  }
  bool WaitFor(CustomerController* customer, StatusCustomer status, double seconds = 40) {
    return RunUntil([&] { return customer->currentStatusCustomer == status; }, seconds);
  }
  // Leaves one product in the catalogue that the level unlocks, with these figures.
  void OnlyProduct(int id, int quantity, float timeProduce, float exp, float price) {
    for (ItemProduct& product : dataManager->dataProduct.listProduct) product.levelUnlock = 99;
    ItemProduct& product = dataManager->dataProduct.listProduct.at(static_cast<size_t>(id));
    product.levelUnlock = 1;
    product.Quantity = quantity;
    product.timeProduce = timeProduce;
    product.exp = exp;
    product.price = price;
  }
  std::string BubbleText(CustomerController* customer, int line) const {
    GameObject* row = customer->objListMaterial->GetChild(line);
    return row->GetChild(1)->GetComponent<platform::WorldLabel>()->text;
  }

  FakeEffects effects;
  FakeCamera customerCamera;
  LayoutDocument layout;
  GameManager* gameManager = nullptr;
  CustomerManager* manager = nullptr;
};

TEST_F(CustomerTest, NoCustomerEverComesBelowLevelFour) {
  for (int mission : {7, 9}) {
    Progress(3, mission);
    BuildFarm();
    Seconds(60);
    EXPECT_TRUE(manager->customerControllers.empty()) << "mission " << mission;
    GameObject::Destroy(manager->gameObject()->parent());
    Frames(1);
  }
}

// The serving step reached at level 3 waits: the tutorial customer comes once level 4 does, and
// its spot becomes the step's arrow anchor.
TEST_F(CustomerTest, TheServingStepWaitsForLevelFour) {
  Progress(3, 7);
  BuildFarm();
  Seconds(30);
  EXPECT_TRUE(manager->customerControllers.empty());
  PlayerPrefSave::SetLevelCurrent(4);
  Seconds(2.1);
  ASSERT_EQ(manager->customerControllers.size(), 1u);
  ASSERT_GT(gameManager->targetArrowLookat.size(), 7u);
  EXPECT_EQ(gameManager->targetArrowLookat[7].Get(), manager->ListPosWait[0].posWait.Get());
}

TEST_F(CustomerTest, TutorialCustomerComesAloneOnTheFirstSpotAfterTwoSeconds) {
  Progress(4, 7);
  BuildFarm();
  Seconds(1.9);
  EXPECT_TRUE(manager->customerControllers.empty());
  Seconds(0.2);
  ASSERT_EQ(manager->customerControllers.size(), 1u);
  EXPECT_EQ(manager->MaxCustomer, 1);
  CustomerController* customer = Customer(0);
  const platform::Transform& spot = *manager->ListPosWait[0].posWait.Get();
  EXPECT_EQ(customer->gameObject()->name, "customer0");
  EXPECT_EQ(manager->ListPosWait[0].customerWait.Get(), customer->gameObject());
  // Put straight on the spot: waiting on the next frame without a walk.
  EXPECT_LT(glm::distance(customer->transform().position(), spot.position()), 0.3f);
  Frames(2);
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::WaitOder);
  ASSERT_GT(gameManager->targetArrowLookat.size(), 7u);
  EXPECT_EQ(gameManager->targetArrowLookat[7].Get(), &spot);

  // Two eggs, 1.5 times their price, half their experience rounded.
  const ItemProduct& egg = dataManager->dataProduct.listProduct[8];
  ASSERT_EQ(customer->oder.ProductNeed.size(), 1u);
  EXPECT_EQ(customer->oder.ProductNeed[0].idProduct, 8);
  EXPECT_EQ(customer->oder.ProductNeed[0].countNeed, 2);
  EXPECT_FLOAT_EQ(customer->oder.gold, egg.price * 3);
  EXPECT_FLOAT_EQ(customer->oder.exp, std::nearbyint(egg.exp));
  EXPECT_FLOAT_EQ(customer->TimeWait, 180);
  EXPECT_EQ(BubbleText(customer, 0), "0/2");

  // Never a second one while the first waits.
  Seconds(10);
  EXPECT_EQ(manager->customerControllers.size(), 1u);

  hudtest::EventLog missions;
  Listen(Observer::EventID::OnUpdateMission, missions);
  wallet->ChangeProduct(8, 2);
  EXPECT_TRUE(customer->completeOder);
  EXPECT_TRUE(customer->objNotiComplete->activeSelf());
  EXPECT_FALSE(customer->objListMaterial->activeSelf());
  customer->SellProduct();
  ASSERT_EQ(missions.missions.size(), 1u);
  EXPECT_EQ(missions.missions[0].id, 7);
  EXPECT_EQ(missions.missions[0].count, 1);
}

TEST_F(CustomerTest, AfterTheTutorialTicksComeEveryTenToFourteenSecondsForThreeAtMost) {
  Progress(5, 9);
  BuildFarm();
  const double start = engine.time.time;
  ASSERT_TRUE(RunUntil([&] { return !manager->customerControllers.empty(); }, 14.2));
  EXPECT_GE(engine.time.time - start, 9.9);
  ASSERT_EQ(manager->customerControllers.size(), 1u);
  EXPECT_EQ(manager->MaxCustomer, 3);
  // From the edge of the farm, not on its spot.
  CustomerController* first = Customer(0);
  float nearest = 1e9f;
  for (const auto& spawn : manager->posSpawn) {
    nearest = std::min(nearest, glm::distance(first->transform().position(), spawn->position()));
  }
  EXPECT_LT(nearest, 1.5f);
  EXPECT_EQ(first->currentStatusCustomer, StatusCustomer::Move);

  // Nobody is served: the three spots fill and stay full.
  Seconds(80);
  EXPECT_EQ(manager->customerControllers.size(), 3u);
  for (const PosWait& spot : manager->ListPosWait) EXPECT_TRUE(spot.customerWait);
}

TEST_F(CustomerTest, SuccessiveCustomersWantThirtySixtyAndHundredTwentySecondsOfProduce) {
  Progress(1, 9);
  BuildFarm();
  OnlyProduct(0, 1, 1, 1, 1);  // one a second: the demand is the window times r
  manager->MaxCustomer = 3;
  std::vector<CustomerController*> served;
  for (float window : {30.0f, 60.0f, 120.0f}) {
    CustomerController* customer = Spawn();
    ASSERT_NE(customer, nullptr);
    EXPECT_FLOAT_EQ(customer->tempX, window);
    const int count = customer->oder.ProductNeed.at(0).countNeed;
    EXPECT_GE(count, window * 0.5f);
    EXPECT_LE(count, window);
    served.push_back(customer);
  }
  EXPECT_EQ(Spawn(), nullptr) << "no spot is free";

  // The first one leaves; its spot and its copy serve the fourth, who starts again at 30.
  served[0]->Refuse();
  ASSERT_TRUE(RunUntil([&] { return !served[0]->gameObject()->activeSelf(); }, 40));
  EXPECT_EQ(manager->customerControllers.size(), 2u);
  CustomerController* fourth = Spawn();
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth, served[0]);
  EXPECT_EQ(fourth->gameObject()->name, "customer0");
  EXPECT_FLOAT_EQ(fourth->tempX, 30);
  EXPECT_EQ(fourth->currentStatusCustomer, StatusCustomer::Move);
}

// The farm builds its customers while it loads and dresses each one the first time it comes. The
// first three who come look and act as copies built on the spot would: the same parts, colours,
// places, order and state, drawn from the same point of the random sequence.
TEST_F(CustomerTest, CustomersBuiltAheadComeAsNewCopiesWould) {
  // Every part of the customer with its colour and whether it is on, then its order and state.
  const auto describe = [](CustomerController* customer) {
    std::vector<std::string> lines;
    std::function<void(const GameObject*, const std::string&)> walk = [&](const GameObject* object,
                                                                          const std::string& path) {
      std::string line = path + (object->activeSelf() ? " on" : " off");
      if (const auto* look = object->GetComponent<platform::Look>()) {
        line += " " + std::to_string(look->color.r) + "," + std::to_string(look->color.g) + "," +
                std::to_string(look->color.b);
      }
      lines.push_back(line);
      for (const GameObject* child : object->Children()) walk(child, path + "/" + child->name);
    };
    walk(customer->gameObject(), customer->gameObject()->name);
    const platform::Vector3 at = customer->transform().position();
    lines.push_back("at " + std::to_string(at.x) + "," + std::to_string(at.z));
    lines.push_back("name " + customer->nameChar + " window " + std::to_string(customer->tempX) + " status " +
                    std::to_string(static_cast<int>(customer->currentStatusCustomer)));
    for (const auto& need : customer->oder.ProductNeed) {
      lines.push_back("needs " + std::to_string(need.idProduct) + " x" + std::to_string(need.countNeed));
    }
    return lines;
  };
  std::vector<std::vector<std::string>> seen[2];
  int nextDraw[2] = {};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "built ahead" : "built on the spot");
    Progress(5, 9);
    BuildFarm();
    if (pass == 1) manager->customersAhead.clear();  // the pool builds each one as it comes
    platform::Random::InitState(21);
    for (int i = 0; i < 3; ++i) {
      CustomerController* customer = Spawn();
      ASSERT_NE(customer, nullptr);
      // As it comes: the walk that follows depends on what earlier farms left in the engine.
      seen[pass].push_back(describe(customer));
    }
    nextDraw[pass] = platform::Random::Range(0, 1 << 30);
    GameObject::Destroy(manager->gameObject()->parent());
    Frames(1);
    SCR_Pool::Flush();
  }
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(nextDraw[0], nextDraw[1]);
}

TEST_F(CustomerTest, DemandIsClampedAndExperienceRoundsHalfToEven) {
  struct Case {
    int quantity;
    float timeProduce;
    int counter;  // 0: 30 s window, 2: 120 s
    float exp;
    int countMin, countMax;
    float paidExp;  // -1: half the experience of the units asked for, rounded
  };
  const Case cases[] = {
      {1, 600, 0, 5, 1, 1, 2},       // 30/600 rounds up to one unit; 2.5 pays 2
      {1, 600, 0, 7, 1, 1, 4},       // 3.5 pays 4
      {10, 1, 2, 1, 600, 1000, -1},  // 600..1200 capped at 1000
  };
  Progress(1, 9);
  BuildFarm();
  CustomerController* customer = Spawn();
  ASSERT_NE(customer, nullptr);
  for (const Case& c : cases) {
    OnlyProduct(3, c.quantity, c.timeProduce, c.exp, 4);
    customer->InitCustomer(manager->posSpawn[0].Get(), manager->ListPosWait[0].posWait.Get(), c.counter);
    ASSERT_EQ(customer->oder.ProductNeed.size(), 1u);
    const ItemOderNeed& line = customer->oder.ProductNeed[0];
    EXPECT_EQ(line.idProduct, 3);
    EXPECT_GE(line.countNeed, c.countMin);
    EXPECT_LE(line.countNeed, c.countMax);
    EXPECT_FLOAT_EQ(customer->oder.gold, 4 * line.countNeed * 1.5f);
    EXPECT_FLOAT_EQ(customer->oder.exp, c.paidExp >= 0 ? c.paidExp : std::nearbyint(c.exp * line.countNeed * 0.5f));
  }
}

// The content's balance: whatever a customer picks, its 30, 60 or 120 seconds' worth of
// production is one to five units.
TEST_F(CustomerTest, EveryProductIsAskedForInOneToFiveUnits) {
  Progress(1, 9);
  BuildFarm();
  CustomerController* customer = Spawn();
  ASSERT_NE(customer, nullptr);
  const std::vector<ItemProduct> shipped = dataManager->dataProduct.listProduct;
  for (size_t id = 0; id < shipped.size(); ++id) {
    const ItemProduct& product = shipped[id];
    OnlyProduct(static_cast<int>(id), product.Quantity, product.timeProduce, product.exp, product.price);
    for (int counter : {0, 1, 2}) {
      for (int draw = 0; draw < 8; ++draw) {
        customer->InitCustomer(manager->posSpawn[0].Get(), manager->ListPosWait[0].posWait.Get(), counter);
        ASSERT_EQ(customer->oder.ProductNeed.size(), 1u);
        const int count = customer->oder.ProductNeed[0].countNeed;
        EXPECT_GE(count, 1) << product.name << " in window " << counter;
        EXPECT_LE(count, 5) << product.name << " in window " << counter;
      }
    }
  }
}

TEST_F(CustomerTest, ACustomerLeftAloneLeavesSadAfterItsPatience) {
  Progress(1, 9);
  BuildFarm();
  CustomerController* customer = Spawn();
  ASSERT_TRUE(WaitFor(customer, StatusCustomer::WaitOder));
  EXPECT_TRUE(customer->objListMaterial->activeSelf());
  EXPECT_FLOAT_EQ(customer->TimeWait, 180);
  Seconds(179.5);
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::WaitOder);
  EXPECT_EQ(effects.Count("fx"), 0);
  Seconds(1);
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::GoHome);
  EXPECT_EQ(customer->anim->lastTrigger(), "movesad");
  ASSERT_EQ(effects.Count("fx"), 1);
  EXPECT_EQ(effects.Of("fx")[0].id, 3);
  EXPECT_EQ(effects.Of("fx")[0].node, &customer->transform());
  EXPECT_NEAR(effects.Of("fx")[0].pos.y, customer->transform().position().y + 10, 1e-3f);
  EXPECT_FALSE(customer->objListMaterial->activeSelf());
}

// Patience runs out while the popup is open: the customer walks off, the popup stays with its
// order, and Sell still serves the customer it was opened for.
TEST_F(CustomerTest, ThePopupOutlastsTheCustomersPatience) {
  BuildCustomerPopup(canvas);
  Progress(1, 9);
  BuildFarm();
  OnlyProduct(0, 1, 600, 6, 10);
  UICustomer* popup = canvas->GetComponentInChildren<UICustomer>(true);
  CustomerController* customer = Spawn();
  ASSERT_TRUE(WaitFor(customer, StatusCustomer::WaitOder));
  MakePlayer(customer->transform().position());
  Frames(3);
  ASSERT_TRUE(popup->popup->IsShown());
  Seconds(181);
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::GoHome);
  EXPECT_TRUE(popup->popup->IsShown());
  EXPECT_EQ(popup->customer.Get(), customer);

  wallet->ChangeProduct(0, 1);
  const double gold = PlayerPrefSave::Gold();
  popup->btnSell->onClick.Invoke();
  EXPECT_FALSE(popup->popup->IsShown());
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 0);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold() - gold, customer->oder.gold);
}

TEST_F(CustomerTest, SellingRefusingAndSellingShort) {
  enum class Act { SellStocked, SellShort, Refuse };
  struct Case {
    Act act;
    StatusCustomer after;
    int sound;   // -1: none
    int effect;  // -1: none
    bool paid;
  };
  const Case cases[] = {
      {Act::SellStocked, StatusCustomer::GoHome, 29, 2, true},
      {Act::SellShort, StatusCustomer::WaitOder, 2, -1, false},
      {Act::Refuse, StatusCustomer::GoHome, -1, 4, false},
  };
  Progress(1, 9);
  BuildFarm();
  OnlyProduct(0, 1, 600, 6, 10);  // a 30 s window asks for one unit paying 15 gold and 3 exp
  hudtest::EventLog exp, missions;
  Listen(Observer::EventID::OnChangeExp, exp);
  Listen(Observer::EventID::OnUpdateMission, missions);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.act));
    manager->tempX = 0;
    CustomerController* customer = Spawn();
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(WaitFor(customer, StatusCustomer::WaitOder));
    PlayerPrefSave::ChangeTotalProduct(0, c.act == Act::SellStocked ? 1 : -PlayerPrefSave::GetTotalProduct(0));
    const double gold = PlayerPrefSave::Gold();
    audio.played.clear();
    effects.Clear();
    exp.count = missions.count = 0;
    if (c.act == Act::Refuse)
      customer->Refuse();
    else
      customer->SellProduct();
    EXPECT_EQ(customer->currentStatusCustomer, c.after);
    EXPECT_EQ(audio.played, c.sound < 0 ? std::vector<int>{} : std::vector<int>{c.sound});
    if (c.effect < 0) {
      EXPECT_EQ(effects.Count("fx"), 0);
    } else {
      ASSERT_EQ(effects.Count("fx"), 1);
      EXPECT_EQ(effects.Of("fx")[0].id, c.effect);
    }
    EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), gold + (c.paid ? 15 : 0));
    EXPECT_EQ(exp.count, c.paid ? 1 : 0);
    EXPECT_EQ(missions.count, c.paid ? 1 : 0);
    if (c.paid) {
      EXPECT_EQ(PlayerPrefSave::GetTotalProduct(0), 0);
      ASSERT_EQ(effects.Count("incomeText"), 1);
      EXPECT_EQ(effects.Of("incomeText")[0].id, 0);
      EXPECT_DOUBLE_EQ(effects.Of("incomeText")[0].amount, 15);
      EXPECT_EQ(customer->anim->FiredCount("movehappy"), 1);
    }
    if (c.act == Act::Refuse) {
      EXPECT_EQ(customer->anim->lastTrigger(), "movesad");
    }
    // Selling short stops the patience: the customer still waits long after it would have left.
    Seconds(c.act == Act::SellShort ? 200 : 0);
    EXPECT_EQ(customer->currentStatusCustomer, c.after);
    // Everyone home again before the next case.
    if (c.act == Act::SellShort) customer->Refuse();
    ASSERT_TRUE(RunUntil([&] { return manager->customerControllers.empty(); }, 40));
  }
}

TEST_F(CustomerTest, CustomersWalkAroundTheWallToTheirSpotAndBackHome) {
  Progress(1, 9);
  BuildFarm();
  CustomerController* customer = Spawn();
  ASSERT_NE(customer, nullptr);
  EXPECT_FALSE(customer->WalksWithoutMesh());
  EXPECT_TRUE(customer->agent->hasPath());
  const platform::Transform* spot = customer->targetWait.Get();
  const platform::Transform* home = customer->targetSpawn.Get();
  bool crossedWall = false;
  const auto watch = [&] {
    crossedWall = crossedWall || InsideWall(customer->transform().position());
    return customer->currentStatusCustomer == StatusCustomer::WaitOder;
  };
  ASSERT_TRUE(RunUntil(watch, 40));
  EXPECT_LE(glm::distance(customer->transform().position(), spot->position()), 1.0f);
  EXPECT_EQ(customer->anim->lastTrigger(), "idle");

  customer->Refuse();
  const auto watchHome = [&] {
    crossedWall = crossedWall || InsideWall(customer->transform().position());
    return !customer->gameObject()->activeSelf();
  };
  ASSERT_TRUE(RunUntil(watchHome, 40));
  EXPECT_LE(glm::distance(customer->transform().position(), home->position()), 1.0f);
  EXPECT_FALSE(crossedWall);
  EXPECT_TRUE(manager->customerControllers.empty());
  for (const PosWait& wait : manager->ListPosWait) EXPECT_FALSE(wait.customerWait);
}

TEST_F(CustomerTest, ThePopupOpensForAWaitingCustomerOnlyAndSellCloses) {
  BuildCustomerPopup(canvas);
  Progress(1, 9);
  BuildFarm();
  OnlyProduct(0, 1, 600, 6, 10);
  UICustomer* popup = canvas->GetComponentInChildren<UICustomer>(true);
  ASSERT_NE(popup, nullptr);
  hudtest::EventLog mainUI;
  Listen(Observer::EventID::OnChangeMainUI, mainUI);
  CustomerController* customer = Spawn();
  customer->nameChar = "Mai";

  // Still walking: the farmer standing in its way opens nothing.
  GameObject* player = MakePlayer(customer->transform().position());
  Frames(3);
  EXPECT_EQ(mainUI.count, 0);
  player->transform().SetPosition({-30, 0, -30});
  ASSERT_TRUE(WaitFor(customer, StatusCustomer::WaitOder));
  Frames(3);

  player->transform().SetPosition(customer->transform().position());
  Frames(3);
  ASSERT_EQ(mainUI.flags, std::vector<bool>{false});
  EXPECT_TRUE(popup->popup->IsShown());
  EXPECT_EQ(popup->customer.Get(), customer);
  EXPECT_EQ(customer->objListMaterial->transform().localScale, Vector3(0));
  EXPECT_EQ(popup->txtName->text, "Mai:");
  EXPECT_EQ(popup->txtCoin->text, CurrencyManager::Convert(15));
  EXPECT_TRUE(popup->listProduct[0]->activeSelf());
  EXPECT_FALSE(popup->listProduct[1]->activeSelf());
  EXPECT_EQ(popup->listProduct[0]->GetChild(1)->GetComponent<platform::Text>()->text, "0/1");
  EXPECT_EQ(popup->btnSell->gameObject()->GetChild(0)->GetComponent<platform::Text>()->text,
            LanguageManager::instance->GetValueLanguage(83));
  ASSERT_FALSE(customerCamera.customers.empty());
  EXPECT_EQ(customerCamera.customers.back()->name(), customer->gameObject()->name);

  // Short of stock: no sale, but the popup closes and the bubble comes back.
  popup->btnSell->onClick.Invoke();
  EXPECT_EQ(audio.played.back(), 2);
  EXPECT_FALSE(popup->popup->IsShown());
  EXPECT_EQ(mainUI.flags, (std::vector<bool>{false, true}));
  EXPECT_EQ(customerCamera.customerHides, 1);
  EXPECT_EQ(customer->objListMaterial->transform().localScale, Vector3(1));
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::WaitOder);

  // Stocked, the farmer comes back: the caption says Sell and Sell pays.
  wallet->ChangeProduct(0, 1);
  player->transform().SetPosition({-30, 0, -30});
  Frames(3);
  player->transform().SetPosition(customer->transform().position());
  Frames(3);
  EXPECT_EQ(popup->btnSell->gameObject()->GetChild(0)->GetComponent<platform::Text>()->text,
            LanguageManager::instance->GetValueLanguage(43));
  popup->btnSell->onClick.Invoke();
  EXPECT_EQ(audio.played.back(), 29);
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::GoHome);

  // On its way home: the farmer walking into it opens nothing.
  player->transform().SetPosition({-30, 0, -30});
  Frames(3);
  const size_t notices = mainUI.flags.size();
  player->transform().SetPosition(customer->transform().position());
  Frames(3);
  EXPECT_EQ(customer->currentStatusCustomer, StatusCustomer::GoHome);
  EXPECT_EQ(mainUI.flags.size(), notices);
  EXPECT_FALSE(popup->popup->IsShown());
}

}  // namespace
