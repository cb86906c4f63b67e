// The pens and machines of the farm layout, booted in the whole game: what they make from what,
// recipes that never wait on a product the machine's level cannot have yet, and a walk into the
// bakery that opens the machine panel.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "FarmFixture.h"
#include "farm/AnimalController.h"
#include "farm/MachineController.h"
#include "farm/UIMachine.h"
#include "platform/Reachability.h"
#include "presentation/BaseUI.h"
#include "scenes/layout/ContentRefs.h"

namespace farmtest {
namespace {

using platform::GameObject;

// The facility of that name (its locked plot carries the same name).
template <class T>
T* Facility(const std::string& name) {
  // The search stays below "Farm" and returns null when that object is missing or nothing matches.
  // It collects components of type T before comparing names, so an object that shares the name but
  // has no T is passed over.
  GameObject* farm = GameObject::Find("Farm");
  if (!farm) return nullptr;
  for (T* found : farm->GetComponentsInChildren<T>()) {
    if (found->gameObject()->name == name) return found;
  }
  return nullptr;
}

// An entry with no "unlock" block counts as open from level 1.
int UnlockLevel(const LayoutEntry& entry) {
  return entry.Has("unlock") ? entry.Child("unlock").Int("levelUnlock", 1, 1000, 1) : 1;
}

TEST(PenAndMachineLayout, RecipesNeedOnlyProductsOpenAtTheMachinesLevel) {
  const auto& products = Content().data.dataProduct.listProduct;
  const auto machines = Content().layout->Entries("Machine");
  // Guards the loop below, which would pass without checking anything if the layout listed no
  // machines.
  ASSERT_GE(machines.size(), 3u);
  for (const LayoutEntry& machine : machines) {
    SCOPED_TRACE(machine.label());
    const int level = UnlockLevel(machine);
    const auto lines = machine.Children("lines");
    EXPECT_GE(lines.size(), 2u);
    EXPECT_LE(lines.size(), 5u);
    for (const LayoutEntry& line : lines) {
      for (const LayoutEntry& material : line.Children("materials")) {
        // The material's id is used as an index into the product list. The bounds-checked at()
        // makes an id outside the list fail the test instead of reading past the end, and a
        // negative id becomes a huge index and fails too.
        const ItemProduct& ingredient = products.at(static_cast<size_t>(ProductField(material, "id", Content().data)));
        // Equal levels pass: a machine opening at level 2 may use a product of level 2, but one of
        // level 3 fails.
        EXPECT_LE(ingredient.levelUnlock, level) << ingredient.name;
      }
    }
  }
  // Pens follow the same rule for their feed: it must be open no later than the pen that eats it.
  for (const LayoutEntry& pen : Content().layout->Entries("AnimalPen")) {
    const ItemProduct& feed = products.at(static_cast<size_t>(ProductField(pen, "idFood", Content().data)));
    EXPECT_LE(feed.levelUnlock, UnlockLevel(pen)) << pen.label();
  }
  EXPECT_EQ(Content().layout->FirstProblem(), "");
}

// The tutorial buys the hen house on mission 2 and the bakery on mission 4 from the 400 gold of
// a first launch.
TEST(PenAndMachineLayout, TheTutorialsHenHouseAndBakeryAreAffordableEarly) {
  float total = 0;
  // Each tuple holds the entry kind, its name and the highest level at which it may unlock. The
  // first spells out std::tuple so that the second can be a plain braced list.
  for (const auto& [kind, name, maxLevel] :
       {std::tuple{"AnimalPen", "HenHouse", 1}, {"Machine", "Machine_Bakery", 2}}) {
    // Without this flag a renamed entry would match nothing, add 0 to the total and let the price
    // check pass.
    bool found = false;
    for (const LayoutEntry& entry : Content().layout->Entries(kind)) {
      if (entry.name() != name) continue;
      found = true;
      // Has to come before the level check, since UnlockLevel answers 1 for an entry without the
      // block and would hide its absence.
      ASSERT_TRUE(entry.Has("unlock")) << name;
      EXPECT_LE(UnlockLevel(entry), maxLevel) << name;
      total += entry.Child("unlock").Float("price", 0, 1e9);
    }
    EXPECT_TRUE(found) << name;
  }
  // The limit is on the sum, because both are bought from the same purse: 150 and 250 just pass,
  // while 200 and 250 fail although each is below 400.
  EXPECT_LE(total, 400);
}

class PenAndMachineBootTest : public testing::Test {
 protected:
  PenAndMachineBootTest() {
    // The memory store goes in before the first PlayerPrefSave call so that the unlocks land in
    // it, and the unlocks come before the scene load so that the facilities boot as already
    // bought.
    engine.SetStore(store);
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>());
    for (const auto* kind : {"AnimalPen", "Machine"}) {
      for (const LayoutEntry& entry : Content().layout->Entries(kind)) PlayerPrefSave::UnlockItem(entry.name());
    }
    SetUpGame(engine, Content());
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
    // Gives the boot time to get from scene 0 to the farm, which is scene 1.
    Seconds(9);
  }
  void Seconds(double seconds) {
    // The small margin absorbs rounding in the summed ticks. For 0.2 seconds, twelve ticks of 1/60
    // could end a hair short of the target and cause a thirteenth.
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }

  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  platform::Engine engine;
};

TEST_F(PenAndMachineBootTest, TheHenHouseAndTheBakeryAreBuiltAsTheTutorialNeedsThem) {
  ASSERT_EQ(engine.scenes.GetActiveScene()->buildIndex, 1);
  auto* hens = Facility<AnimalController>("HenHouse");
  ASSERT_NE(hens, nullptr);
  EXPECT_EQ(hens->idProduct, 8);
  EXPECT_EQ(hens->idFood, 0);
  EXPECT_EQ(hens->foodNeed, 3);
  EXPECT_EQ(hens->Quantity, 3);
  EXPECT_FALSE(hens->listAnimal.empty());
  EXPECT_TRUE(hens->collider->enabled());

  // Collects what the pens make without regard to their order, so only the presence of products 9
  // and 11 matters below.
  std::set<int> penProducts;
  for (const LayoutEntry& entry : Content().layout->Entries("AnimalPen")) {
    auto* pen = Facility<AnimalController>(entry.name());
    ASSERT_NE(pen, nullptr) << entry.name();
    penProducts.insert(pen->idProduct);
  }
  EXPECT_TRUE(penProducts.count(9) && penProducts.count(11));

  auto* machine = Facility<MachineController>("Machine_Bakery");
  ASSERT_NE(machine, nullptr);
  ASSERT_GE(machine->listProduce.size(), 2u);
  // The first line makes product 10 from a single material, three units of product 0, which is
  // also what the hens eat.
  EXPECT_EQ(machine->listProduce[0].idProduct, 10);
  ASSERT_EQ(machine->listProduce[0].itemMaterials.size(), 1u);
  EXPECT_EQ(machine->listProduce[0].itemMaterials[0].id, 0);
  EXPECT_EQ(machine->listProduce[0].itemMaterials[0].totalNeed, 3);
  EXPECT_EQ(machine->listPosProduct.size(), machine->listProduce.size());

  auto* panel = GameObject::Find("UIMachine")->GetComponent<UIMachine>();
  // One panel serves all the machines, so it needs at least as many slots as the longest recipe
  // list. With machines of 2, 3 and 5 lines it needs 5, and spare slots do no harm.
  size_t longest = 0;
  for (const LayoutEntry& entry : Content().layout->Entries("Machine")) {
    longest = std::max(longest, entry.Children("lines").size());
  }
  EXPECT_GE(panel->ListProduce.size(), longest);
  EXPECT_NE(GameObject::Find("UIBuyMoreProduct"), nullptr);
}

TEST_F(PenAndMachineBootTest, WalkingIntoTheBakeryOpensItsPanel) {
  auto* machine = Facility<MachineController>("Machine_Bakery");
  ASSERT_NE(machine, nullptr);
  GameObject* bakery = machine->gameObject();
  auto* panel = GameObject::Find("UIMachine")->GetComponent<UIMachine>();
  // The panel must start closed, or the check after the walk would prove nothing about the
  // visitor.
  ASSERT_FALSE(panel->popup->IsShown());
  GameObject* visitor = GameObject::Create("Visitor");
  visitor->tag = "MainPlayer";
  visitor->AddComponent<platform::CharacterController>();
  // Places the visitor 4 units in front of the bakery along negative z and 1 unit up, then lets
  // twelve ticks pass so that physics can report the contact.
  visitor->transform().SetPosition(bakery->transform().position() + platform::Vector3(0, 1, -4));
  Seconds(0.2);
  EXPECT_TRUE(panel->popup->IsShown());
  EXPECT_EQ(panel->txtTitle->text, "Bakery");
  EXPECT_TRUE(panel->ListProduce[0]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace farmtest
