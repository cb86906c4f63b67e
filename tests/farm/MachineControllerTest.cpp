// Machines: producing, the queue served in line order, collecting, missing ingredients and the
// catch-up of the producing line and the queue after time away.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "farm/MachineController.h"
#include "platform/Animator.h"
#include "platform/physics/BoxCollider.h"

namespace farmtest {
namespace {

using platform::GameObject;
using platform::Vector3;

constexpr int kWheat = 0, kEgg = 8, kBread = 10, kCake = 14, kCookie = 19;

// Only the product and its ingredients are set; status and countdown keep their defaults, as for a
// line that was never started.
ListProduce Line(int idProduct, std::vector<ItemMaterial> materials) {
  ListProduce line;
  line.idProduct = idProduct;
  line.itemMaterials = std::move(materials);
  return line;
}

class MachineTest : public FarmFixture {
 protected:
  // A bakery the way the farm builds one: trigger zone, animator, ring, working effect and a
  // place per line.
  MachineController* BuildMachine(std::vector<ListProduce> lines, Vector3 position = {20, 0, -15}) {
    GameObject* object = GameObject::Create("Machine");
    // Kept inactive until the fields below are filled, so the machine can't start running with
    // empty handles.
    object->SetActive(false);
    object->transform().localPosition = position;
    auto* zone = object->AddComponent<platform::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {6, 3, 6};
    auto* animator = object->AddComponent<platform::Animator>();
    GameObject* timer = GameObject::Create("Timer", object);
    auto* ring = timer->AddComponent<platform::WorldLabel>();
    // The ring and the working effect begin hidden; the machine shows them while it produces.
    timer->SetActive(false);
    GameObject* fx = GameObject::Create("Working", object);
    fx->SetActive(false);
    auto* machine = object->AddComponent<MachineController>();
    // Places match lines by index, since a finished unit is put under the place of its own line.
    // The size is read here because the lines are moved away further down.
    for (size_t i = 0; i < lines.size(); ++i) {
      GameObject* place = GameObject::Create("Place", object);
      place->transform().localPosition = {static_cast<float>(i), 0.6f, -2.3f};
      machine->listPosProduct.emplace_back(&place->transform());
    }
    machine->IdNameMachine = 160;
    // The machine's own product decides the experience for collecting, whichever line the unit
    // came from.
    machine->idProduct = kBread;
    machine->listProduce = std::move(lines);
    machine->anim = platform::Handle<platform::Animator>(animator);
    machine->objFx = platform::Handle<GameObject>(fx);
    machine->objTimer = platform::Handle<GameObject>(timer);
    machine->imgTime = platform::Handle<platform::WorldLabel>(ring);
    machine->collider = platform::Handle<platform::Collider>(zone);
    object->SetActive(true);
    return machine;
  }
  MachineController* Bakery() {
    return BuildMachine(
        {Line(kBread, {{kWheat, 3}}), Line(kCookie, {{kWheat, 2}, {kEgg, 2}}), Line(kCake, {{kWheat, 3}, {kEgg, 3}})});
  }
  void SetStock(int id, int count) {
    // The save takes a change and not a total, so the difference is passed: going from 5 to 2
    // sends -3.
    PlayerPrefSave::ChangeTotalProduct(id, count - PlayerPrefSave::GetTotalProduct(id));
  }
  static std::vector<StatusMachine> Statuses(const MachineController& machine) {
    std::vector<StatusMachine> statuses;
    for (const ListProduce& line : machine.listProduce) statuses.push_back(line.status);
    return statuses;
  }
};

TEST_F(MachineTest, ProducingTakesTheIngredientsAndQueuedLinesStartInLineOrder) {
  // Three different times make it possible to tell from the clock which line is running.
  Product(kBread).timeProduce = 5;
  Product(kCookie).timeProduce = 10;
  Product(kCake).timeProduce = 7;
  SetStock(kWheat, 20);
  SetStock(kEgg, 20);
  MachineController* machine = Bakery();
  Seconds(1.6);

  machine->GetMaterialAndProduce(1);
  // A cookie takes 2 wheat and 2 eggs, which leaves 18 of each.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), 18);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kEgg), 18);
  EXPECT_EQ(log.productChanges, 2);  // one change per ingredient, through the wallet
  EXPECT_EQ(machine->listProduce[1].status, StatusMachine::inProduce);
  EXPECT_TRUE(machine->isProducing);
  EXPECT_EQ(machine->anim->lastTrigger(), "produce");
  EXPECT_TRUE(machine->objTimer->activeSelf());
  EXPECT_TRUE(machine->objFx->activeSelf());
  EXPECT_FLOAT_EQ(machine->listProduce[1].timeCD, 10);
  // Queued while line 1 produces: line 2 first, then line 0.
  machine->GetMaterialAndProduce(2);
  machine->GetMaterialAndProduce(0);
  EXPECT_EQ(Statuses(*machine),
            (std::vector<StatusMachine>{StatusMachine::wait, StatusMachine::inProduce, StatusMachine::wait}));
  EXPECT_EQ(machine->GetValueStringFollowPosition("statusProduct2", ""), "wait");
  // Queued lines pay at once and not when they start: 18 wheat, less 3 for the cake and 3 for the
  // bread, is 12.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), 12);
  // Queueing two lines adds nothing to this mission; just the started production has counted so
  // far.
  EXPECT_EQ(log.MissionCount(4), 1);

  // The countdown moves in whole seconds, so the extra 0.05 s makes sure that the third step has
  // happened. That leaves 10 - 3 = 7, and the ring shows the elapsed part, 3 / 10.
  Seconds(3.05);
  EXPECT_FLOAT_EQ(machine->listProduce[1].timeCD, 7);
  EXPECT_FLOAT_EQ(machine->imgTime->ringFill, 0.3f);
  EXPECT_FLOAT_EQ(machine->GetValueFloatFollowPosition("TimeCooldown", -1), 7);
  Seconds(7);
  EXPECT_EQ(Statuses(*machine),
            (std::vector<StatusMachine>{StatusMachine::inProduce, StatusMachine::harvest, StatusMachine::wait}));
  ASSERT_TRUE(machine->listProduce[1].objProduct);
  EXPECT_EQ(machine->listProduce[1].objProduct->parent(), machine->listPosProduct[1]->gameObject());
  EXPECT_EQ(log.MissionCount(4), 2);  // the queue's start counts as starting a production
  // Bread takes 5 s, after which the cake finally gets its turn.
  Seconds(5);
  EXPECT_EQ(machine->listProduce[2].status, StatusMachine::inProduce);
  Seconds(7);
  EXPECT_EQ(Statuses(*machine),
            (std::vector<StatusMachine>{StatusMachine::harvest, StatusMachine::harvest, StatusMachine::harvest}));
  // With no line left waiting, the last finish also stops the animation and hides the ring and the
  // effect.
  EXPECT_FALSE(machine->isProducing);
  EXPECT_EQ(machine->anim->lastTrigger(), "idle");
  EXPECT_FALSE(machine->objTimer->activeSelf());
  EXPECT_FALSE(machine->objFx->activeSelf());
}

TEST_F(MachineTest, CollectingAddsTheUnitAndGrantsTheMachinesExperience) {
  Product(kCookie).timeProduce = 3;
  // Exactly enough for one cookie, with none in stock, so the count after collecting must come
  // from this unit.
  SetStock(kWheat, 2);
  SetStock(kEgg, 2);
  SetStock(kCookie, 0);
  MachineController* machine = Bakery();
  Seconds(1.6);
  machine->GetMaterialAndProduce(1);
  Seconds(3.05);
  ASSERT_EQ(machine->listProduce[1].status, StatusMachine::harvest);
  // The plain pointer and the position are kept from before the harvest, because collecting clears
  // the line's handle. The unit itself is hidden and can still be read afterwards.
  GameObject* unit = machine->listProduce[1].objProduct.Get();
  ASSERT_NE(unit, nullptr);
  const Vector3 where = unit->transform().position();

  machine->Harvest(1);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kCookie), 1);
  ASSERT_EQ(log.exps.size(), 1u);
  EXPECT_FLOAT_EQ(log.exps[0], Product(kBread).exp);  // the machine's product, not the cookie's
  EXPECT_EQ(audio.played.back(), 8);
  EXPECT_EQ(log.MissionCount(5), 1);
  EXPECT_FALSE(unit->activeSelf());
  EXPECT_FALSE(machine->listProduce[1].objProduct);
  EXPECT_EQ(machine->listProduce[1].status, StatusMachine::none);
  EXPECT_EQ(machine->GetValueStringFollowPosition("statusProduct1", ""), "none");
  ASSERT_EQ(effects.Count("productOnUI"), 1);
  EXPECT_EQ(effects.Of("productOnUI")[0].pos, where);
  EXPECT_EQ(effects.Of("productOnUI")[0].id, kCookie);
}

