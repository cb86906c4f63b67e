// The storage house and panel: rows of what is in stock, the sell popup's amount and price,
// the sale at half price, the closing interstitial and the building's level and mission rules.
#include <string>

#include "core/PlayerPrefSave.h"
#include "farm/StorageHouse.h"
#include "farm/UIStorageHouse.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "progression/HudTestSupport.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/hud/HudBuild.h"

namespace {

using hudtest::EventLog;

class StorageTest : public hudtest::HudFixture {
 protected:
  StorageTest() {
    // The service is installed before the panel is built, and two frames pass before any test
    // reads the rows.
    HudService::instance = &hud;
    BuildStoragePanel(canvas);
    storage = canvas->FindChild("UIStorageHouse")->GetComponent<UIStorageHouse>();
    Frames(2);
  }
  // The product id doubles as the row index, which holds because the list has one row per product
  // in catalogue order. The id must lie within the catalogue.
  platform::GameObject* Row(int id) { return storage->ListProduct[static_cast<size_t>(id)].Get(); }
  // Child 1 of a row is the product name and child 3 the amount in stock. The sell button is child
  // 4.
  std::string RowText(int id, int child) { return Row(id)->GetChild(child)->GetComponent<platform::Text>()->text; }
  void SetStock(int id, int count) {
    // The save takes a difference and not a total, so going from 7 to 1 passes -6.
    PlayerPrefSave::ChangeTotalProduct(id, count - PlayerPrefSave::GetTotalProduct(id));
  }

  UIStorageHouse* storage = nullptr;
};

TEST_F(StorageTest, ListHasOneRowPerProductInCatalogueOrder) {
  const auto& products = hudtest::Tables().dataProduct.listProduct;
  ASSERT_EQ(storage->ListProduct.size(), products.size());
  EXPECT_EQ(RowText(0, 1), "Wheat");
  EXPECT_EQ(RowText(10, 1), "Bread");
  EXPECT_FALSE(storage->Item->activeSelf());
  // No frame runs and the panel is not reopened: the rows must change their text during the
  // language switch itself.
  LanguageManager::instance->SetLanguage(1);
  EXPECT_EQ(RowText(0, 1), "Lúa mì");
}

TEST_F(StorageTest, OpeningFromTheHouseShowsOnlyWhatIsInStock) {
  SetStock(0, 5);
  SetStock(10, 2);
  platform::GameObject* house = platform::GameObject::Create("StorageHouse");
  // Stored as a plain Transform pointer so that the payload has that type.
  platform::Transform* target = &house->transform();
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUIStorage, target);
  EXPECT_TRUE(storage->popup->IsShown());
  EXPECT_TRUE(Row(0)->activeSelf());
  EXPECT_EQ(RowText(0, 3), "5");
  EXPECT_TRUE(Row(10)->activeSelf());
  EXPECT_FALSE(Row(8)->activeSelf());
  EXPECT_EQ(camera.calls, std::vector<std::string>{"ViewTarget StorageHouse"});
  // Opening reports false and closing reports true.
  EXPECT_EQ(hud.offUIMachine, std::vector<bool>{false});
  // A product made while the panel is open shows at the next opening.
  SetStock(8, 3);
  EXPECT_FALSE(Row(8)->activeSelf());
  storage->OnCloseUIStorage();
  EXPECT_EQ(camera.calls.back(), "HideTarget");
  EXPECT_EQ(hud.offUIMachine.back(), true);
  // Filling the panel directly shows the new row but leaves the camera alone, so its calls stay at
  // two: one view from the opening and one hide from the closing.
  storage->ShowStorageOnUI();
  EXPECT_TRUE(Row(8)->activeSelf());
  EXPECT_EQ(camera.calls.size(), 2u);
}

