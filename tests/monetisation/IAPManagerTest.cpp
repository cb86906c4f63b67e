// The gem shop on the simulated store: packs and their gems, prices before and after the store
// is ready, the pulse in turn, cancels and failures, and deliveries of another pack.
#include <memory>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "decohouse/DecoFixture.h"
#include "monetisation/IAPManager.h"
#include "monetisation/UIGemShop.h"
#include "platform/services/ServiceHub.h"
#include "presentation/BaseUI.h"
#include "scenes/hud/GemShopBuilder.h"

namespace {

// Buys gem packs through the shop window and the purchase manager on a simulated store, and checks
// the gems, effects, sounds, toast and wait panel that follow. These settings turn off automatic
// confirmation and random failures, so a test decides the outcome itself with Confirm, Cancel or
// an outcome armed beforehand. A tap on a pack shows the wait panel, a frame later the store holds
// a purchase to confirm, and the answer pays the gems or shows a toast and closes the panel. Tests
// that need a connected store call Ready first.
platform::ServiceSettings StoreSettings(bool initialiseFails = false) {
  platform::ServiceSettings settings = ShippedContent().services;
  settings.appStore.confirmAutomatically = false;
  settings.appStore.purchaseFailureRate = 0;
  settings.appStore.initialiseFails = initialiseFails;
  return settings;
}

class GemShopTest : public DecoFixture {
 protected:
  explicit GemShopTest(bool initialiseFails = false) {
    hub = &engine.AddSystem(std::make_unique<platform::ServiceHub>(engine, StoreSettings(initialiseFails), ""));
    manager = services->AddComponent<IAPManager>();
    BuildGemShop(canvas);
    root = canvas->FindChild("UIGemShop");
    shop = root->GetComponent<UIGemShop>();
    popup = root->GetComponent<BaseUI>();
    Frames(2);
  }
  ~GemShopTest() override = default;

  void Ready() {
    Seconds(1.5);
    ASSERT_TRUE(manager->IsInitialized());
  }
  // Reads the panel's own switch, which does not depend on the popup around it being open; the
  // purchase tests never open it.
  bool Waiting() { return shop->panelWait.Get()->activeSelf(); }
  platform::AppStoreService& Store() { return hub->appStore(); }

  platform::ServiceHub* hub = nullptr;
  IAPManager* manager = nullptr;
  platform::GameObject* root = nullptr;
  UIGemShop* shop = nullptr;
  BaseUI* popup = nullptr;
};

TEST_F(GemShopTest, EachPackGrantsItsGemsAndItsBurst) {
  Ready();
  struct Case {
    int pack;
    double gems;
    int particles;
  };
  // Pack 1, for example, takes the save from 5 to 645 gems with one burst of 20 particles. The
  // number in a product's name is not the gems it pays: Product120gem pays 640.
  const Case cases[] = {{0, 300, 10}, {1, 640, 20}, {2, 1260, 30}, {3, 2000, 35}};
  EXPECT_EQ(IAPManager::Product350gem, "com.quillmoor.plumbrook.350gem");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    // Gems, effects and sounds start afresh for each pack, so the totals below belong to one
    // purchase.
    PlayerPrefSave::SetGem(5);
    effects.Clear();
    audio.played.clear();
    shop->BtnBuyIap(c.pack);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(manager->idBuy, IAPManager::kPacks[static_cast<size_t>(c.pack)].productId);
    Frames(1);
    ASSERT_NE(Store().PendingConfirmation(), nullptr);
    Store().Confirm();
    Seconds(1.5);
    EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 5 + c.gems);
    ASSERT_EQ(effects.Count("income"), 1);
    EXPECT_EQ(effects.Of("income")[0].id, 2);
    EXPECT_EQ(effects.Of("income")[0].amount, c.particles);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(audio.played, (std::vector<int>{2, 8}));
    EXPECT_TRUE(Store().UnfinishedPurchases().empty());
  }
}

TEST_F(GemShopTest, ACancelledOrDeclinedPurchaseShowsTheFailureToast) {
  Ready();
  PlayerPrefSave::SetGem(5);
  shop->BtnBuyIap(2);
  Frames(1);
  Store().Cancel();
  Frames(2);
  EXPECT_EQ(toastText->text, Text(63));
  EXPECT_FALSE(Waiting());
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 5);

  // Without this the second check could pass on the toast left by the first failure.
  toastText->text.clear();
  Store().FailNextPurchase(platform::PurchaseFailureReason::PaymentDeclined, "");
  shop->BtnBuyIap(0);
  Frames(1);
  Store().Confirm();
  Seconds(1.5);
  EXPECT_EQ(toastText->text, Text(63));
  EXPECT_FALSE(Waiting());
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 5);
}