TEST_F(MachineTest, MissingIngredientsOfferTheFirstShortfallAndTakeNothing) {
  // Both ingredients are short, but only the first in the recipe is offered: 3 wheat needed less 1
  // owned is 2.
  SetStock(kWheat, 1);
  SetStock(kEgg, 0);
  MachineController* machine = BuildMachine({Line(kCake, {{kWheat, 3}, {kEgg, 2}})});
  Seconds(1.6);
  machine->GetMaterialAndProduce(0);
  ASSERT_EQ(log.buyMore.size(), 1u);
  EXPECT_EQ(log.buyMore[0].idProduct, kWheat);
  EXPECT_EQ(log.buyMore[0].count, 2);
  EXPECT_FALSE(log.buyMore[0].actionBuyComplete);
  EXPECT_EQ(machine->idProductMissing, kWheat);
  EXPECT_EQ(machine->totalProductMissing, 2);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), 1);
  EXPECT_EQ(machine->listProduce[0].status, StatusMachine::none);
  // With the wheat filled up, the second try gets as far as the eggs and reports 2 missing.
  SetStock(kWheat, 3);
  machine->GetMaterialAndProduce(0);
  ASSERT_EQ(log.buyMore.size(), 2u);
  EXPECT_EQ(log.buyMore[1].idProduct, kEgg);
  EXPECT_EQ(log.buyMore[1].count, 2);
  // The wheat would suffice now but stays untouched: every ingredient is checked before any is
  // taken.
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(kWheat), 3);
}