TEST_F(StorageTest, SellPopupStartsAtHalfTheStock) {
  // Each pair is the stock and the starting amount: half rounded down, but at least 1. So 7 gives
  // 3, and 1 gives 1 because its half would round to 0.
  const std::pair<int, int> cases[] = {{7, 3}, {1, 1}, {2, 1}, {10, 5}};
  for (const auto& [stock, first] : cases) {
    SetStock(8, stock);
    storage->ShowStorageOnUI();
    // Goes through the row's own button, which also checks that the button is bound to the right
    // product id.
    Row(8)->GetChild(4)->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(storage->idProductChoose, 8);
    EXPECT_EQ(storage->currentCount, first) << stock;
    EXPECT_EQ(storage->txtCount->text, std::to_string(first));
    EXPECT_EQ(storage->txtCountFill->text, std::to_string(first) + "/" + std::to_string(stock));
    // The cast keeps the division from being done in integers, where 3 / 7 would be 0.
    EXPECT_FLOAT_EQ(storage->imgFill->fillAmount, static_cast<float>(first) / stock);
    EXPECT_EQ(storage->icon->sprite, "icon_egg");
  }
}

TEST_F(StorageTest, AmountStaysBetweenOneAndTheStock) {
  SetStock(0, 4);
  storage->ShowInfoSell(0);
  EXPECT_EQ(storage->currentCount, 2);
  // The amount starts at 2, half of 4. The first press takes it to 1 and the other two must leave
  // it there.
  for (int press = 0; press < 3; ++press) storage->BtnChangeCount(false);
  EXPECT_EQ(storage->currentCount, 1);
  storage->BtnMax();
  EXPECT_EQ(storage->currentCount, 4);
  storage->BtnChangeCount(true);
  EXPECT_EQ(storage->currentCount, 4);
  EXPECT_EQ(storage->txtCountFill->text, "4/4");
}

TEST_F(StorageTest, SellingPaysHalfThePrice) {
  struct Case {
    float price;
    int amount;
    double gold;
    const char* priceText;
  };
  // The gold is price times amount divided by two. The payment keeps the fraction while the text
  // drops it: 3 times 7 is 21, which pays 10.5 and reads 10.
  const Case cases[] = {{10, 3, 15, "Sell price: 15"}, {5, 1, 2.5, "Sell price: 2"}, {3, 7, 10.5, "Sell price: 10"}};
  for (const Case& c : cases) {
    dataManager->dataProduct.listProduct[4].price = c.price;
    SetStock(4, c.amount);
    PlayerPrefSave::SetGold(100);
    storage->ShowStorageOnUI();
    audio.played.clear();
    storage->ShowInfoSell(4);
    // Raises the amount from half to the whole stock, which the empty stock and the hidden row
    // below depend on.
    storage->BtnMax();
    EXPECT_EQ(storage->txtPrice->text, c.priceText);
    storage->Sell();
    EXPECT_DOUBLE_EQ(PlayerPrefSave::Gold(), 100 + c.gold) << c.price;
    EXPECT_EQ(PlayerPrefSave::GetTotalProduct(4), 0);
    EXPECT_EQ(audio.played, std::vector<int>{27});
    // The whole stock went: its row goes too.
    EXPECT_FALSE(Row(4)->activeSelf());
  }
  // Part of a stock keeps the row with what is left.
  SetStock(4, 9);
  storage->ShowInfoSell(4);
  storage->Sell();
  // With 9 in stock the popup starts at 4, so selling without touching the amount leaves 5.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(4), 5);
  EXPECT_EQ(RowText(4, 3), "5");
}

