// The machine panel as the HUD builds it: rows per line, the lock view, ingredient counts, the
// button of each status, the finish price and its one press, the tutorial's collect, closing.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "core/CurrencyManager.h"
#include "farm/UIMachine.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/BaseUI.h"
#include "scenes/hud/HudBuild.h"

namespace farmtest {
namespace {

using platform::GameObject;

// Runs the machine panel against a working bakery with two lines, driven by events, button clicks
// and simulated time. Walking into the zone or posting OnShowUIMachine opens the panel; its rows
// then refresh at short intervals from the state of the machine's lines. Clicks change the
// machine, the stock and the gems, and the rows catch up at the next refresh, so tests wait 0.15 s
// before reading them. The saved mission and level change how rows, collecting and closing behave,
// so tests that depend on them set them first.
constexpr int kWheat = 0, kEgg = 8, kBread = 10, kCookie = 19;

class MachinePanelTest : public FarmFixture {
 protected:
  MachinePanelTest() {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    BuildMachinePanel(canvas);
    panel = GameObject::Find("UIMachine")->GetComponent<UIMachine>();
    popup = panel->popup;
    machine = BuildBakery();
    Seconds(1.6);
  }
  // Builds the machine by hand with just the parts the panel needs: a trigger zone, a product id
  // and two lines with their ingredients.
  MachineController* BuildBakery() {
    GameObject* object = GameObject::Create("Machine_Bakery");
    // Kept inactive until every field is filled, so the machine does not start up with half its
    // data.
    object->SetActive(false);
    object->transform().localPosition = {12, 0, -15};
    auto* zone = object->AddComponent<platform::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {6, 3, 6};
    auto* bakery = object->AddComponent<MachineController>();
    bakery->IdNameMachine = 160;
    bakery->idProduct = kBread;
    ListProduce bread;
    bread.idProduct = kBread;
    // Three wheat for each bread; the stock amounts and the 2/3 style labels in the tests below
    // follow from this.
    bread.itemMaterials = {{kWheat, 3}};
    ListProduce cookie;
    cookie.idProduct = kCookie;
    cookie.itemMaterials = {{kWheat, 2}, {kEgg, 2}};
    bakery->listProduce = {bread, cookie};
    bakery->collider = platform::Handle<platform::Collider>(zone);
    object->SetActive(true);
    return bakery;
  }
  // Opens the panel by event, without moving the farmer into the zone.
  void Open() {
    MessageUIMachine message{machine};
    Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUIMachine, message);
    Seconds(0.15);  // one refresh of the rows
  }
  // Rows are sorted by unlock level. Row and line numbers agree here because bread unlocks at
  // level 1 and cookies at level 8.
  ItemUIMachine& Row(int i) { return *panel->ListProduce.at(static_cast<size_t>(i)); }
  // Looks at the whole parent chain, so a button inside a hidden unlock view counts as not shown
  // even if its own flag is set. A null part counts as not shown too.
  static bool Shown(platform::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
  platform::Text* Count(int row, int slot) {
    return Row(row).listItemMaterial.at(static_cast<size_t>(slot))->GetChild(1)->GetComponent<platform::Text>();
  }
  // ChangeTotalProduct adds a difference, so the wanted total is turned into one: from 5 in stock
  // to 3 means adding -2.
  void SetStock(int id, int count) {
    PlayerPrefSave::ChangeTotalProduct(id, count - PlayerPrefSave::GetTotalProduct(id));
  }
  // Which of the five buttons a row shows, in the order produce, in production, wait, collect, finish.
  std::vector<bool> Buttons(int i) {
    ItemUIMachine& row = Row(i);
    return {Shown(row.btnProduce), Shown(row.btnInProduce), Shown(row.btnWait), Shown(row.btnHarvest),
            Shown(row.btnUseGem)};
  }

  UIMachine* panel = nullptr;
  BaseUI* popup = nullptr;
  MachineController* machine = nullptr;
};

TEST_F(MachinePanelTest, WalkingInOpensOneRowPerLineWithTheCameraOnTheMachine) {
  // The panel has more rows than the bakery has lines; this makes sure the loop below has spare
  // rows to check.
  ASSERT_GE(panel->ListProduce.size(), 5u);
  WalkTo(machine->transform().position());
  Seconds(0.15);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(panel->txtTitle->text, "Bakery");
  EXPECT_TRUE(Row(0).gameObject()->activeSelf());
  EXPECT_TRUE(Row(1).gameObject()->activeSelf());
  for (size_t i = 2; i < panel->ListProduce.size(); ++i)
    EXPECT_FALSE(Row(static_cast<int>(i)).gameObject()->activeSelf());
  ASSERT_EQ(camera.viewed.size(), 1u);
  EXPECT_EQ(camera.viewed[0], &machine->transform());
  // Opening sends a single false, which takes the other HUD groups off the screen.
  EXPECT_EQ(hud.offUIMachine, std::vector<bool>{false});
}

TEST_F(MachinePanelTest, AProductAboveThePlayersLevelShowsOnlyTheLock) {
  PlayerPrefSave::SetLevelCurrent(1);
  Open();
  ItemUIMachine& locked = Row(1);
  EXPECT_TRUE(locked.objLock->activeSelf());
  EXPECT_FALSE(locked.objUnlock->activeSelf());
  EXPECT_EQ(locked.txtInfoUnlock->text, "Unlocks at level 8");
  EXPECT_EQ(locked.iconProductLock->sprite, Product(kCookie).icon);
  // A locked row gets no produce handler at all, so even a direct click could not start the line.
  EXPECT_EQ(locked.btnProduce->onClick.ListenerCount(), 0u);
  EXPECT_FALSE(Shown(locked.btnProduce));
  EXPECT_TRUE(Row(0).objUnlock->activeSelf());
  PlayerPrefSave::SetLevelCurrent(8);
  // The panel is opened again after the level change, so the rows are set up for the new level.
  Open();
  EXPECT_TRUE(locked.objUnlock->activeSelf());
  EXPECT_FALSE(locked.objLock->activeSelf());
}

struct CountCase {
  int stock;
  const char* text;
  bool enough;
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.text; }
};

// The base fixture is already a googletest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MachinePanelIngredientTest : public MachinePanelTest, public testing::WithParamInterface<CountCase> {};

// Enough means at least the need: with three wheat per bread, 2 is short, while 3 and 5 both pass.
// The text shows the full stock and is not capped at the need.
TEST_P(MachinePanelIngredientTest, StockAgainstNeedInTheColourOfEnough) {
  SetStock(kWheat, GetParam().stock);
  Open();
  platform::Text* count = Count(0, 0);
  EXPECT_EQ(count->text, GetParam().text);
  EXPECT_EQ(count->color, GetParam().enough ? Row(0).colorEnough : Row(0).colorNotEnough);
  EXPECT_EQ(Row(0).iconProduct->sprite, Product(kBread).icon);
  EXPECT_EQ(Row(0).txtProduct->text, "Bread");
  EXPECT_TRUE(Row(0).listItemMaterial[0]->activeSelf());
  EXPECT_FALSE(Row(0).listItemMaterial[1]->activeSelf());  // bread needs one ingredient
}

INSTANTIATE_TEST_SUITE_P(Cases, MachinePanelIngredientTest,
                         testing::Values(CountCase{2, "2/3", false}, CountCase{3, "3/3", true},
                                         CountCase{5, "5/3", true}));

TEST_F(MachinePanelTest, EachStatusShowsItsButton) {
  // Mission 9 is past the missions that change the ring and the collect button, so the row shows
  // its normal behaviour.
  PlayerPrefSave::SetIdMissionCurrent(9);
  PlayerPrefSave::SetLevelCurrent(8);
  // Product() gives access to the catalogue entry itself, so the machine will use this shorter
  // time.
  Product(kBread).timeProduce = 4;
  SetStock(kWheat, 6);
  Open();
  EXPECT_EQ(Buttons(0), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(Row(0).iconComplete->activeSelf());

  Row(0).btnProduce->onClick.Invoke();
  EXPECT_EQ(audio.played.back(), 2);
  EXPECT_EQ(machine->listProduce[0].status, StatusMachine::inProduce);
  Seconds(0.15);
  // Production is the one status here with two buttons: the progress display and the gem finish
  // beside it.
  EXPECT_EQ(Buttons(0), (std::vector<bool>{false, true, false, false, true}));
  auto* timeText = Row(0).btnInProduce->gameObject()->GetChild(1)->GetComponent<platform::Text>();
  // Only 0.15 s have passed and no tick has come yet, so the full 4 s are still shown.
  EXPECT_EQ(timeText->text, CurrencyManager::ConvertTime(4));
  auto* ring = Row(0).btnInProduce->gameObject()->GetChild(0)->GetComponent<platform::Image>();
  EXPECT_FLOAT_EQ(ring->fillAmount, 1);  // empties as the production advances

  machine->listProduce[1].status = StatusMachine::wait;  // as the queue leaves a line
  Seconds(0.15);
  EXPECT_EQ(Buttons(1), (std::vector<bool>{false, false, true, false, false}));
  // Put back at once, so the status set by hand does not affect the rest of the test.
  machine->listProduce[1].status = StatusMachine::none;

  // With the waits above, more than 4 s have now passed since the start, so the bread is ready.
  Seconds(4.1);
  EXPECT_EQ(Buttons(0), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(Row(0).iconComplete->activeSelf());
  Row(0).btnHarvest->onClick.Invoke();
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kBread), 1);
  Seconds(0.15);
  EXPECT_EQ(Buttons(0), (std::vector<bool>{true, false, false, false, false}));
}

struct PriceCase {
  float seconds;
  int gems;
  friend void PrintTo(const PriceCase& c, std::ostream* out) { *out << c.seconds << " s left"; }
};

class MachinePanelFinishPriceTest : public MachinePanelTest, public testing::WithParamInterface<PriceCase> {};

// The seconds are divided by 60 and rounded down, then held between 5 and 1000. So 3570 s gives
// 59, 240 s gives 4 and is raised to 5, and 30 hours gives 1800 and is cut to 1000.
TEST_P(MachinePanelFinishPriceTest, TheFinishPriceIsOneGemPerWholeMinuteLeft) {
  Product(kBread).timeProduce = GetParam().seconds;
  SetStock(kWheat, 3);
  Open();
  Row(0).btnProduce->onClick.Invoke();
  // Long enough for a refresh but shorter than the first tick. One second less would turn the
  // price of the six-minute case from 6 into 5.
  Seconds(0.15);
  EXPECT_EQ(Row(0).gemReduce, GetParam().gems);
  auto* price = Row(0).btnUseGem->gameObject()->GetChild(0)->GetComponent<platform::Text>();
  EXPECT_EQ(price->text, std::to_string(GetParam().gems));
}

INSTANTIATE_TEST_SUITE_P(Cases, MachinePanelFinishPriceTest,
                         testing::Values(PriceCase{59 * 60 + 30, 59}, PriceCase{4 * 60, 5}, PriceCase{6 * 60, 6},
                                         PriceCase{3600 * 30, 1000}));

TEST_F(MachinePanelTest, TheFinishButtonWorksOncePerProduction) {
  Product(kBread).timeProduce = 600;
  SetStock(kWheat, 6);
  PlayerPrefSave::SetGem(25);
  Open();
  Row(0).btnProduce->onClick.Invoke();
  Seconds(0.15);
  // 600 s are ten whole minutes, so the finish costs 10 of the 25 gems.
  ASSERT_EQ(Row(0).gemReduce, 10);
  Row(0).btnUseGem->onClick.Invoke();
  EXPECT_EQ(PlayerPrefSave::Gem(), 15);
  // Paying does not complete the line directly. It leaves one second on the clock, and the next
  // tick completes the production in the usual way.
  EXPECT_FLOAT_EQ(machine->time, 1);
  Row(0).btnUseGem->onClick.Invoke();  // pressed again before the tick: nothing more
  EXPECT_EQ(PlayerPrefSave::Gem(), 15);
  Seconds(0.15);
  EXPECT_FALSE(Shown(Row(0).btnUseGem));
  Seconds(1);
  EXPECT_EQ(machine->listProduce[0].status, StatusMachine::harvest);

  // Short of gems: refused with a toast, and hidden for the rest of that production.
  Row(0).btnHarvest->onClick.Invoke();
  PlayerPrefSave::SetGem(3);
  // The produce button returns only with a refresh after collecting, so the test waits before
  // pressing it.
  Seconds(0.15);
  Row(0).btnProduce->onClick.Invoke();
  Seconds(0.15);
  ASSERT_TRUE(Shown(Row(0).btnUseGem));
  Row(0).btnUseGem->onClick.Invoke();
  EXPECT_EQ(toastText->text, "Not enough gems");
  EXPECT_EQ(PlayerPrefSave::Gem(), 3);
  // A paid finish would be done after this wait, so a line still in production shows that the
  // refusal changed nothing.
  Seconds(1.15);
  EXPECT_FALSE(Shown(Row(0).btnUseGem));
  EXPECT_EQ(machine->listProduce[0].status, StatusMachine::inProduce);
}

TEST_F(MachinePanelTest, OpeningAgainLeavesEachButtonWithOneHandler) {
  // Level 8 unlocks the cookie row; a locked row would have no produce handler to count.
  PlayerPrefSave::SetLevelCurrent(8);
  Open();
  Open();
  // The third opening comes through the zone instead of the event, and it must not add handlers
  // either.
  WalkTo(machine->transform().position());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Row(i).btnProduce->onClick.ListenerCount(), 1u) << i;
    EXPECT_EQ(Row(i).btnHarvest->onClick.ListenerCount(), 1u) << i;
    EXPECT_EQ(Row(i).btnUseGem->onClick.ListenerCount(), 1u) << i;
  }
}

