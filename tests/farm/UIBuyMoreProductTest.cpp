// The buy-more popup: its gem price, paying with gems, watching a video, and the requester's
// completion.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "farm/UIBuyMoreProduct.h"
#include "presentation/BaseUI.h"
#include "scenes/hud/HudBuild.h"

namespace farmtest {
namespace {

using platform::GameObject;

// Checks the gem price as a plain calculation, then the popup as a requester and a player use it.
// A posted request carries a product, an amount and an optional completion; the popup shows it
// until gems or a finished video pay for it. Payment adds the amount to the stock and runs the
// completion. The tests press the buttons directly and compare stock, gems, toast and ad counters
// before and after.
constexpr int kWheat = 0, kEgg = 8, kCheese = 13;

struct GemCase {
  float exp;
  int quantity;
  int count;
  int gems;
  // googletest finds this function by argument-dependent lookup and uses it to print a case;
  // otherwise the struct would show up as raw bytes.
  friend void PrintTo(const GemCase& c, std::ostream* out) {
    *out << "exp " << c.exp << ", quantity " << c.quantity << ", " << c.count << " units";
  }
};

class BuyMorePopupPriceTest : public testing::TestWithParam<GemCase> {};

// Whole experience is divided by the quantity and multiplied by the count: 12 / 4 = 3, and 3 * 3 =
// 9 gems. The result is then held between 5 and 10000.
TEST_P(BuyMorePopupPriceTest, PriceIsExperiencePerUnitTimesTheAmountWithinBounds) {
  ItemProduct product;
  product.exp = GetParam().exp;
  product.Quantity = GetParam().quantity;
  EXPECT_EQ(UIBuyMoreProduct::GemPrice(product, GetParam().count), GetParam().gems);
}

// At the bounds, 3 * 1 = 3 is raised to 5, and 5000 * 3 = 15000 is cut to 10000.
INSTANTIATE_TEST_SUITE_P(Cases, BuyMorePopupPriceTest,
                         testing::Values(GemCase{12, 1, 3, 36}, GemCase{12, 4, 3, 9}, GemCase{3, 1, 1, 5},
                                         GemCase{12.9f, 1, 1, 12},    // experience truncated first
                                         GemCase{2, 3, 5, 5},         // 2 div 3 is 0: the floor
                                         GemCase{5000, 1, 3, 10000},  // the ceiling
                                         GemCase{12, 0, 3, 5}));      // no quantity: quotient 0

class BuyMorePopupTest : public FarmFixture {
 protected:
  BuyMorePopupTest() {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    BuildBuyMorePanel(canvas);
    Frames(1);
    popup = GameObject::Find("UIBuyMoreProduct")->GetComponent<UIBuyMoreProduct>();
    // Empties the cheese stock, so its total later equals the amount bought. Wheat and eggs are
    // not reset, and tests using them compare with a count taken beforehand.
    PlayerPrefSave::ChangeTotalProduct(kCheese, -PlayerPrefSave::GetTotalProduct(kCheese));
  }
  // The completion is optional; a request without one is still paid out.
  void Request(int id, int count, std::function<void()> complete = nullptr) {
    MessageBuyMoreProduct message;
    message.idProduct = id;
    message.count = count;
    message.actionBuyComplete = std::move(complete);
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnBuyMoreProduct, message);
  }
  UIBuyMoreProduct* popup = nullptr;
};

TEST_F(BuyMorePopupTest, ARequestShowsTheProductTheAmountAndThePriceWithTheMediumAd) {
  Request(kCheese, 2);
  EXPECT_TRUE(popup->popup->IsShown());
  EXPECT_EQ(popup->txtCountProduct->text, "+2");
  EXPECT_EQ(popup->gemNeed, 24);  // cheese: 12 experience a unit
  EXPECT_EQ(popup->txtCountGem->text, "24");
  EXPECT_EQ(popup->icon->sprite, Product(kCheese).icon);
  EXPECT_EQ(ads.mrecShown, 1);
}

TEST_F(BuyMorePopupTest, PayingWithGemsAddsTheAmountWithoutAChangeNoticeAndRunsTheCompletion) {
  PlayerPrefSave::SetGem(30);
  int completions = 0;
  Request(kCheese, 2, [&completions] { ++completions; });
  // Taken after the request, so only notices caused by the payment would count.
  const int changes = log.productChanges;
  popup->btnGem->onClick.Invoke();
  // Two units at 12 gems each cost 24, which leaves 6 of the 30.
  EXPECT_EQ(PlayerPrefSave::Gem(), 6);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kCheese), 2);
  // The stock grows without a change notice, so a requester learns of the purchase through its
  // completion.
  EXPECT_EQ(log.productChanges, changes);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(popup->popup->IsShown());
  EXPECT_EQ(ads.mrecHidden, 1);
}

TEST_F(BuyMorePopupTest, ShortOfGemsRefusesWithAToastAndCloses) {
  // One gem short of the price of 24.
  PlayerPrefSave::SetGem(23);
  int completions = 0;
  Request(kCheese, 2, [&completions] { ++completions; });
  popup->btnGem->onClick.Invoke();
  EXPECT_EQ(toastText->text, "Not enough gems");
  EXPECT_EQ(PlayerPrefSave::Gem(), 23);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kCheese), 0);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(popup->popup->IsShown());
  EXPECT_EQ(ads.mrecHidden, 1);
}

TEST_F(BuyMorePopupTest, AVideoClosesThePopupAtOnceAndPaysWhenWatched) {
  int completions = 0;
  Request(kCheese, 2, [&completions] { ++completions; });
  popup->btnAds->onClick.Invoke();
  EXPECT_EQ(ads.placements.back(), "buy more product");
  EXPECT_FALSE(popup->popup->IsShown());
  EXPECT_EQ(ads.mrecHidden, 1);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kCheese), 0);
  // The fake holds the video open until this call, which lets the checks above see the popup
  // closed but nothing paid yet.
  ads.FinishVideo();
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kCheese), 2);
  EXPECT_EQ(completions, 1);
}

// The payout reads the request held by the popup when the video ends, not the one shown when the
// button was pressed.
TEST_F(BuyMorePopupTest, TheVideoPaysTheRequestShownWhenItEnds) {
  Request(kCheese, 2);
  popup->btnAds->onClick.Invoke();
  Request(kEgg, 5);  // a new request replaces the one shown while the video plays
  const int eggs = PlayerPrefSave::GetTotalProduct(kEgg);
  ads.FinishVideo();
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kEgg), eggs + 5);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kCheese), 0);
}

TEST_F(BuyMorePopupTest, NoVideoShowsAToastAndAddsNothing) {
  // With this outcome the fake answers within the click, so the test needs no FinishVideo.
  ads.outcome = FakeAds::Outcome::Failed;
  int completions = 0;
  Request(kWheat, 3, [&completions] { ++completions; });
  const int wheat = PlayerPrefSave::GetTotalProduct(kWheat);
  popup->btnAds->onClick.Invoke();
  EXPECT_EQ(toastText->text, "No video is available right now");
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), wheat);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(popup->popup->IsShown());
}

TEST_F(BuyMorePopupTest, WithoutAnAdServiceTheVideoButtonOnlyCloses) {
  // Cleared before the request, so both showing the popup and pressing the video button have to
  // cope without a service.
  AdService::instance = nullptr;
  Request(kCheese, 2);
  popup->btnAds->onClick.Invoke();
  EXPECT_FALSE(popup->popup->IsShown());
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kCheese), 0);
}

}  // namespace
}  // namespace farmtest
