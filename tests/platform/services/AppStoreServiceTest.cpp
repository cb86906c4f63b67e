// The simulated app store: initialise, confirm or cancel, failures, wrong-product deliveries.
#include <string>
#include <vector>

#include "ServiceTestSupport.h"

namespace {

using platform::PurchaseAnswer;
using platform::PurchaseDelivery;
using platform::PurchaseFailure;
using platform::PurchaseFailureReason;
using platform::StoreInitFailure;
using servicetest::ServicesTest;

const std::vector<std::string> kRegistered = {"gems.small", "gems.medium", "gems.large", "gems.huge"};

// Every answer of the store goes into one list, so a test can also check the order between kinds,
// such as "initialised" before "delivered".
class StoreTest : public ServicesTest {
 protected:
  // Derived fixtures pass their own settings here because these must be fixed before the base is
  // built.
  explicit StoreTest(platform::ServiceSettings settings = servicetest::TestSettings())
      : ServicesTest(std::move(settings)) {
    Store().initialised.Add([this] { seen.push_back("initialised"); });
    Store().initialiseFailed.Add([this](StoreInitFailure reason, const std::string& message) {
      seen.push_back(std::string("initFailed:") + platform::StoreInitFailureName(reason) + ":" + message);
    });
    Store().purchaseFailed.Add([this](const PurchaseFailure& failure) {
      seen.push_back("failed:" + failure.productId + ":" + platform::PurchaseFailureReasonName(failure.reason) + ":" +
                     failure.description);
    });
    // The answer is read when a delivery arrives, so a test can change it at any point before
    // that.
    Store().SetDeliveryHandler([this](const PurchaseDelivery& delivery) {
      seen.push_back("delivered:" + delivery.productId);
      deliveries.push_back(delivery);
      return answer;
    });
  }
  platform::AppStoreService& Store() { return hub.appStore(); }
  // Clears the "initialised" word so that purchase tests start from an empty list. Recorded
  // deliveries and the chosen answer are left alone.
  void Initialise() {
    Store().Initialise(kRegistered);
    RealSeconds(0.5);
    ASSERT_TRUE(Store().IsInitialised());
    seen.clear();
  }
  std::vector<std::string> seen;
  std::vector<PurchaseDelivery> deliveries;
  PurchaseAnswer answer = PurchaseAnswer::Complete;
};

using Words = std::vector<std::string>;

// An id that is not sold is left out without an error as long as another one is sold: three are
// registered here and two become products. Until the store has answered, lookups return null.
TEST_F(StoreTest, InitialisesWithTheRegisteredProductsAndTheirPrices) {
  Store().Initialise({"gems.large", "gems.small", "not.sold"});
  EXPECT_FALSE(Store().IsInitialised());
  EXPECT_EQ(Store().FindProduct("gems.small"), nullptr);
  RealSeconds(0.5);
  EXPECT_EQ(seen, Words{"initialised"});
  ASSERT_EQ(Store().Products().size(), 2u);
  EXPECT_EQ(Store().Products()[0].id, "gems.large");  // in the order of registration
  const platform::StoreProduct* small = Store().FindProduct("gems.small");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->priceText, "$1.99");
  EXPECT_EQ(small->currencyCode, "USD");
  EXPECT_DOUBLE_EQ(small->price, 1.99);
  EXPECT_EQ(Store().FindProduct("not.sold"), nullptr);
}

TEST_F(StoreTest, ConfirmedPurchaseIsDeliveredWithATransaction) {
  Initialise();
  Store().Purchase("gems.large");
  // The confirmation is there as soon as Purchase returns, without a frame in between, and it is
  // gone again once Confirm is called.
  const platform::PurchaseConfirmation* asked = hub.PendingPurchase();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->productId, "gems.large");
  EXPECT_EQ(asked->priceText, "$6.99");
  EXPECT_EQ(asked->title, "Crate of gems");
  RealSeconds(2);
  EXPECT_TRUE(seen.empty());  // waits for the player's answer
  EXPECT_TRUE(Store().Confirm());
  EXPECT_EQ(hub.PendingPurchase(), nullptr);
  EXPECT_TRUE(seen.empty());
  // The delivery takes 0.5 s from Confirm; the 2 s spent waiting before it do not count.
  RealSeconds(0.5);
  EXPECT_EQ(seen, Words{"delivered:gems.large"});
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_FALSE(deliveries[0].transactionId.empty());
  // Answering Complete finishes the purchase, so nothing is left to deliver again.
  EXPECT_TRUE(Store().UnfinishedPurchases().empty());
}

// Cancel settles the purchase, so a Confirm after it finds nothing and returns false. The failure
// comes at the next frame without the 0.5 s delay, and the longer wait rules out a late delivery.
TEST_F(StoreTest, CancelledPurchaseIsReportedAsCancelledByThePlayer) {
  Initialise();
  Store().Purchase("gems.small");
  EXPECT_TRUE(Store().Cancel());
  EXPECT_FALSE(Store().Confirm());
  EXPECT_TRUE(seen.empty());
  Frames(1);
  EXPECT_EQ(seen, Words{"failed:gems.small:UserCancelled:the player cancelled the purchase"});
  RealSeconds(2);
  EXPECT_TRUE(deliveries.empty());
}