TEST_F(MachinePanelTest, CollectingDuringTheCollectMissionClosesThePanel) {
  Product(kBread).timeProduce = 2;
  // Six wheat cover one bread for each of the two missions.
  SetStock(kWheat, 6);
  for (int mission : {5, 6}) {
    SCOPED_TRACE(mission);
    PlayerPrefSave::SetIdMissionCurrent(mission);
    Open();
    Row(0).btnProduce->onClick.Invoke();
    Seconds(2.2);
    ASSERT_TRUE(Shown(Row(0).btnHarvest));
    // Taken just before the click, so only a camera return caused by collecting is counted.
    const int hidesBefore = camera.hides;
    Row(0).btnHarvest->onClick.Invoke();
    // Collecting closes the panel in mission 5 only; in mission 6 it stays open and the camera
    // stays on the machine.
    EXPECT_EQ(popup->IsShown(), mission != 5);
    EXPECT_EQ(camera.hides > hidesBefore, mission == 5);
  }
}

TEST_F(MachinePanelTest, TheTutorialDrawsTheRingAgainstTwoSeconds) {
  Product(kBread).timeProduce = 30;
  SetStock(kWheat, 6);
  PlayerPrefSave::SetIdMissionCurrent(4);
  Open();
  Row(0).btnProduce->onClick.Invoke();
  Seconds(1.1);
  auto* ring = Row(0).btnInProduce->gameObject()->GetChild(0)->GetComponent<platform::Image>();
  // After one tick 29 of the 30 s are left. Mission 4 divides them by 2 instead of by the full
  // time, which gives 14.5, so the stored fill goes above 1.
  EXPECT_FLOAT_EQ(ring->fillAmount, 29.0f / 2);
  PlayerPrefSave::SetIdMissionCurrent(5);
  Seconds(0.15);
  // The divisor is chosen anew at each refresh, so the running production switches to 29 / 30 as
  // soon as the mission changes.
  EXPECT_FLOAT_EQ(ring->fillAmount, 29.0f / 30);
}

