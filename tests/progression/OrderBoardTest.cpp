// The order board: drawing orders from fixed random draws, the candidates and their fallback,
// the first order, top-ups at a level-up, the deliverable test, the delivery with its countdown,
// closing the board, and the order house's markers, level rule and door.
#include <cmath>
#include <string>
#include <vector>

#include "core/CurrencyManager.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Random.h"
#include "presentation/BaseUI.h"
#include "presentation/NotiManager.h"
#include "progression/HudTestSupport.h"
#include "progression/ItemOder.h"
#include "progression/OderHouse.h"
#include "progression/UIOder.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/hud/HudBuild.h"

namespace {

using hudtest::EventLog;

struct ExpLog {
  std::vector<float> gains;
  // A payload without a float is logged as -1, so it can't pass for a real gain.
  void On(const Observer::Payload& payload) { gains.push_back(payload.GetOr<float>(-1)); }
};

// The percent is the product's weight in the draw, not a chance out of a hundred: weights 10 and
// 30 give one quarter and three quarters.
ItemProduct Product(float price, int levelUnlock, float percent, float timeProduce, int quantity) {
  ItemProduct product;
  product.price = price;
  product.levelUnlock = levelUnlock;
  product.percent = percent;
  product.timeProduce = timeProduce;
  product.Quantity = quantity;
  product.icon = "product";
  return product;
}

class OrderBoardTest : public hudtest::HudFixture {
 protected:
  // One test points the service at the fixture's own hud, so the pointer is cleared before that
  // object goes away.
  ~OrderBoardTest() override { HudService::instance = nullptr; }

  // The board as the start-up scene builds it; it draws its orders at its first frame.
  void BuildBoard() {
    BuildOrderBoard(canvas);
    board = UIOder::instance;
    Frames(1);
  }
  // A small catalogue: 0 and 1 open at level 1, 2 locked until level 5.
  void SmallTables(std::vector<float> percentProduct, int countOder) {
    // A product's position in this list is its id. Products 0 and 1 differ strongly in time and
    // quantity so that both limits of the amount formula are reached.
    dataManager->dataProduct.listProduct = {Product(2, 1, 10, 60, 1), Product(5, 1, 30, 1, 10),
                                            Product(9, 5, 50, 10, 1)};
    DataOder row;
    // One chance in percent for each possible line of an order.
    row.percentProduct = std::move(percentProduct);
    row.CountOder = countOder;
    dataManager->dataOders = {row};
    // One entry per slot, the multiplier for the amount first and then the exp weight. There are
    // two entries, and the tests ask for at most two orders.
    dataManager->dataOders2 = {{5, 4}, {200, 4}};
  }
  ItemOder* Card(int slot) { return board->listItemOder[static_cast<size_t>(slot)]->GetComponent<ItemOder>(); }
  // The countdown text sits on the second child of the overlay that covers a claimed card.
  std::string CountdownText(int slot) {
    return Card(slot)->objNextOder->GetChild(1)->GetComponent<platform::Text>()->text;
  }

