// The whole-game bot: what it reads from the farm and how it chooses the next job after the
// tutorial. Acting (walking, tapping the action buttons and the panels) is the tutorial bot's.
#include "scenes/bot/PlayBot.h"

#include <algorithm>
#include <cstdio>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalController.h"
#include "farm/FieldController.h"
#include "farm/MachineController.h"
#include "farm/TreeController.h"
#include "farm/UIStorageHouse.h"
#include "farm/UnlockItem.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "progression/CustomerController.h"
#include "progression/CustomerManager.h"
#include "progression/MainHouse.h"
#include "progression/OderHouse.h"
#include "progression/UIOder.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RoundBoosterManager.h"
#include "scenes/bot/BotScreen.h"
#include "scenes/layout/Layout.h"

namespace {

// Picks one job at a time for the bot: up to and including this mission id Decide passes the
// choice to the tutorial bot, and past it Choose asks a fixed row of choosers and takes the first
// task offered. The choosers read handles that LookAtFarm gathers once per farm, together with
// what the base class has in sight. ActOffFarm takes over while the decoration house is open, and
// Report compares each frame's state with the last one seen to turn changes into events and minute
// rows.
constexpr int kLastTutorialStep = 8;
// Measured in game time from the last frame spent in the house, not from the moment the door was
// entered.
constexpr double kHouseEvery = 30 * 60;  // seconds between visits to the decoration house
constexpr int kDecoSettleFrames = 40;    // frames for the decoration house to show its buttons
// Gold kept back when buying a plot, so a machine's first production is never starved.
constexpr double kPlotReserve = 0;
constexpr int64_t kDecideEveryFrames = 6;

// Depth first in child order, and the first match wins. A hidden child is skipped with everything
// under it, since nothing below it can be on screen. The root itself is not compared, and a null
// root gives null, so the result of another search can be passed straight in.
platform::GameObject* FindShown(platform::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    platform::GameObject* child = root->GetChild(i);
    if (!child->activeInHierarchy()) continue;
    if (child->name == name) return child;
    if (platform::GameObject* found = FindShown(child, name)) return found;
  }
  return nullptr;
}

// A product's id is its index in listProduct. The result points into that list, so use it at once
// instead of keeping it; it is null for a negative id, one past the end, or before the data
// exists.
const ItemProduct* ProductOf(int id) {
  DataManager* data = DataManager::instance;
  if (!data || id < 0 || static_cast<size_t>(id) >= data->dataProduct.listProduct.size()) return nullptr;
  return &data->dataProduct.listProduct[static_cast<size_t>(id)];
}

// An id with no product counts as locked, which keeps it out of production.
bool Unlocked(int idProduct) {
  const ItemProduct* product = ProductOf(idProduct);
  return product && product->levelUnlock <= PlayerPrefSave::LevelCurrent();
}

// A line without materials passes, because all_of is true for an empty list.
bool HasMaterials(const ListProduce& line) {
  return std::all_of(line.itemMaterials.begin(), line.itemMaterials.end(), [](const ItemMaterial& material) {
    return PlayerPrefSave::GetTotalProduct(material.id) >= material.totalNeed;
  });
}

}  // namespace

using botscreen::Flat;
using botscreen::Format;

// Both pointers may be null. Without a report the bot still plays and counts, but records no
// events or minutes; without a layout the list of plot unlocks stays empty and no unlock events
// follow.
PlayBot::PlayBot(platform::Engine& engine, Say say, PlayReport* report, const LayoutDocument* layout)
    : TutorialBot(engine, std::move(say)), report(report) {
  if (!layout) return;
  // Read as the farm's builder reads them (the content was checked at start).
  for (const LayoutEntry& entry : layout->AllEntries()) {
    if (!entry.Has("unlock")) continue;
    const LayoutEntry unlock = entry.Child("unlock");
    unlocks.push_back({entry.name(), unlock.Int("levelUnlock", 1, 10000, 1), unlock.Number("price", 0, 1e12)});
  }
}

// ---------------------------------------------------------------------------------------------
// Looking