TEST_F(StoreTest, FailedPurchaseCarriesReasonAndDescription) {
  Initialise();
  // The failure is set before the purchase but reported only after Confirm, and it is used up by
  // that one purchase.
  Store().FailNextPurchase(PurchaseFailureReason::PaymentDeclined, "card expired");
  Store().Purchase("gems.medium");
  Store().Confirm();
  RealSeconds(0.5);
  EXPECT_EQ(seen, Words{"failed:gems.medium:PaymentDeclined:card expired"});
  EXPECT_TRUE(deliveries.empty());
  // The store is free again, and the next purchase goes through.
  Store().Purchase("gems.medium");
  Store().Confirm();
  RealSeconds(0.5);
  // Only the last word is compared, because the list still holds the earlier failure.
  EXPECT_EQ(seen.back(), "delivered:gems.medium");
}

TEST_F(StoreTest, RefusedRequestsAreAnsweredAsFailures) {
  struct Case {
    std::string product;
    bool initialise;
    std::string expected;
  };
  // The order matters: the first case needs a store that is not initialised, and the second one
  // initialises it for the rest of the test.
  const Case cases[] = {
      {"gems.small", false, "failed:gems.small:PurchasingUnavailable:the store is not initialised"},
      {"gems.unknown", true, "failed:gems.unknown:ProductUnavailable:the product is not sold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    if (c.initialise && !Store().IsInitialised()) Initialise();
    Store().Purchase(c.product);
    EXPECT_EQ(hub.PendingPurchase(), nullptr);
    Frames(1);
    EXPECT_EQ(seen, Words{c.expected});
    seen.clear();
  }
  // Relies on the store initialised by the loop. The second request is refused, while the first
  // gets no word because it is still waiting for its answer.
  Store().Purchase("gems.small");
  Store().Purchase("gems.huge");  // while the first one waits for its answer
  Frames(1);
  EXPECT_EQ(seen, Words{"failed:gems.huge:ExistingPurchasePending:another purchase is under way"});
}

// Nothing reports the product that was asked for, so a delivery handler has to go by the product
// id in the delivery, not by what it last requested.
TEST_F(StoreTest, SimulationCanDeliverAnotherProductThanTheOneBought) {
  Initialise();
  Store().DeliverOtherProductNext("gems.medium");
  Store().Purchase("gems.small");
  Store().Confirm();
  RealSeconds(0.5);
  EXPECT_EQ(seen, Words{"delivered:gems.medium"});
}

TEST_F(StoreTest, PendingAndLeftOverDeliveriesComeAgainAfterInitialise) {
  // Added before Initialise, so it stays in the store until that is done and is then delivered
  // after "initialised". The default answer, Complete, clears it.
  Store().AddUnfinishedPurchase("gems.huge");  // from an earlier run
  Store().Initialise(kRegistered);
  RealSeconds(0.5);
  EXPECT_EQ(seen, (Words{"initialised", "delivered:gems.huge"}));
  EXPECT_TRUE(Store().UnfinishedPurchases().empty());

  // A delivery answered with Pending stays on the unfinished list until it is confirmed by its
  // transaction id. The last delivery is the right one here, as "gems.huge" came before it.
  answer = PurchaseAnswer::Pending;
  Store().Purchase("gems.small");
  Store().Confirm();
  RealSeconds(0.5);
  ASSERT_EQ(Store().UnfinishedPurchases().size(), 1u);
  Store().ConfirmPendingPurchase(deliveries.back().transactionId);
  EXPECT_TRUE(Store().UnfinishedPurchases().empty());
}

// The reason is given by name, and the same name comes back in the "initFailed" word.
platform::ServiceSettings FailingStore(const std::string& message) {
  platform::ServiceSettings settings = servicetest::TestSettings();
  settings.appStore.initialiseFails = true;
  settings.appStore.initialiseFailureReason = "AppNotKnown";
  settings.appStore.initialiseFailureMessage = message;
  return settings;
}

class FailingStoreTest : public StoreTest {
 protected:
  FailingStoreTest() : StoreTest(FailingStore("unknown app")) {}
};

TEST_F(FailingStoreTest, InitialiseFailureCarriesReasonAndMessage) {
  Store().Initialise(kRegistered);
  RealSeconds(0.5);
  EXPECT_EQ(seen, Words{"initFailed:AppNotKnown:unknown app"});
  EXPECT_FALSE(Store().IsInitialised());
  EXPECT_EQ(Store().FindProduct("gems.small"), nullptr);
}

// A single product that is sold would be enough to initialise; with none, the whole store fails.
TEST_F(StoreTest, InitialiseFailsWhenNoRegisteredProductIsSold) {
  Store().Initialise({"not.sold"});
  RealSeconds(0.5);
  EXPECT_EQ(seen, Words{"initFailed:NoProductsAvailable:none of the registered products is sold"});
}

platform::ServiceSettings AutomaticBuyer() {
  platform::ServiceSettings settings = servicetest::TestSettings();
  settings.appStore.confirmAutomatically = true;
  return settings;
}

class AutomaticBuyerTest : public StoreTest {
 protected:
  AutomaticBuyerTest() : StoreTest(AutomaticBuyer()) {}
};

// Even the automatic buyer leaves the confirmation open at first and answers it later. With a
// player present it no longer answers, so after 2 s the second purchase is still waiting.
TEST_F(AutomaticBuyerTest, HeadlessBuyerConfirmsByItselfUnlessAPlayerIsPresent) {
  Initialise();
  Store().Purchase("gems.small");
  EXPECT_NE(hub.PendingPurchase(), nullptr);
  RealSeconds(0.6);
  EXPECT_EQ(seen, Words{"delivered:gems.small"});
  seen.clear();
  hub.SetPlayerPresent(true);
  Store().Purchase("gems.small");
  RealSeconds(2);
  EXPECT_TRUE(seen.empty());
  EXPECT_NE(hub.PendingPurchase(), nullptr);
}

}  // namespace