TEST_F(MachineTest, WalkingInOpensThePanelOnceTheMachineIsLoaded) {
  MachineController* machine = Bakery();
  WalkTo(machine->transform().position());
  // Still short of the 1.5 s the machine needs to load, so having walked in opens nothing.
  Seconds(1.2);
  EXPECT_TRUE(log.machinePanels.empty());
  // The panel opens on entering the zone, so the farmer has to leave and come back once loading is
  // over.
  WalkAway();
  Seconds(0.4);
  WalkTo(machine->transform().position());
  ASSERT_EQ(log.machinePanels.size(), 1u);
  EXPECT_EQ(log.machinePanels[0], machine);
  WalkAway();
  EXPECT_EQ(log.machinePanels.size(), 1u);
}

TEST_F(MachineTest, FinishingAtOnceCompletesOnTheNextTick) {
  // An hour of production, so that only the gem can explain a finish within this test.
  Product(kBread).timeProduce = 3600;
  SetStock(kWheat, 3);
  MachineController* machine = Bakery();
  Seconds(1.6);
  machine->GetMaterialAndProduce(0);
  Seconds(2.05);
  machine->UseGem();
  // UseGem doesn't finish the line on the spot; the next one-second step does.
  Seconds(1);
  EXPECT_EQ(machine->listProduce[0].status, StatusMachine::harvest);
}

// One row of the catch-up table. The vectors are indexed by line and have the same length, and the
// saved countdown belongs to the line saved as inProduce.
struct CatchUpCase {
  const char* name;
  std::vector<float> times;  // production time of each line's product
  std::vector<StatusMachine> saved;
  float savedLeft;  // "TimeCooldown"
  double away;      // < 0: the app was never left
  std::vector<StatusMachine> expected;
  float expectedLeft;  // countdown of the line now producing; < 0: none produces
  // GoogleTest finds this by argument lookup and prints the case name on failure instead of the
  // raw bytes.
  friend void PrintTo(const CatchUpCase& c, std::ostream* out) { *out << c.name; }
};

class MachineCatchUpTest : public MachineTest, public testing::WithParamInterface<CatchUpCase> {};

TEST_P(MachineCatchUpTest, TimeAwayGoesToTheProducingLineThenTheQueueInLineOrder) {
  const CatchUpCase& c = GetParam();
  // Line i makes the product at index i, so a case can have three lines at most.
  const int products[] = {kBread, kCookie, kCake};
  std::vector<ListProduce> lines;
  for (size_t i = 0; i < c.times.size(); ++i) {
    Product(products[i]).timeProduce = c.times[i];
    lines.push_back(Line(products[i], {{kWheat, 1}}));
  }
  MachineController* machine = BuildMachine(std::move(lines));
  // The state is saved through the machine itself, so it has to exist first. This still works
  // because it reads the values only when it loads.
  for (size_t i = 0; i < c.saved.size(); ++i) {
    machine->SaveFollowPosition("statusProduct" + std::to_string(i), std::string(StatusMachineName(c.saved[i])));
  }
  machine->SaveFollowPosition("TimeCooldown", c.savedLeft);
  if (c.away < 0) {
    PlayerPrefSave::SetTimeExit("");
  } else {
    StayAway(c.away);
  }
  Seconds(1.55);  // the machine loads 1.5 s after it is created
  EXPECT_EQ(Statuses(*machine), c.expected);
  // A countdown of exactly 0 still counts as producing, which is why the check is >= 0 and not >
  // 0.
  EXPECT_EQ(machine->isProducing, c.expectedLeft >= 0);
  if (c.expectedLeft >= 0) {
    EXPECT_FLOAT_EQ(machine->time, c.expectedLeft);
  }
  for (size_t i = 0; i < c.expected.size(); ++i) {
    const bool ready = c.expected[i] == StatusMachine::harvest;
    // Units for ready lines must be created again on loading, and no other line may show one.
    EXPECT_EQ(static_cast<bool>(machine->listProduce[i].objProduct), ready) << "line " << i;
    EXPECT_EQ(machine->GetValueStringFollowPosition("statusProduct" + std::to_string(i), ""),
              StatusMachineName(c.expected[i]))
        << "line " << i;
  }
}