void PlayBot::LookAtFarm() {
  GameManager* manager = GameManager::instance;
  platform::GameObject* root = manager ? manager->gameObject() : nullptr;
  // By handle: a farm built afresh after a visit to the house may stand at the old one's address.
  if (root && farmRoot.Get() == root) return;
  // The handle is replaced and the lists are emptied before the null check, so when no farm stands
  // the choosers find nothing instead of the previous farm's facilities.
  farmRoot = platform::Handle<platform::GameObject>(root);
  farm = Farm{};
  if (!root) return;
  // Nothing is filtered by ownership here. The lists are gathered once per farm, and the choosers
  // ask Owned each time, so a plot bought later counts without another search.
  for (FieldController* field : root->GetComponentsInChildren<FieldController>(true)) farm.fields.emplace_back(field);
  for (AnimalController* pen : root->GetComponentsInChildren<AnimalController>(true)) farm.pens.emplace_back(pen);
  for (TreeController* tree : root->GetComponentsInChildren<TreeController>(true)) farm.trees.emplace_back(tree);
  for (MachineController* machine : root->GetComponentsInChildren<MachineController>(true))
    farm.machines.emplace_back(machine);
  if (OderHouse* house = root->GetComponentInChildren<OderHouse>(true))
    farm.orderHouse = platform::Handle<platform::GameObject>(house->gameObject());
}

// A facility counts once it stands on the farm: bought, or never on a locked plot.
bool PlayBot::Owned(platform::GameObject* facility) const {
  // A hidden facility is not owned whatever its plot says, and a visible one still has to have its
  // plot unlocked. Without a plot, being visible is enough.
  if (!facility || !facility->activeInHierarchy()) return false;
  UnlockItem* plot = PlotOf(facility);
  return !plot || plot->IsUnlocked();
}

// Demand not yet covered by stock, which Produce uses to rank its lines. Orders asking for 3 and 2
// and a waiting customer asking for 4, with 5 in stock, leave 9 - 5 = 4 wanted.
int PlayBot::Wanted(int idProduct) const {
  int wanted = 0;
  if (UIOder* board = UIOder::instance) {
    for (const Oder& order : board->oders) {
      for (const ItemOderNeed& line : order.ProductNeed) {
        if (line.idProduct == idProduct) wanted += line.countNeed;
      }
    }
  }
  if (CustomerManager* customers = CustomerManager::instance) {
    for (const auto& handle : customers->customerControllers) {
      platform::GameObject* object = handle.Get();
      CustomerController* customer = object ? object->GetComponent<CustomerController>() : nullptr;
      // Only customers standing with an open order add to the demand; those in another state are
      // passed over.
      if (!customer || !object->activeInHierarchy() || customer->currentStatusCustomer != StatusCustomer::WaitOder)
        continue;
      for (const ItemOderNeed& line : customer->oder.ProductNeed) {
        if (line.idProduct == idProduct) wanted += line.countNeed;
      }
    }
  }
  // Surplus stock counts as zero demand. A negative count could push a line's score below the -1
  // Produce starts from, and the line would then not be chosen even on an idle machine.
  return std::max(0, wanted - PlayerPrefSave::GetTotalProduct(idProduct));
}

// ---------------------------------------------------------------------------------------------
// Choosing

PlayBot::Task PlayBot::NearestOf(std::vector<Task> tasks) const {
  // Distance is straight across the ground, without regard to walls or the planned route. Each
  // task needs a place that is not null, and an empty list would give a default task, so callers
  // return before calling when they found nothing. On a tie the earlier task stays.
  const platform::Vector2 farmer = walker.Farmer();
  Task best;
  float bestDistance = 1e9f;
  for (Task& task : tasks) {
    const float distance = glm::distance(Flat(task.place->transform().position()), farmer);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = std::move(task);
    }
  }
  return best;
}