  UIOder* board = nullptr;
};

// The generation replayed from the same seed: the chance draw, r, then the weighted pick.
TEST_F(OrderBoardTest, OrdersFollowTheDrawsTheCandidatesAndTheSlotWeights) {
  SmallTables({100, 100, 0}, 2);
  // Marks the first order as done, so slot 0 gets a drawn order instead of the fixed one.
  PlayerPrefSave::SetFirstOder(1);
  platform::Random::InitState(1234);
  BuildBoard();
  ASSERT_EQ(board->oders.size(), 2u);

  // Seeding again restarts the sequence the board has just used. The replay matches only if it
  // makes the same draws in the same order, so a draw added to or removed from the generation must
  // be mirrored below.
  platform::Random::InitState(1234);
  const auto& catalogue = dataManager->dataProduct.listProduct;
  for (int slot = 0; slot < 2; ++slot) {
    const Oder& oder = board->oders[static_cast<size_t>(slot)];
    EXPECT_EQ(oder.nameOder, "oder " + std::to_string(slot));
    ASSERT_EQ(oder.ProductNeed.size(), 2u) << slot;
    std::vector<int> left = {0, 1};  // product 2 is locked
    const DataOder2 weights = dataManager->dataOders2[static_cast<size_t>(slot)];
    int exp = 0;
    float gold = 0;
    // The third line has chance 0 and is not made, but it still uses up a roll. Stopping after two
    // lines would shift all the draws of slot 1.
    for (size_t line = 0; line < 3; ++line) {
      const int roll = platform::Random::Range(0, 100);
      // The chance must be greater than the roll, so 100 beats each roll from 0 to 99 and 0 beats
      // none.
      if (!(dataManager->dataOders[0].percentProduct[line] > roll)) continue;
      const float r = platform::Random::Range(0.5f, 1.0f);
      float total = 0;
      for (int id : left) total += catalogue[static_cast<size_t>(id)].percent;
      const float drawn = platform::Random::Range(0.0f, total);
      // With both products left the total is 40: a draw up to 10 picks product 0, a higher one
      // product 1. With one left the draw can't exceed its weight, so left[1] is not read.
      const int id = catalogue[static_cast<size_t>(left[0])].percent >= drawn ? left[0] : left[1];
      left.erase(std::find(left.begin(), left.end(), id));
      const ItemProduct& product = catalogue[static_cast<size_t>(id)];
      // Slot 0 gives product 1 a base of 10 * 5 / 1 = 50, and slot 1 gives product 0 a base of 1 *
      // 200 / 60, about 3.3.
      const float base =
          std::clamp(static_cast<float>(product.Quantity * weights.Mutiplier) / product.timeProduce, 1.0f, 1000.0f);
      // Rounding up keeps the amount at 1 or more. A base of 50 with r = 0.5 asks for 25.
      const int need = static_cast<int>(std::ceil(r * base));
      EXPECT_EQ(oder.ProductNeed[line].idProduct, id) << slot << "/" << line;
      EXPECT_EQ(oder.ProductNeed[line].countNeed, need) << slot << "/" << line;
      EXPECT_EQ(oder.ProductNeed[line].countCurrent, 0);
      // Each line is rounded up before it is added, so rounding only the sum could give less. For
      // product 0 in slot 0, need 1 and r = 0.6 give 0.6 * 4 * 1.5 = 3.6, which counts as 4.
      exp += static_cast<int>(std::ceil(r * (weights.exp / product.Quantity * need) * 1.5));
      gold += product.price * need;
      // Slot 0: 5 / 60 is raised to 1; slot 1: product 1's 2000 is capped to 1000.
      if (slot == 0 && id == 0) {
        // With a base of 1, r between 0.5 and 1 always rounds up to 1.
        EXPECT_EQ(need, 1);
      }
      if (slot == 1 && id == 1) {
        EXPECT_GE(need, 500);
        EXPECT_LE(need, 1000);
      }
    }
    // One order never asks twice for a product while candidates remain.
    EXPECT_NE(oder.ProductNeed[0].idProduct, oder.ProductNeed[1].idProduct);
    EXPECT_FLOAT_EQ(oder.exp, static_cast<float>(exp)) << slot;
    EXPECT_FLOAT_EQ(oder.gold, gold) << slot;
  }
}

TEST_F(OrderBoardTest, WeightedDrawWalksTheRunningSumAndFallsBackToProductZero) {
  platform::Random::InitState(77);
  SmallTables({100}, 1);
  BuildBoard();
  const auto& catalogue = dataManager->dataProduct.listProduct;
  // The list holds pointers into the catalogue, as the address check below shows, so the catalogue
  // must not be resized while the list is in use.
  std::vector<const ItemProduct*> list = UIOder::UnlockedProducts(catalogue, 1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], &catalogue[0]);
  // Weights 10 and 30: about a quarter of the draws pick product 0.
  int zeros = 0;
  for (int i = 0; i < 4000; ++i) {
    // The draw removes the picked product from the list it is given, so each round needs a fresh
    // copy.
    std::vector<const ItemProduct*> copy = list;
    const int id = board->idProductRandom(copy);
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_NE(copy[0], &catalogue[static_cast<size_t>(id)]);
    zeros += id == 0;
  }
  // The standard deviation over 4000 draws is about 0.007, so the tolerance is more than four of
  // them.
  EXPECT_NEAR(zeros / 4000.0, 0.25, 0.03);
  std::vector<const ItemProduct*> empty;
  // With no candidates the answer is still a product id, 0, not an error value.
  EXPECT_EQ(board->idProductRandom(empty), 0);
}