TEST_F(MachinePanelTest, ClosingBringsTheCameraBackAndMayShowAnInterstitial) {
  BaseUI* card = popup;
  platform::Button* close =
      GameObject::Find("UIMachine")->FindChild("Popup/Header/BtnClose")->GetComponent<platform::Button>();
  PlayerPrefSave::SetIdMissionCurrent(8);
  PlayerPrefSave::SetLevelCurrent(4);
  Open();
  close->onClick.Invoke();
  EXPECT_FALSE(card->IsShown());
  EXPECT_GE(camera.hides, 1);
  // The list still holds just the false from opening; closing in mission 8 added no true.
  EXPECT_EQ(hud.offUIMachine, std::vector<bool>{false});  // the tutorial keeps the HUD groups hidden
  EXPECT_TRUE(ads.inters.empty());        // below level 5

  PlayerPrefSave::SetIdMissionCurrent(9);
  PlayerPrefSave::SetLevelCurrent(5);
  // A fixed seed makes the random choice of showing an ad repeat from run to run.
  platform::Random::InitState(7);
  for (int i = 0; i < 40; ++i) {
    Open();
    close->onClick.Invoke();
  }
  EXPECT_EQ(hud.offUIMachine.back(), true);
  // The wide bounds on 40 closings check that the ad comes sometimes but not each time, without
  // fixing its exact rate.
  EXPECT_GT(ads.inters.size(), 5u);
  EXPECT_LT(ads.inters.size(), 35u);
  EXPECT_EQ(ads.inters.front(), "uimachine");
}

TEST_F(MachinePanelTest, RowsFollowTheLevelsTheirProductsUnlockAtAndStillDriveTheirOwnLine) {
  // The shipped bakery lists bread (level 1), cookies (level 8), then cake (level 6).
  const std::vector<ItemProduct>& catalogue = dataManager->dataProduct.listProduct;
  ListProduce cake;
  cake.idProduct = 14;
  cake.itemMaterials = {{kWheat, 3}, {kEgg, 3}};
  machine->listProduce.push_back(cake);
  // Guards the premise of the test: if the catalogue changed and cake no longer unlocked before
  // cookies, the expected order would be meaningless.
  ASSERT_LT(catalogue[14].levelUnlock, catalogue[kCookie].levelUnlock);
  EXPECT_EQ(UIMachine::RowOrder(*machine, catalogue), (std::vector<int>{0, 2, 1}));
  // Equal levels keep the lines' own order.
  machine->listProduce = {cake, cake, machine->listProduce[0]};
  EXPECT_EQ(UIMachine::RowOrder(*machine, catalogue), (std::vector<int>{2, 0, 1}));
}

}  // namespace
}  // namespace farmtest