// Everything ready, of all four kinds, goes into one list before the nearest is picked, so a close
// machine can come before a distant field.
std::optional<PlayBot::Task> PlayBot::Collect() {
  std::vector<Task> ready;
  for (const auto& handle : farm.fields) {
    FieldController* field = handle.Get();
    if (field && Owned(field->gameObject()) && field->currentStatus == StatusField::havest)
      ready.push_back(
          {Kind::Field, "harvest " + field->gameObject()->name, field->gameObject(), AllActionPlayer::Harvest});
  }
  for (const auto& handle : farm.pens) {
    AnimalController* pen = handle.Get();
    if (pen && Owned(pen->gameObject()) && pen->status == StatusAnimal::harvest)
      ready.push_back(
          {Kind::Pen, "collect at " + pen->gameObject()->name, pen->gameObject(), AllActionPlayer::AnimalHarvest});
  }
  // Trees go under the pen kind; the HarvestTree action is what tells them apart from animals.
  for (const auto& handle : farm.trees) {
    TreeController* tree = handle.Get();
    if (tree && Owned(tree->gameObject()) && tree->statusTree == StatusTree::havest)
      ready.push_back(
          {Kind::Pen, "pick " + tree->gameObject()->name, tree->gameObject(), AllActionPlayer::HarvestTree});
  }
  for (const auto& handle : farm.machines) {
    MachineController* machine = handle.Get();
    if (!machine || !Owned(machine->gameObject())) continue;
    // One task per machine is enough, since its lines share one place and would tie on distance.
    // Lines that are also ready are found by a later decision.
    for (size_t i = 0; i < machine->listProduce.size(); ++i) {
      if (machine->listProduce[i].status != StatusMachine::harvest) continue;
      Task task{Kind::Machine, "collect at " + machine->gameObject()->name, machine->gameObject()};
      // Both collecting and starting use the machine kind; this flag separates them, and line is
      // the index into listProduce in either case.
      task.collect = true;
      task.line = static_cast<int>(i);
      ready.push_back(task);
      break;
    }
  }
  if (ready.empty()) return std::nullopt;
  return NearestOf(std::move(ready));
}

std::optional<PlayBot::Task> PlayBot::Deliver() {
  UIOder* board = UIOder::instance;
  platform::GameObject* house = farm.orderHouse.Get();
  if (!board || !house || !house->activeInHierarchy()) return std::nullopt;
  // One deliverable order is reason enough to walk to the house. The task names only the house,
  // not the order that was found.
  for (const Oder& order : board->oders) {
    if (UIOder::IsDeliverable(order)) return Task{Kind::Door, "deliver an order", house};
  }
  return std::nullopt;
}

// Takes the first stocked customer in the manager's order, not the nearest one.
std::optional<PlayBot::Task> PlayBot::Serve() {
  CustomerManager* customers = CustomerManager::instance;
  if (!customers) return std::nullopt;
  for (const auto& handle : customers->customerControllers) {
    platform::GameObject* object = handle.Get();
    CustomerController* customer = object ? object->GetComponent<CustomerController>() : nullptr;
    if (!customer || !object->activeInHierarchy() || customer->currentStatusCustomer != StatusCustomer::WaitOder)
      continue;
    const std::vector<ItemOderNeed>& lines = customer->oder.ProductNeed;
    const bool stocked = std::all_of(lines.begin(), lines.end(), [](const ItemOderNeed& line) {
      return PlayerPrefSave::GetTotalProduct(line.idProduct) >= line.countNeed;
    });
    // The empty check matters because all_of is true for no lines, and a customer asking for
    // nothing would otherwise look ready to serve.
    if (stocked && !lines.empty()) return Task{Kind::Customer, "serve a customer", object};
  }
  return std::nullopt;
}

// A hungry pen is offered only when the stock covers its whole foodNeed, so the farmer does not
// walk there with too little.
std::optional<PlayBot::Task> PlayBot::Feed() {
  std::vector<Task> hungry;
  for (const auto& handle : farm.pens) {
    AnimalController* pen = handle.Get();
    if (pen && Owned(pen->gameObject()) && pen->status == StatusAnimal::hungry &&
        PlayerPrefSave::GetTotalProduct(pen->idFood) >= pen->foodNeed)
      hungry.push_back({Kind::Pen, "feed " + pen->gameObject()->name, pen->gameObject(), AllActionPlayer::AnimalEat});
  }
  if (hungry.empty()) return std::nullopt;
  return NearestOf(std::move(hungry));
}