TEST_F(OrderBoardTest, LinesBeyondTheCandidatesTakeProductZero) {
  SmallTables({100, 100, 100}, 1);
  // Product 2 also opens at level 5. The first line uses up product 1, and the other two fall back
  // to product 0 although it is locked and then appears twice.
  dataManager->dataProduct.listProduct[0].levelUnlock = 5;  // only product 1 is a candidate
  PlayerPrefSave::SetFirstOder(1);
  BuildBoard();
  const Oder& oder = board->oders[0];
  ASSERT_EQ(oder.ProductNeed.size(), 3u);
  EXPECT_EQ(oder.ProductNeed[0].idProduct, 1);
  EXPECT_EQ(oder.ProductNeed[1].idProduct, 0);
  EXPECT_EQ(oder.ProductNeed[2].idProduct, 0);
}

TEST_F(OrderBoardTest, ChanceEntriesOfAHundredAndZeroAlwaysAndNeverMakeTheirLine) {
  platform::Random::InitState(77);
  SmallTables({100, 50, 0}, 2);
  PlayerPrefSave::SetFirstOder(1);
  BuildBoard();
  int second = 0;
  for (int i = 0; i < 400; ++i) {
    // The same order is drawn again in place. The limit of two lines holds over 400 rounds only
    // because the old lines are replaced, not added to.
    board->NewValueForItemOder(board->oders[1]);
    const size_t lines = board->oders[1].ProductNeed.size();
    ASSERT_GE(lines, 1u);
    ASSERT_LE(lines, 2u);
    second += lines == 2;
  }
  // The standard deviation is 0.025 for 400 rounds, so the tolerance is four of them.
  EXPECT_NEAR(second / 400.0, 0.5, 0.1);
}

TEST_F(OrderBoardTest, TheFirstOrderHoldsSlotZeroOfANewGame) {
  // Neither the small tables nor the first-order flag is set, so this is the state of a new save.
  BuildBoard();
  ASSERT_EQ(board->oders.size(), 2u);  // level 1's count
  const Oder& first = board->oders[0];
  ASSERT_EQ(first.ProductNeed.size(), 2u);
  EXPECT_EQ(first.ProductNeed[0].idProduct, 8);
  EXPECT_EQ(first.ProductNeed[0].countNeed, 6);
  EXPECT_EQ(first.ProductNeed[1].idProduct, 10);
  EXPECT_EQ(first.ProductNeed[1].countNeed, 1);
  const auto& catalogue = dataManager->dataProduct.listProduct;
  EXPECT_FLOAT_EQ(first.exp, 63);
  EXPECT_FLOAT_EQ(first.gold, 6 * catalogue[8].price + catalogue[10].price);
  EXPECT_EQ(first.nameOder, "oder 0");
  // Level 1 orders have one line, so slot 1 is a drawn order.
  EXPECT_EQ(board->oders[1].ProductNeed.size(), 1u);
}

TEST_F(OrderBoardTest, ALevelUpAppendsOrdersAndKeepsTheOnesOnTheBoard) {
  PlayerPrefSave::SetFirstOder(1);
  BuildBoard();
  ASSERT_EQ(board->oders.size(), 2u);
  // Copies of the orders, so later changes on the board can't alter what they are compared with.
  const std::vector<Oder> before(board->oders.begin(), board->oders.end());
  const Oder* slot0 = &board->oders[0];
  PlayerPrefSave::SetLevelCurrent(3);
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnLevelUp);
  // No frame has run since the event, so the board must add the order while handling it.
  ASSERT_EQ(board->oders.size(), 3u);
  EXPECT_EQ(board->oders[2].nameOder, "oder 2");
  EXPECT_EQ(&board->oders[0], slot0);  // the cards keep pointing at their orders
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(board->oders[i].ProductNeed.size(), before[i].ProductNeed.size());
    EXPECT_EQ(board->oders[i].ProductNeed[0].idProduct, before[i].ProductNeed[0].idProduct);
    EXPECT_EQ(board->oders[i].ProductNeed[0].countNeed, before[i].ProductNeed[0].countNeed);
  }
  // A later row with a smaller count removes nothing.
  PlayerPrefSave::SetLevelCurrent(1);
  // Level 1 asks for two orders and the board holds three.
  board->NewOder();
  EXPECT_EQ(board->oders.size(), 3u);
}

