// Wallet changes, their notices, the production-time factor and the customer names.
#include "GameFixture.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "monetisation/RemoteConfigManager.h"

using platform::GameObject;

namespace {

// These tests follow wallet changes from UIController into the store and out to listeners on the
// event bus, then check the table values and names that DataManager hands out. Counter records the
// engine time of each notice, so a test can tell both how many arrived and when. The UIController
// is created before each test body, but its start-up work shows only once the first frame has run.
struct Counter {
  std::vector<double> at;
  void On(const Observer::Payload&) { at.push_back(platform::Engine::Current().time.time); }
};

class WalletTest : public GameFixture {
 protected:
  WalletTest() { wallet = GameObject::Create("Wallet")->AddComponent<UIController>(); }
  UIController* wallet = nullptr;
};

TEST_F(WalletTest, GoldUsesTheProfitFactorOnGainsOnlyAndStopsAtZero) {
  BoosterFactors factors;
  // Instance points at a local object, so it has to be cleared before the test returns.
  BoosterFactors::Instance = &factors;
  PlayerPrefSave::SetGold(0);
  wallet->ChangeGold(100);
  EXPECT_EQ(PlayerPrefSave::Gold(), 100);
  factors.profitBooster = 2;
  // The gain is doubled before it is added: 100 + 100 * 2 = 300.
  wallet->ChangeGold(100);
  EXPECT_EQ(PlayerPrefSave::Gold(), 300);
  wallet->ChangeGold(-1000);
  EXPECT_EQ(PlayerPrefSave::Gold(), 0);
  BoosterFactors::Instance = nullptr;
  PlayerPrefSave::SetGem(4);
  wallet->ChangeGem(-10);
  EXPECT_EQ(PlayerPrefSave::Gem(), 0);
}

TEST_F(WalletTest, EachChangeIsAnnouncedOneSecondLaterAndStockAtOnce) {
  Counter gold, products;
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnChangeGold, Observer::Callback::Bind(&gold, &Counter::On));
  bus.RegisterListener(Observer::EventID::OnChangeProduct, Observer::Callback::Bind(&products, &Counter::On));
  Frames(1);  // first frame: stock key of product 0, a product notice, two wallet notices later
  EXPECT_TRUE(store->HasKey("TotalProduct0"));
  EXPECT_EQ(products.at.size(), 1u);
  Seconds(0.5);
  // Two changes in the same moment must give two notices, not one merged notice.
  wallet->ChangeGold(5);
  wallet->ChangeGold(5);
  wallet->ChangeProduct(3, -2);
  // No frame has run since the change, so the product notice was sent within the call itself.
  EXPECT_EQ(products.at.size(), 2u);
  EXPECT_EQ(store->GetInt("TotalProduct3"), -2);  // stored unclamped, read as 0
  Seconds(2);
  ASSERT_EQ(gold.at.size(), 3u);  // the start-up notice and one per change
  // The changes were made about 0.5 s in, so their notices are due near 1.5 s; the tolerance
  // leaves room for frame steps.
  EXPECT_NEAR(gold.at[1] - 0.5, 1, 0.05);
}

TEST_F(WalletTest, ProductionTimesAreTruncatedThenScaledOnce) {
  struct Case {
    float time, factor, expected;
  };
  // The order shows in 12.7 at 0.5: cutting to 12 first gives 6, scaling first would give 6.35.
  // The result is not cut again, so 61 gives 30.5.
  for (const Case& c : {Case{12.7f, 1, 12}, Case{12.7f, 0.5f, 6}, Case{30.7f, 1, 30}, Case{61, 0.5f, 30.5f}}) {
    GameData data;
    data.dataProduct.listProduct.push_back(ItemProduct{});
    data.dataProduct.listProduct[0].timeProduce = c.time;
    // With a single name in the list the random pick can have only one outcome.
    data.listnameCustomer = {"Mai"};
    GameObject* holder = GameObject::Create("Data");
    auto* manager = holder->AddComponent<DataManager>(data);
    auto* config = holder->AddComponent<RemoteConfigManager>(c.factor);
    config->SetData();
    EXPECT_FLOAT_EQ(manager->dataProduct.listProduct[0].timeProduce, c.expected) << c.time << " x " << c.factor;
    EXPECT_EQ(manager->RandomName(), "Mai");
    // The next row creates another Data object, so this one is removed and a frame is run before
    // it.
    GameObject::Destroy(holder);
    Frames(1);
  }
}

}  // namespace