// An idle machine starts the line whose product is most wanted by orders and customers, then
// the one worth most experience; it waits when no line has its materials.
std::optional<PlayBot::Task> PlayBot::Produce() {
  std::vector<Task> idle;
  for (const auto& handle : farm.machines) {
    MachineController* machine = handle.Get();
    if (!machine || !Owned(machine->gameObject())) continue;
    // Any state other than none makes the machine busy, including a finished product still waiting
    // to be collected, so Collect has to empty a machine before it can start again.
    const bool busy = std::any_of(machine->listProduce.begin(), machine->listProduce.end(),
                                  [](const ListProduce& line) { return line.status != StatusMachine::none; });
    if (busy) continue;
    int bestLine = -1;
    // Below zero, so that a line nobody wants and that gives no experience, with a score of 0, can
    // still be started.
    double bestScore = -1;
    for (size_t i = 0; i < machine->listProduce.size(); ++i) {
      const ListProduce& line = machine->listProduce[i];
      const ItemProduct* product = ProductOf(line.idProduct);
      if (!product || !Unlocked(line.idProduct) || !HasMaterials(line)) continue;
      // Demand outweighs experience as long as the experience stays under 1000: 2 wanted with 5
      // experience scores 2005 and beats 1 wanted with 900 experience at 1900. On equal scores the
      // earlier line stays.
      const double score = Wanted(line.idProduct) * 1000.0 + product->exp;
      if (score > bestScore) {
        bestScore = score;
        bestLine = static_cast<int>(i);
      }
    }
    // No line is unlocked with its materials in stock, so the machine is left out and does not
    // draw the farmer to it.
    if (bestLine < 0) continue;
    Task task{Kind::Machine, "start " + machine->gameObject()->name, machine->gameObject()};
    task.line = bestLine;
    idle.push_back(task);
  }
  if (idle.empty()) return std::nullopt;
  return NearestOf(std::move(idle));
}

// Only fields in the free state qualify; a growing or ripe one is left alone.
std::optional<PlayBot::Task> PlayBot::Seed() {
  std::vector<Task> bare;
  for (const auto& handle : farm.fields) {
    FieldController* field = handle.Get();
    if (field && Owned(field->gameObject()) && field->currentStatus == StatusField::free)
      bare.push_back({Kind::Field, "seed " + field->gameObject()->name, field->gameObject(), AllActionPlayer::Seed});
  }
  if (bare.empty()) return std::nullopt;
  return NearestOf(std::move(bare));
}

// The cheapest plot shown at this level that the gold pays for whole.
std::optional<PlayBot::Task> PlayBot::BuyPlot() {
  UnlockItem* cheapest = nullptr;
  const double gold = PlayerPrefSave::Gold();
  // These plots come from the base class's view of the screen, not from the lists LookAtFarm
  // fills.
  for (const auto& handle : sight.plots) {
    UnlockItem* plot = handle.Get();
    if (!plot || plot->IsUnlocked() || !plot->gameObject()->activeInHierarchy()) continue;
    // With a reserve of 0, a plot priced at exactly the gold in hand qualifies.
    if (plot->levelUnlock > PlayerPrefSave::LevelCurrent() || plot->price > gold - kPlotReserve) continue;
    if (!cheapest || plot->price < cheapest->price) cheapest = plot;
  }
  if (!cheapest) return std::nullopt;
  platform::GameObject* facility = cheapest->objUnlock.Get();
  Task task{Kind::Plot, "buy the plot of " + (facility ? facility->name : cheapest->gameObject()->name),
            cheapest->gameObject()};
  task.plot = cheapest;
  return task;
}

// A HUD button tapped at most once every few seconds: what it opens takes a moment to answer.
std::optional<PlayBot::Task> PlayBot::TapHud(const char* name, const std::string& what) {
  // Counted in unscaled time, so the wait also runs out while game time is slowed or stopped.
  constexpr double kRetapSeconds = 6;
  platform::GameObject* button = FindShown(sight.canvas.Get(), name);
  if (!button || engine.time.unscaledTime - hudTappedAt[name] < kRetapSeconds) return std::nullopt;
  // A shown object without a Button component is still offered; only a button that is switched off
  // is refused.
  if (platform::Button* widget = button->GetComponent<platform::Button>(); widget && !widget->interactable)
    return std::nullopt;
  // Noted when the task is handed out, not when the tap lands. For the next six seconds this
  // button offers nothing and the later choosers get their turn. Call TapHud only where its task
  // will be returned, because asking already uses up the turn.
  hudTappedAt[name] = engine.time.unscaledTime;
  return Task{Kind::Widget, what, button};
}

// The free turn of the fortune wheel, whenever it is due.
std::optional<PlayBot::Task> PlayBot::Spin() {
  FortuneWheelManager* wheel = sight.wheel.Get();
  if (!wheel || !wheel->_isFreeTurnAvailable) return std::nullopt;
  return TapHud("BtnWheel", "spin the fortune wheel");
}