TEST_F(OrderBoardTest, DeliverableWhenTheStockCoversEveryProductsTotalNeed) {
  struct Case {
    std::vector<ItemOderNeed> lines;
    int stock0, stock1;
    bool deliverable;
  };
  // In each line the first number is the product and the last the amount needed.
  const Case cases[] = {
      {{}, 0, 0, true},                       // no lines
      {{{0, 0, 3}}, 3, 0, true},              // exactly covered
      {{{0, 0, 3}}, 2, 0, false},             // one short
      {{{0, 0, 3}, {1, 0, 1}}, 3, 0, false},  // every line counts
      {{{0, 0, 3}, {0, 0, 2}}, 4, 0, false},  // the same product on two lines: 5 in all
      {{{0, 0, 3}, {0, 0, 2}}, 5, 0, true},
  };
  for (const Case& c : cases) {
    // The call adds a difference, so the target minus the current stock sets an exact amount:
    // going from 3 to 2 passes -1.
    PlayerPrefSave::ChangeTotalProduct(0, c.stock0 - PlayerPrefSave::GetTotalProduct(0));
    PlayerPrefSave::ChangeTotalProduct(1, c.stock1 - PlayerPrefSave::GetTotalProduct(1));
    Oder oder;
    oder.ProductNeed = c.lines;
    EXPECT_EQ(UIOder::IsDeliverable(oder), c.deliverable) << c.lines.size() << " lines, stock " << c.stock0;
  }
}

TEST_F(OrderBoardTest, DeliveryPaysAndTheNextOrderShowsAfterTheCountdown) {
  // This is the order mission, and the first-order flag is still unset, so slot 0 holds the fixed
  // order: six of product 8 and one of product 10.
  PlayerPrefSave::SetIdMissionCurrent(6);
  BuildBoard();
  ExpLog exp;
  EventLog missions;
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnChangeExp,
                                                         Observer::Callback::Bind(&exp, &ExpLog::On));
  Listen(Observer::EventID::OnUpdateMission, missions);
  // One more than needed, so that the card shows 7/6 and the delivery leaves exactly one behind.
  wallet->ChangeProduct(8, 7);
  wallet->ChangeProduct(10, 1);
  const double gold = PlayerPrefSave::Gold();
  // Read before the claim, because the claim puts a new order with its own price into the slot.
  const float paid = board->oders[0].gold;
  board->ShowOderOnUI();
  ItemOder* card = Card(0);
  EXPECT_EQ(card->listItemProducts[0]->GetChild(1)->GetComponent<platform::Text>()->text, "7/6");
  EXPECT_EQ(card->imgClaim->sprite, card->spr_enough);

  // Drops earlier sounds, so the list checked below holds only those of the claim.
  audio.played.clear();
  card->btnClaim->onClick.Invoke();
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(8), 1);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(10), 0);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold() - gold, paid);
  ASSERT_EQ(exp.gains.size(), 1u);
  EXPECT_FLOAT_EQ(exp.gains[0], 63);
  ASSERT_EQ(missions.missions.size(), 1u);
  EXPECT_EQ(missions.missions[0].id, 6);
  EXPECT_EQ(missions.missions[0].count, 1);
  EXPECT_EQ(PlayerPrefSave::FirstOder(), 1);
  // The delivery's sound, then the board closing itself on the tutorial's delivery.
  EXPECT_EQ(audio.played, (std::vector<int>{27, 3}));
  EXPECT_FALSE(board->popup->IsShown());
  // The slot holds a drawn order now; the card still shows the old one under the overlay.
  EXPECT_EQ(board->oders[0].nameOder, "oder 0");
  EXPECT_EQ(board->oders[0].ProductNeed.size(), 1u);
  EXPECT_TRUE(card->objNextOder->activeSelf());
  EXPECT_EQ(CountdownText(0), "Next order in " + CurrencyManager::ConvertTime(5));
  EXPECT_TRUE(card->listItemProducts[1]->activeSelf());

  // The text reads 4 once two full seconds have passed, although the overlay lasts five seconds in
  // all.
  Seconds(2.01);
  EXPECT_EQ(CountdownText(0), "Next order in " + CurrencyManager::ConvertTime(4));
  // That makes 4.91 seconds, still covered; the next 0.2 pass the five-second mark.
  Seconds(2.9);
  EXPECT_TRUE(card->objNextOder->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(card->objNextOder->activeSelf());
  // The card has been refilled with the new one-line order, so the old order's second product is
  // gone.
  EXPECT_FALSE(card->listItemProducts[1]->activeSelf());
  const ItemOderNeed& line = board->oders[0].ProductNeed[0];
  EXPECT_EQ(card->listItemProducts[0]->GetChild(1)->GetComponent<platform::Text>()->text,
            std::to_string(PlayerPrefSave::GetTotalProduct(line.idProduct)) + "/" + std::to_string(line.countNeed));
  // The countdown must not start again by itself.
  Seconds(3);
  EXPECT_FALSE(card->objNextOder->activeSelf());
}