TEST_F(StorageTest, ClosingAsksForAnInterstitialAboutEverySecondTimeFromLevelFive) {
  // A fixed seed makes the sequence of random draws the same on each run, so the counts cannot
  // fail by chance.
  platform::Random::InitState(7);
  // Each case gives a level and the range allowed for 100 closings: none at level 4, and 30 to 70,
  // around one half, from level 5.
  const std::pair<int, std::pair<int, int>> cases[] = {{4, {0, 0}}, {5, {30, 70}}, {9, {30, 70}}};
  for (const auto& [level, range] : cases) {
    PlayerPrefSave::SetLevelCurrent(level);
    ads.inters.clear();
    for (int close = 0; close < 100; ++close) storage->OnCloseUIStorage();
    const int asked = static_cast<int>(ads.inters.size());
    EXPECT_GE(asked, range.first) << level;
    EXPECT_LE(asked, range.second) << level;
    // At level 4 the list is empty, and front() on an empty vector is undefined.
    if (asked > 0) {
      EXPECT_EQ(ads.inters.front(), "uistorage");
    }
  }
}

class StorageHouseTest : public hudtest::HudFixture {
 protected:
  // The context is built from the layout, so the layout is created first. Its root has to be set
  // before Build places anything.
  StorageHouseTest() {
    layout = std::make_unique<LayoutDocument>(hudtest::WriteLayout(
        R"({"entries": [{"kind": "StorageHouse", "name": "StorageHouse", "position": [0, 10]}]})"));
    context = std::make_unique<FarmBuildContext>(hudtest::Tables(), *layout);
    context->root = platform::GameObject::Create("Farm");
  }
  // Kept out of the constructor so that a test can set the level before the house comes into
  // being.
  StorageHouse* Build() {
    BuildBuildings(*context);
    return context->Lookup("StorageHouse")->GetComponent<StorageHouse>();
  }

  std::unique_ptr<LayoutDocument> layout;
  std::unique_ptr<FarmBuildContext> context;
};

TEST_F(StorageHouseTest, HiddenBelowLevelThree) {
  PlayerPrefSave::SetLevelCurrent(2);
  StorageHouse* house = Build();
  // The house is hidden by a zero scale and not by deactivation, so it can still hear the level-up
  // event that brings it back.
  EXPECT_EQ(house->transform().localScale, platform::Vector3(0));
  PlayerPrefSave::SetLevelCurrent(3);
  // Saving the level is followed by the event, which is what makes the house look at the level
  // again.
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnLevelUp);
  EXPECT_EQ(house->transform().localScale, platform::Vector3(1));
  EXPECT_FALSE(context->obstacles.empty());
}

TEST_F(StorageHouseTest, OpensThePanelOnlyAfterTheTutorial) {
  PlayerPrefSave::SetLevelCurrent(3);
  StorageHouse* house = Build();
  EventLog opened;
  Listen(Observer::EventID::OnShowUIStorage, opened);
  // Mission 8 is the last one that keeps the door shut; 9 opens it.
  PlayerPrefSave::SetIdMissionCurrent(8);
  Frames(2);
  EXPECT_FALSE(house->objCircle->activeSelf());
  // The door zone is in front of the house, towards the farm.
  platform::GameObject* player = MakePlayer({0, 1, 5.1f});
  Frames(3);
  EXPECT_EQ(opened.count, 0);
  // The player leaves the zone before the mission changes, so that the next move into it is a
  // fresh entry.
  player->transform().SetPosition({0, 1, -20});
  Frames(3);
  PlayerPrefSave::SetIdMissionCurrent(9);
  Frames(1);
  EXPECT_TRUE(house->objCircle->activeSelf());
  player->transform().SetPosition({0, 1, 5.1f});
  Frames(3);
  // Stops the test here when nothing was posted, since the next line reads the first recorded
  // target.
  ASSERT_EQ(opened.count, 1);
  EXPECT_EQ(opened.targets.front(), &house->transform());
  Seconds(0.3);
  // The circle grows to 1.2 times its original size while the player stands in the zone, and 0.3
  // seconds is enough for it to finish. Leaving brings it back to the starting scale.
  EXPECT_FLOAT_EQ(house->objCircle->transform().localScale.x, house->originScale.x * 1.2f);
  player->transform().SetPosition({0, 1, -20});
  Seconds(0.3);
  EXPECT_FLOAT_EQ(house->objCircle->transform().localScale.x, house->originScale.x);
}

}  // namespace