std::optional<PlayBot::Task> PlayBot::VisitHouse() {
  // Leaving the house at 2000 s of game time puts the next visit at 3800 s at the earliest.
  if (engine.time.time - houseVisitedAt < kHouseEvery) return std::nullopt;
  // The last tutorial step leads to the decoration house, so its mission place serves as the door
  // here too.
  platform::GameObject* house = MissionPlace(kLastTutorialStep);
  if (!house || !house->activeInHierarchy()) return std::nullopt;
  return Task{Kind::Door, "visit the decoration house", house};
}

PlayBot::Task PlayBot::Decide() {
  if (PlayerPrefSave::IdMissionCurrent() <= kLastTutorialStep) {
    // Moved along throughout the tutorial, so the first visit of the bot's own comes half an hour
    // after the tutorial ends.
    houseVisitedAt = engine.time.time;
    return TutorialBot::Decide();
  }
  // A player takes in the farm a few times a second, not every frame: the choice stands for a
  // few frames unless the farm was built afresh meanwhile.
  const int64_t frame = engine.time.frameCount;
  // A choice made at frame 100 stands through frame 105 and is made again at 106. The handle has
  // to match as well, since the stored task points at objects of the farm it was chosen on; with
  // no farm at all the choice is made anew every frame.
  if (frame - decidedAtFrame < kDecideEveryFrames && GameManager::instance && decidedOn.Get() == GameManager::instance)
    return decided;
  decidedAtFrame = frame;
  decidedOn = platform::Handle<GameManager>(GameManager::instance);
  decided = Choose();
  return decided;
}

PlayBot::Task PlayBot::Choose() {
  LookAtFarm();
  // The order is the priority: a later chooser is asked only when all the earlier ones returned
  // nothing. One that keeps offering a task it cannot finish would therefore starve everything
  // after it. Collecting comes before delivering and serving, which draw on the stock it fills,
  // and the house comes last because it takes the bot off the farm.
  for (auto choose : {&PlayBot::Spin, &PlayBot::TakeBooster, &PlayBot::Collect, &PlayBot::Deliver, &PlayBot::Serve,
                      &PlayBot::SellSurplus, &PlayBot::BuyPlot, &PlayBot::Feed, &PlayBot::Produce, &PlayBot::Seed,
                      &PlayBot::VisitHouse}) {
    if (std::optional<Task> task = (this->*choose)()) return *task;
  }
  return Task{Kind::Wait, "wait for something to grow"};
}

// In the decoration house: claim the idle gems once, then back to the farm.
bool PlayBot::ActOffFarm() {
  // False leaves the frame to the caller, while true means it was used up here, even if only by
  // waiting.
  if (GameStateManager::CurrentState() != GameState::SceneDecorRoom) return false;
  houseVisitedAt = engine.time.time;
  // A finger still down from steering on the farm is lifted first, and the frame ends there, so
  // the next tap starts as a press of its own.
  if (hands.Pressing()) {
    hands.Release();
    return true;
  }
  // Counts calls since arriving or since the last tap that reset it: from 0, the first 39 calls
  // only wait and the 40th goes on.
  if (++decoFrames < kDecoSettleFrames) return true;
  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  // A popup over the house (a reward, a level-up) is answered first.
  Look();
  platform::GameObject* house = FindShown(canvas, "UIDecoController");
  if (HandlePopups(Task{}, house ? house->GetComponent<BaseUI>() : nullptr)) {
    doing = "answer a popup in the decoration house";
    return true;
  }
  if (!decoClaimed) {
    // Set before the button is looked for, so there is one try per visit; a missing or
    // switched-off button does not hold the bot in the house.
    decoClaimed = true;
    if (platform::GameObject* claim = FindShown(canvas, "BtnClaim")) {
      platform::Button* button = claim->GetComponent<platform::Button>();
      if (button && button->interactable && Tap(claim)) {
        decoFrames = 0;
        doing = "claim the idle gems";
        return true;
      }
    }
  }
  platform::GameObject* choice = nullptr;
  // True means the shopping is not finished. The choice may still be null, for a frame with
  // nothing to tap, and then the settle count is left as it is.
  if (ShopInHouse(&choice)) {
    doing = "buy and choose decorations";
    if (choice && Tap(choice)) decoFrames = 0;
    return true;
  }
  if (platform::GameObject* back = FindShown(canvas, "BtnBack")) {
    // The visit's state is reset only once the tap succeeds, so the next visit starts afresh.
    // After a failed tap the count stays past the settle time and the button is tried again on the
    // next call.
    if (Tap(back)) {
      doing = "leave the decoration house";
      decoFrames = 0;
      decoClaimed = false;
      decoTab = 0;
      decoTabShown = -1;
      decoTaps = 0;
      decoVideos = 0;
      decoScrolls = 0;
    }
    return true;
  }
  doing = "find the way out of the decoration house";
  return true;
}