TEST_F(OrderBoardTest, ClaimingWithoutTheStockChangesNothing) {
  BuildBoard();
  ExpLog exp;
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnChangeExp,
                                                         Observer::Callback::Bind(&exp, &ExpLog::On));
  // The toast that tells the player why.
  platform::GameObject* toast = platform::GameObject::Create("Toast", nullptr, true);
  auto* noti = toast->AddComponent<NotiManager>();
  noti->txtDes = platform::GameObject::Create("Text", toast, true)->AddComponent<platform::Text>();
  // Gives the new toast component a frame to start before a message is sent to it.
  Frames(1);
  // Five of the six needed, while product 10 is fully covered: one short line is enough to refuse
  // the claim.
  wallet->ChangeProduct(8, 5);
  wallet->ChangeProduct(10, 1);
  const double gold = PlayerPrefSave::Gold();
  board->ShowOderOnUI();
  EXPECT_EQ(Card(0)->imgClaim->sprite, Card(0)->spr_notEnough);
  Card(0)->btnClAIM();
  EXPECT_EQ(audio.played.back(), 2);
  EXPECT_EQ(noti->txtDes->text, LanguageManager::instance->GetValueLanguage(36));
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(8), 5);
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), gold);
  EXPECT_TRUE(exp.gains.empty());
  // The refused claim must not mark the first order as delivered.
  EXPECT_EQ(PlayerPrefSave::FirstOder(), 0);
  EXPECT_FALSE(Card(0)->objNextOder->activeSelf());
}

TEST_F(OrderBoardTest, ClosingTheBoardMayShowAnInterstitialFromLevelSix) {
  platform::Random::InitState(77);
  PlayerPrefSave::SetIdMissionCurrent(9);
  HudService::instance = &hud;
  BuildBoard();
  // Both levels use the same board and only the save changes, so the level has to be read at
  // closing time.
  for (int level : {5, 6}) {
    PlayerPrefSave::SetLevelCurrent(level);
    ads.inters.clear();
    for (int i = 0; i < 200; ++i) {
      // The board is opened before each closing, so 200 rounds give 200 separate chances for an
      // ad.
      board->ShowOderOnUI();
      board->popup->HidePopup(false);
    }
    if (level < 6) {
      EXPECT_TRUE(ads.inters.empty());
    } else {
      // About half the closings show one. The standard deviation is about 0.035, so the tolerance
      // is a little over three of them.
      EXPECT_NEAR(ads.inters.size() / 200.0, 0.5, 0.12);
      EXPECT_EQ(ads.inters[0], "uiOder");
    }
  }
  // After the tutorial, closing gives the HUD its facility group back.
  EXPECT_EQ(hud.offUIMachine.back(), true);
  EXPECT_EQ(camera.calls.back(), "HideTarget");
}