constexpr StatusMachine N = StatusMachine::none, W = StatusMachine::wait, P = StatusMachine::inProduce,
                        H = StatusMachine::harvest;

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineCatchUpTest,
    testing::Values(CatchUpCase{"ShortAbsenceResumes", {100, 60, 200}, {P, N, N}, 100, 40, {P, N, N}, 60},
                    CatchUpCase{"ProducingLineThenQueue", {100, 60, 200}, {P, W, W}, 100, 250, {H, H, P}, 110},
                    CatchUpCase{"QueueInLineOrderNotQueueOrder", {60, 100, 30}, {W, P, W}, 10, 20, {P, H, W}, 50},
                    CatchUpCase{"EverythingDone", {100, 60, 200}, {P, W, W}, 100, 1000, {H, H, H}, -1},
                    CatchUpCase{"OnlyWaitingLines", {60, 100, 200}, {W, N, W}, 0, 100, {H, N, P}, 100},
                    CatchUpCase{"AwayExactlyTheTimeLeft", {100, 60, 200}, {P, W, N}, 100, 100, {P, W, N}, 0},
                    CatchUpCase{"LeftoverEqualsTheNextLine", {100, 60, 200}, {P, W, N}, 40, 100, {H, P, N}, 0},
                    CatchUpCase{"NeverLeft", {100, 60, 200}, {N, P, N}, 30, -1, {N, P, N}, 30},
                    CatchUpCase{"ReadyLinesStayReady", {100, 60, 200}, {H, N, N}, 0, 500, {H, N, N}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineTest, AResumedProductionWithNothingLeftCompletesOnTheFirstTickAndStartsTheQueue) {
  Product(kBread).timeProduce = 100;
  Product(kCookie).timeProduce = 60;
  MachineController* machine = BuildMachine({Line(kBread, {{kWheat, 1}}), Line(kCookie, {{kWheat, 1}})});
  machine->SaveFollowPosition("statusProduct0", std::string("inProduce"));
  machine->SaveFollowPosition("statusProduct1", std::string("wait"));
  machine->SaveFollowPosition("TimeCooldown", 100.0f);
  // The time away equals the time left, so bread loads as still producing with 0 to go.
  StayAway(100);
  // Loading at 1.5 s plus one step of a second gives 2.5 s, so exactly one step has run.
  Seconds(2.55);
  EXPECT_EQ(Statuses(*machine), (std::vector<StatusMachine>{StatusMachine::harvest, StatusMachine::inProduce}));
  // The cookie begins with its full time, as it started in live play and not during the catch-up.
  EXPECT_FLOAT_EQ(machine->time, 60);
  EXPECT_EQ(log.MissionCount(4), 1);  // only the queue's start, not the resumed line
}

TEST_F(MachineTest, AProductionIsSavedTheMomentItStarts) {
  Product(kBread).timeProduce = 100;
  MachineController* machine = BuildMachine({Line(kBread, {{kWheat, 1}})});
  Seconds(1.55);
  PlayerPrefSave::ChangeTotalProduct(kWheat, 5);
  machine->GetMaterialAndProduce(0);
  ASSERT_EQ(Statuses(*machine), std::vector<StatusMachine>{StatusMachine::inProduce});
  // Less than one countdown step, so what is saved must come from the start of the production and
  // not from a later step.
  Seconds(0.5);
  GameObject::Destroy(machine->gameObject());
  // Lets the old machine go before a new one is built with the same id at the same position, which
  // then loads what the first one saved.
  Frames(1);
  StayAway(2);
  machine = BuildMachine({Line(kBread, {{kWheat, 1}})});
  Seconds(1.55);
  EXPECT_EQ(Statuses(*machine), std::vector<StatusMachine>{StatusMachine::inProduce});
  // Two seconds away, and the 1.5 s before the lines load count too.
  EXPECT_NEAR(machine->time, 96.5, 0.6);
}

}  // namespace
}  // namespace farmtest