// Only the storage panel gets an answer of this bot's own; false leaves any other panel to the
// caller.
bool PlayBot::Answer(BaseUI& front, platform::GameObject** button) {
  if (UIStorageHouse* storage = front.gameObject()->GetComponent<UIStorageHouse>())
    return AnswerStorage(*storage, button);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Reporting

void PlayBot::Report() {
  TutorialBot::Report();
  const double time = engine.time.time;
  const int level = PlayerPrefSave::LevelCurrent();
  // Every level passed, also two in one frame.
  for (int reached = lastLevel + 1; lastLevel >= 0 && reached <= level && report; ++reached) {
    // From level 3 to 5 in one frame, levels 4 and 5 each get their events. While lastLevel is
    // negative nothing is reported, so the level the bot starts on is not taken for one it
    // reached.
    report->Event(time, reached, "level", "level " + std::to_string(reached), reached);
    // The level's gift, claimed on the level-up panel.
    if (DataManager* data = DataManager::instance) {
      const levelUp& row = data->LevelRow(reached);
      if (row.rewardGold > 0) report->Event(time, reached, "reward", "level gold", row.rewardGold);
      if (row.rewardGem > 0) report->Event(time, reached, "reward", "level gems", row.rewardGem);
    }
    // The plots the level opens for buying.
    for (const PlotUnlock& plot : unlocks) {
      if (plot.level == reached) report->Event(time, reached, "unlock", plot.name, plot.price);
    }
  }
  // Updated even without a report, and only after the loop, which needs the old value as its
  // starting point.
  lastLevel = level;
  // Plots bought: they are the purchases and the unlocks of facilities. Known by name, since
  // the farm is built afresh after every visit to the decoration house. Looked at whenever gold
  // was paid, and twice a second.
  const double gold = PlayerPrefSave::Gold();
  // A drop in gold since the previous call triggers a look at once. Gold spent and earned back
  // between two calls shows no drop, and the half-second look catches that purchase.
  const bool lookAtPlots = time - plotsCheckedAt >= 0.5 || gold < goldSeen;
  goldSeen = gold;
  if (lookAtPlots) plotsCheckedAt = time;
  for (const auto& handle : sight.plots) {
    if (!lookAtPlots) break;
    UnlockItem* plot = handle.Get();
    if (!plot) continue;
    platform::GameObject* facility = plot->objUnlock.Get();
    const std::string name = facility ? facility->name : plot->gameObject()->name;
    const bool owned = plot->IsUnlocked();
    auto known = plotOwned.find(name);
    // The first sight of a name only records its state, so plots already owned at the start are
    // not reported as purchases.
    if (known == plotOwned.end()) {
      plotOwned[name] = owned;
      continue;
    }
    if (owned && !known->second) {
      // Set once and not taken back, so a farm built afresh under the same names does not report
      // the plot a second time.
      known->second = true;
      ++plotsBought;
      const double price = plot->originPrice;
      say(Format("bot: bought %s for %.0f gold at %.1f s of game time (level %d)", name.c_str(), price, time, level));
      if (report) report->Event(time, level, "purchase", name, price);
      NoteProgress();
    }
  }
  if (wheelSpins > spinsReported) {
    spinsReported = wheelSpins;
    if (report) report->Event(time, level, "reward", "free wheel spin", 1);
  }
  if (auto* offer = General::RoundBooster::RoundBoosterManager::Instance) {
    const int state = static_cast<int>(offer->state);
    // Acts on the change into Activated, not on the state itself; otherwise one booster would be
    // counted again on every frame it runs.
    if (offer->state == General::RoundBooster::RoundBoosterManager::State::Activated && state != boosterState) {
      ++boostersTaken;
      videoAt = time;
      if (report) report->Event(time, level, "reward", "booster by video", 1);
      NoteProgress();
    }
    boosterState = state;
  }
  // The decorations owned, looked at once a second of game time.
  DataManager* data = DataManager::instance;
  if (data && time - decorationsCountedAt >= 1) {
    decorationsCountedAt = time;
    int owned = 0;
    const auto& rooms = data->DataDeco.listItemDeco;
    for (size_t id = 0; id < rooms.size(); ++id) {
      for (size_t number = 0; number < rooms[id].listDeco.size(); ++number)
        owned += PlayerPrefSave::CheckOwnDeco(static_cast<int>(id), static_cast<int>(number));
    }
    // The first count is only a baseline. Going from 4 to 6 owned adds 2 to the decorations bought
    // but gives one event, named after the new total.
    if (decorationsOwned >= 0 && owned > decorationsOwned) {
      decorationsBought += owned - decorationsOwned;
      say(Format("bot: decoration %d bought at %.1f s of game time (level %d)", owned, time, level));
      if (report) report->Event(time, level, "decoration", "decoration " + std::to_string(owned), 1);
      NoteProgress();
    }
    decorationsOwned = owned;
  }
  if (sales > salesReported) {
    salesReported = sales;
    NoteProgress();
  }
  if (rewardsWatched > rewardsReported) {
    rewardsReported = rewardsWatched;
    if (report) report->Event(time, level, "reward", "video reward", 1);
  }
  // Last, so the minute's row comes after the events of the same frame.
  WriteMinute();
}

void PlayBot::WriteMinute() {
  // Game time is a sum of frame steps: the frame that ends a minute may stop a hair short of it.
  const int minute = static_cast<int>((engine.time.time + 1e-6) / 60.0);
  // Most frames stop here, before the farm is searched and the stock summed.
  if (minute <= minutesWritten || !report) return;
  // Needed here too, because Choose, the other caller, does not run during the tutorial.
  LookAtFarm();
  PlayMinute row;
  row.level = PlayerPrefSave::LevelCurrent();
  row.exp = PlayerPrefSave::ExpCurrent();
  row.gold = PlayerPrefSave::Gold();
  row.gems = PlayerPrefSave::Gem();
  if (DataManager* data = DataManager::instance) {
    for (size_t id = 0; id < data->dataProduct.listProduct.size(); ++id)
      row.stock += PlayerPrefSave::GetTotalProduct(static_cast<int>(id));
  }
  int producers = 0, idle = 0;
  for (const auto& handle : farm.fields) {
    FieldController* field = handle.Get();
    if (!field || !Owned(field->gameObject())) continue;
    ++producers;
    // Idle means not growing, so a ripe field waiting for harvest counts as idle just like a bare
    // one.
    if (field->currentStatus != StatusField::growing) ++idle;
  }
  for (const auto& handle : farm.pens) {
    AnimalController* pen = handle.Get();
    if (!pen || !Owned(pen->gameObject())) continue;
    ++producers;
    if (pen->status != StatusAnimal::grow) ++idle;
  }
  for (const auto& handle : farm.machines) {
    MachineController* machine = handle.Get();
    if (!machine || !Owned(machine->gameObject())) continue;
    ++producers;
    // One line in production or waiting its turn is enough to count as working. A machine holding
    // only finished goods is idle.
    const bool working =
        std::any_of(machine->listProduce.begin(), machine->listProduce.end(), [](const ListProduce& line) {
          return line.status == StatusMachine::inProduce || line.status == StatusMachine::wait;
        });
    if (!working) ++idle;
  }
  // Trees add to the number of facilities but not to the idle ones, which lowers the idle share.
  for (const auto& handle : farm.trees) {
    TreeController* tree = handle.Get();
    if (!tree || !Owned(tree->gameObject())) continue;
    ++producers;
  }
  row.facilities = producers;
  // With 4 fields of which 1 is idle, 2 machines of which 1 is idle, and 2 trees, the share is 2 /
  // 8 = 0.25. An empty farm gives 0 instead of dividing by zero.
  row.idleShare = producers > 0 ? static_cast<double>(idle) / producers : 0;
  row.orders = ordersDelivered;
  row.customers = customersServed;
  // A minute no frame looked at gets the state as this frame sees it.
  while (minutesWritten < minute) {
    // When the clock jumps from minute 3 to minute 5, rows 4 and 5 are both written with the same
    // figures, so the minutes in the report have no gaps.
    row.minute = ++minutesWritten;
    report->Minute(row);
  }
  report->Flush();
}