class OrderHouseTest : public OrderBoardTest {
 protected:
  void BuildHouse() {
    layout = std::make_unique<LayoutDocument>(
        hudtest::WriteLayout(R"({"entries": [{"kind": "OderHouse", "name": "OderHouse", "position": [0, 10]}]})"));
    context = std::make_unique<FarmBuildContext>(hudtest::Tables(), *layout);
    context->root = platform::GameObject::Create("Farm");
    BuildBuildings(*context);
    house = context->Lookup("OderHouse")->GetComponent<OderHouse>();
    // The house stands at z = 10, so the player starts 30 units away, clear of its door.
    player = MakePlayer({0, 1, -20});
    Frames(2);
  }
  // The context is built from a reference to the layout; declared first, the layout is also
  // destroyed last.
  std::unique_ptr<LayoutDocument> layout;
  std::unique_ptr<FarmBuildContext> context;
  OderHouse* house = nullptr;
  platform::GameObject* player = nullptr;
};

TEST_F(OrderHouseTest, MarkersShowTheSlotsAndWhichOrdersCanBeDelivered) {
  BuildBoard();
  BuildHouse();
  ASSERT_EQ(house->UIOder, board);
  // One letter per marker: a dash for a hidden one, R when its first child is lit, and o for an
  // order that can't be delivered yet.
  auto shown = [&] {
    std::string marks;
    for (const auto& marker : house->ItemOder)
      marks += !marker->activeSelf() ? '-' : marker->GetChild(0)->activeSelf() ? 'R' : 'o';
    return marks;
  };
  // Replaces the drawn order with a known need of five of product 0, which stays out of stock, so
  // slot 1 can't become ready by chance.
  board->oders[1].ProductNeed = {{0, 0, 5}};
  house->OnChangeProduct({});
  EXPECT_EQ(shown(), "oo-------");
  wallet->ChangeProduct(8, 6);
  wallet->ChangeProduct(10, 1);
  // No direct call to the house this time: changing the stock through the wallet has to update the
  // markers.
  EXPECT_EQ(shown(), "Ro-------");
}

TEST_F(OrderHouseTest, TheHouseShowsFromLevelThreeAndOpensTheBoardFromTheOrderMission) {
  struct Case {
    int level, mission;
    bool visible, ring, opens;
  };
  // Each condition shows alone: the ring follows the mission even at level 2, where the house is
  // scaled to zero, the house follows the level, and the door needs both.
  const Case cases[] = {{2, 9, false, true, false}, {3, 5, true, false, false}, {3, 6, true, true, true}};
  BuildBoard();
  BuildHouse();
  EventLog opened;
  Listen(Observer::EventID::OnShowUIOder, opened);
  for (const Case& c : cases) {
    PlayerPrefSave::SetLevelCurrent(c.level);
    PlayerPrefSave::SetIdMissionCurrent(c.mission);
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnLevelUp);
    // Clears the counts of the previous case; the listener stays bound, since the object keeps its
    // address.
    opened = {};
    Frames(1);
    EXPECT_EQ(house->transform().localScale.x, c.visible ? 1.0f : 0.0f) << c.level;
    EXPECT_EQ(house->objCircle->activeSelf(), c.ring) << c.mission;
    // This is z = 5.6, which is 4.4 in front of the house and inside its door zone.
    player->transform().SetPosition({0, 1, 10 - 2.5f - 1.9f});
    Frames(3);
    EXPECT_EQ(opened.count, c.opens ? 1 : 0) << c.level << " " << c.mission;
    if (c.opens) {
      ASSERT_EQ(opened.targets.size(), 1u);
      EXPECT_EQ(opened.targets[0], &house->transform());
      EXPECT_TRUE(board->popup->IsShown());
      EXPECT_EQ(camera.calls.back(), "ViewTarget OderHouse");
    }
    // Leaving the zone and closing the board lets the next case enter the door anew.
    player->transform().SetPosition({0, 1, -20});
    Frames(3);
    board->popup->HidePopup(false);
  }
}

}  // namespace