TEST_F(GemShopTest, PricesAreTheDefaultsUntilTheStoreKnowsThem) {
  ASSERT_FALSE(manager->IsInitialized());
  popup->ShowPopup(false);
  EXPECT_EQ(shop->txtPrice50->text, "$1.99");
  EXPECT_EQ(shop->txtPrice120->text, "$3.99");
  EXPECT_EQ(shop->txtPrice350->text, "$6.99");
  EXPECT_EQ(shop->txtPrice800->text, "$9.99");
  EXPECT_EQ(analytics.Count("Open_shop"), 1);
  // The shop is closed and opened again around the connection, so the new prices are expected on
  // opening, not in a shop that stays open.
  popup->HidePopup(false);
  Ready();
  popup->ShowPopup(false);
  EXPECT_EQ(shop->txtPrice50->text, "1.99USD");
  EXPECT_EQ(shop->txtPrice800->text, "9.99USD");
  // A product the store does not know falls back to the price passed in, even when the store is
  // ready.
  EXPECT_EQ(manager->GetPrice("com.quillmoor.plumbrook.1000gem", "$0.99"), "$0.99");
}

TEST_F(GemShopTest, PacksPulseOneAfterAnotherEveryThreeAndAHalfSeconds) {
  popup->ShowPopup(false);
  // Each beat: 0.25 s into a pulse one pack is swelling, and 1 s after the pulse all are back.
  std::vector<int> order;
  // The first look is at 3.75 s and a beat lasts 1.0 + 2.5 = 3.5 s, so each look falls 0.25 s into
  // a pulse.
  Seconds(3.5 + 0.25);
  for (int beat = 0; beat < 5; ++beat) {
    for (int i = 0; i < 4; ++i) {
      // Each swollen pack is noted, so two at once would make the order too long; 1.01 keeps
      // rounding from counting as a pulse.
      if (shop->tfAnim[static_cast<size_t>(i)].Get()->transform().localScale.x > 1.01f) order.push_back(i);
    }
    Seconds(1.0);
    for (int i = 0; i < 4; ++i)
      EXPECT_FLOAT_EQ(shop->tfAnim[static_cast<size_t>(i)].Get()->transform().localScale.x, 1);
    Seconds(2.5);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0}));
  // Closed, the shop stops pulsing.
  popup->HidePopup(false);
  // The loop ends 0.25 s into the sixth pulse, so the shop closes while pack 1 is swelling, and
  // that pack too must be back at 1.
  Seconds(4);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(shop->tfAnim[static_cast<size_t>(i)].Get()->transform().localScale.x, 1);
}

TEST_F(GemShopTest, ADeliveryOfAnotherPackPaysThatPackAndFailsThePurchaseWaitedFor) {
  Ready();
  PlayerPrefSave::SetGem(5);
  // Armed before the tap: pack 0 is asked for, but Product120gem arrives, so 5 gems become 645.
  Store().DeliverOtherProductNext(IAPManager::Product120gem);
  shop->BtnBuyIap(0);
  Frames(1);
  Store().Confirm();
  Seconds(1.5);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 5 + 640);
  EXPECT_EQ(toastText->text, "+640 " + Text(261));
  EXPECT_FALSE(Waiting());
  ASSERT_EQ(effects.Count("income"), 1);
  EXPECT_EQ(effects.Of("income")[0].amount, 20);
  // Answered complete: the store does not deliver it again.
  EXPECT_TRUE(Store().UnfinishedPurchases().empty());
}

TEST_F(GemShopTest, APurchaseLeftFromAnEarlierRunIsPaidWhenTheStoreConnects) {
  // Added before Ready, while the store is not yet connected; no button is tapped, and 5 gems
  // become 2005.
  Store().AddUnfinishedPurchase(IAPManager::Product800gem);
  PlayerPrefSave::SetGem(5);
  Ready();
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 2005);
  EXPECT_TRUE(Store().UnfinishedPurchases().empty());
}

TEST_F(GemShopTest, AProductTheStoreDoesNotKnowEndsTheWait) {
  Ready();
  bool failed = false, completed = false;
  manager->BuyProduct(
      "com.quillmoor.plumbrook.1000gem", [&] { completed = true; }, [&] { failed = true; });
  // No frame runs after BuyProduct, so the failure has to be reported inside the call.
  EXPECT_TRUE(failed);
  EXPECT_FALSE(completed);
}

class GemShopWithoutStoreTest : public GemShopTest {
 protected:
  GemShopWithoutStoreTest() : GemShopTest(true) {}
};

TEST_F(GemShopWithoutStoreTest, TappingAPackWhileTheStoreIsDownEndsTheWaitWithTheToast) {
  // The same wait as in Ready, which can't be used here because it asserts that the store has
  // connected.
  Seconds(1.5);
  ASSERT_FALSE(manager->IsInitialized());
  shop->BtnBuyIap(1);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(toastText->text, Text(63));
  EXPECT_EQ(Store().PendingConfirmation(), nullptr);
}

}  // namespace
