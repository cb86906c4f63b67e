// The tutorial bot: what it reads from the farm and the screen, and how it chooses its next move.
#include "scenes/bot/TutorialBot.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/BaseFarm.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/AnimalController.h"
#include "farm/FieldController.h"
#include "farm/ItemOnField.h"
#include "farm/ItemUIMachine.h"
#include "farm/MachineController.h"
#include "farm/UIAction.h"
#include "farm/UIBuyMoreProduct.h"
#include "farm/UIMachine.h"
#include "farm/UITree.h"
#include "farm/UnlockItem.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/Button.h"
#include "presentation/BaseUI.h"
#include "progression/CustomerController.h"
#include "progression/CustomerManager.h"
#include "progression/ItemOder.h"
#include "progression/MainHouse.h"
#include "progression/OderHouse.h"
#include "progression/UICustomer.h"
#include "progression/UILevelUp.h"
#include "progression/UIOder.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/UIRewardPopup.h"
#include "scenes/bot/BotScreen.h"

namespace {

// Product ids by which Make picks a job: eggs and bread have their own routes and every other id
// ends at the wheat field. Report also counts the stock of these three.
constexpr int kWheat = 0, kEgg = 8, kBread = 10;
// The last tutorial step, counted from 0. Done wants a current step beyond it, so 9 or higher, and
// Decide uses its place as the door to enter.
constexpr int kLastMission = 8;

}  // namespace

using namespace botscreen;

// The walker is given the bot's own hands, so joystick and taps share one finger. The hands member
// must stay declared before the walker, since members are built in that order.
TutorialBot::TutorialBot(platform::Engine& engine, Say say)
    : engine(engine), say(std::move(say)), hands(engine), walker(engine, hands) {}

// The step number alone is not enough: the scene must also have changed to the decoration room, so
// the bot keeps acting between finishing the last step and arriving there.
bool TutorialBot::Done() const {
  return PlayerPrefSave::IdMissionCurrent() > kLastMission &&
         GameStateManager::CurrentState() == GameState::SceneDecorRoom;
}

// Measured in game time from the mark that Report sets. Before the first Report the mark is 0, so
// the result is simply the game clock.
double TutorialBot::SecondsWithoutProgress() const { return engine.time.time - progressAt; }

// ---------------------------------------------------------------------------------------------
// Looking

platform::GameObject* TutorialBot::MissionPlace(int mission) const {
  GameManager* farm = GameManager::instance;
  // The negative test must come before the cast, which would turn -1 into a huge index. Callers
  // get null for a missing farm, a step without an entry and a place that no longer exists.
  if (!farm || mission < 0 || static_cast<size_t>(mission) >= farm->targetMissionLookat.size()) return nullptr;
  platform::Transform* place = farm->targetMissionLookat[static_cast<size_t>(mission)].Get();
  return place ? place->gameObject() : nullptr;
}

// Searches the plots gathered by Look, so it finds nothing before the first Look. Null also stands
// for a facility that has no plot, which Purchase treats as ready to use.
UnlockItem* TutorialBot::PlotOf(platform::GameObject* facility) const {
  if (!facility) return nullptr;
  for (const auto& handle : sight.plots) {
    UnlockItem* plot = handle.Get();
    if (plot && plot->objUnlock.Get() == facility) return plot;
  }
  return nullptr;
}

// Flattens the first trigger collider's bounds to a rectangle on the ground, x and z. On false the
// output is left untouched, so callers must test the result before using the zone.
bool TutorialBot::ZoneOf(platform::GameObject* object, GroundArea* zone) {
  if (!object) return false;
  for (platform::Collider* collider : object->GetComponents<platform::Collider>()) {
    if (!collider->isTrigger) continue;
    const platform::Bounds bounds = collider->bounds();
    *zone = GroundArea{bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z};
    return true;
  }
  return false;
}

platform::GameObject* TutorialBot::ActionButton(AllActionPlayer kind) const {
  UIAction* panel = sight.actions.Get();
  const int index = UIAction::IndexOf(kind);
  if (!panel || index < 0 || static_cast<size_t>(index) >= panel->listBtnAction.size()) return nullptr;
  return Shown(panel->listBtnAction[static_cast<size_t>(index)].Get());
}

// Two caches with separate lifetimes: farm objects are gathered again when the GameManager
// changes, panels when the canvas handle no longer resolves. Whether something is active, locked
// or shown is checked at use, so buying a plot needs no new search.
void TutorialBot::Look() {
  GameManager* farm = GameManager::instance;
  if (farm && sight.farm.Get() != farm) {
    sight.farm = platform::Handle<GameManager>(farm);
    platform::GameObject* root = farm->gameObject();
    sight.plots.clear();
    for (UnlockItem* plot : root->GetComponentsInChildren<UnlockItem>(true)) sight.plots.emplace_back(plot);
    sight.panelZones.clear();
    for (OderHouse* house : root->GetComponentsInChildren<OderHouse>(true))
      sight.panelZones.emplace_back(house->gameObject());
    for (MainHouse* house : root->GetComponentsInChildren<MainHouse>(true))
      sight.panelZones.emplace_back(house->gameObject());
    for (MachineController* machine : root->GetComponentsInChildren<MachineController>(true))
      sight.panelZones.emplace_back(machine->gameObject());
    sight.facilities.clear();
    for (BaseFarm* facility : root->GetComponentsInChildren<BaseFarm>(true)) sight.facilities.emplace_back(facility);
  }
  platform::GameObject* canvas = sight.canvas.Get();
  if (!canvas) {
    canvas = platform::GameObject::Find("Canvas");
    // With no canvas yet the handle stays empty, so the search runs again on the next frame.
    if (!canvas) return;
    sight.canvas = platform::Handle<platform::GameObject>(canvas);
    sight.panels.clear();
    for (BaseUI* panel : canvas->GetComponentsInChildren<BaseUI>(true)) {
      // HandlePopups reads this list from the back and takes the first shown panel as the front
      // one, so the order found here must be kept.
      if (panel->isChangeControl) sight.panels.emplace_back(panel);
    }
    sight.actions = platform::Handle<UIAction>(canvas->GetComponentInChildren<UIAction>(true));
    sight.wheel = platform::Handle<FortuneWheelManager>(canvas->GetComponentInChildren<FortuneWheelManager>(true));
    platform::GameObject* loading = canvas->FindChild("UILoading");
    // The loading panel may stand outside the canvas. If neither search finds it the handle is
    // null and Act does not wait for it.
    if (!loading) loading = platform::GameObject::Find("UILoading");
    sight.loading = platform::Handle<BaseUI>(loading ? loading->GetComponent<BaseUI>() : nullptr);
  }
}

// Locked plots other than the one wanted take gold from whoever crosses them; doors and machine
// zones open panels that stop the walk.
std::vector<GroundArea> TutorialBot::KeepOff(const Task& task) const {
  std::vector<GroundArea> areas;
  GroundArea zone;
  for (const auto& handle : sight.plots) {
    UnlockItem* plot = handle.Get();
    // The plot being bought is left out, otherwise the walk would have to avoid its own goal.
    if (!plot || plot == task.plot || plot->IsUnlocked() || !plot->gameObject()->activeInHierarchy()) continue;
    if (ZoneOf(plot->gameObject(), &zone)) areas.push_back(zone.Grown(0.6f));
  }
  for (const auto& handle : sight.panelZones) {
    platform::GameObject* object = handle.Get();
    // The task's own door or machine is left out for the same reason, while all other active ones
    // stay forbidden ground.
    if (object && object != task.place && object->activeInHierarchy() && ZoneOf(object, &zone))
      areas.push_back(zone.Grown(0.4f));
  }
  return areas;
}

// Pens stand side by side and their zones overlap at the edges; a farmer standing in both is
// offered the neighbour's button. The part of the zone clear of every neighbour's is the goal.
GroundArea TutorialBot::ClearOfNeighbours(platform::GameObject* place, GroundArea zone) const {
  constexpr float kClearance = 0.8f;  // the farmer's reach into a zone
  for (const auto& handle : sight.facilities) {
    BaseFarm* other = handle.Get();
    GroundArea theirs;
    if (!other || other->gameObject() == place || !other->gameObject()->activeInHierarchy() ||
        !ZoneOf(other->gameObject(), &theirs))
      continue;
    // Example: a zone with x and z from 0 to 6, and a neighbour to the right whose grown area has
    // x from 5 to 11 and z from -0.8 to 6.8. The overlaps are 1 in x and 6 in z, so x is trimmed:
    // maxX becomes 5 and z keeps its full depth.
    const GroundArea near = theirs.Grown(kClearance);
    const float overlapX = std::min(zone.maxX, near.maxX) - std::max(zone.minX, near.minX);
    const float overlapZ = std::min(zone.maxZ, near.maxZ) - std::max(zone.minZ, near.minZ);
    // Zero or negative overlap on either axis means that the rectangles do not meet.
    if (overlapX <= 0 || overlapZ <= 0) continue;
    // Give up the thinner strip, on the neighbour's side.
    GroundArea trimmed = zone;
    if (overlapX <= overlapZ) {
      (theirs.Center().x < zone.Center().x ? trimmed.minX : trimmed.maxX) =
          theirs.Center().x < zone.Center().x ? near.maxX : near.minX;
    } else {
      (theirs.Center().y < zone.Center().y ? trimmed.minZ : trimmed.maxZ) =
          theirs.Center().y < zone.Center().y ? near.maxZ : near.minZ;
    }
    // A trim that leaves a side of 1 or less is dropped, so the goal never shrinks to a sliver.
    // Accepted trims add up: the next neighbour is compared with the zone already trimmed, so the
    // order of facilities can change the result.
    if (trimmed.maxX - trimmed.minX > 1 && trimmed.maxZ - trimmed.minZ > 1) zone = trimmed;
  }
  return zone;
}

// ---------------------------------------------------------------------------------------------
// Choosing

TutorialBot::Task TutorialBot::TendWheat(const std::string& why) {
  // The kind starts as Wait and only a field that can be seeded or harvested changes it. SideJob
  // relies on this to see whether there is wheat work.
  Task task;
  platform::GameObject* place = MissionPlace(0);
  FieldController* field = place ? place->GetComponent<FieldController>() : nullptr;
  if (!field) return {Kind::Wait, "no wheat field in sight"};
  task.place = place;
  switch (field->currentStatus) {
    case StatusField::havest:
      task.kind = Kind::Field;
      task.action = AllActionPlayer::Harvest;
      task.what = "harvest the wheat (" + why + ")";
      break;
    case StatusField::free:
      task.kind = Kind::Field;
      task.action = AllActionPlayer::Seed;
      task.what = "seed the wheat (" + why + ")";
      break;
    case StatusField::growing: task.what = "wait for the wheat to grow (" + why + ")"; break;
  }
  return task;
}

// While something grows elsewhere the wheat can be tended.
TutorialBot::Task TutorialBot::SideJob(const std::string& why) {
  // The wait's own reason is shown only when the wheat has nothing to do either; otherwise the
  // task describes the wheat work.
  Task task = TendWheat("meanwhile");
  if (task.kind == Kind::Wait) task.what = why;
  return task;
}

// A facility still on its locked plot is bought first: standing on the plot pays for it.
std::optional<TutorialBot::Task> TutorialBot::Purchase(platform::GameObject* facility) {
  // An empty result means that there is nothing to buy and the caller goes on to use the facility.
  // Any other result is the whole answer for this frame, even when it is only a side job while
  // level or gold is short.
  UnlockItem* plot = PlotOf(facility);
  if (!plot || plot->IsUnlocked()) return std::nullopt;
  if (PlayerPrefSave::LevelCurrent() < plot->levelUnlock) return SideJob("the plot opens at a higher level");
  // One gold is enough to start, since the plot takes its price a little at a time.
  if (PlayerPrefSave::Gold() < 1) return SideJob("no gold for the plot");
  // The place is the plot's object, not the facility's, so that Pursue measures the zone which
  // takes the payment.
  Task task{Kind::Plot, "buy the plot of " + facility->name, plot->gameObject()};
  task.plot = plot;
  return task;
}

TutorialBot::Task TutorialBot::Eggs() {
  platform::GameObject* place = MissionPlace(2);
  AnimalController* hens = place ? place->GetComponent<AnimalController>() : nullptr;
  if (!hens) return {Kind::Wait, "no hen house in sight"};
  // The purchase is settled before the hens' status is read, so a pen on a locked plot is never
  // fed or harvested.
  if (std::optional<Task> buy = Purchase(place)) return *buy;
  Task use{Kind::Pen, "", place};
  switch (hens->status) {
    case StatusAnimal::harvest:
      use.action = AllActionPlayer::AnimalHarvest;
      use.what = "collect the eggs";
      break;
    case StatusAnimal::grow: return SideJob("wait for the hens to lay");
    case StatusAnimal::hungry:
      // Feeding is chosen only with a full portion in stock: with 3 of 4 needed the bot goes back
      // to the wheat first.
      if (PlayerPrefSave::GetTotalProduct(hens->idFood) < hens->foodNeed) return TendWheat("wheat for the hens");
      use.action = AllActionPlayer::AnimalEat;
      use.what = "feed the hens";
      break;
  }
  return use;
}

TutorialBot::Task TutorialBot::Bread() {
  platform::GameObject* place = MissionPlace(4);
  MachineController* bakery = place ? place->GetComponent<MachineController>() : nullptr;
  // The empty check guards front() below, which is undefined on an empty list.
  if (!bakery || bakery->listProduce.empty()) return {Kind::Wait, "no bakery in sight"};
  if (std::optional<Task> buy = Purchase(place)) return *buy;
  const ListProduce& line = bakery->listProduce.front();
  Task use{Kind::Machine, "", place};
  switch (line.status) {
    case StatusMachine::harvest:
      // Makes HandlePopups tap the row's harvest button; when unset it taps the produce button.
      use.collect = true;
      use.what = "collect the bread";
      break;
    case StatusMachine::inProduce:
    case StatusMachine::wait: return SideJob("wait for the bread to bake");
    case StatusMachine::none:
      for (const ItemMaterial& material : line.itemMaterials) {
        if (PlayerPrefSave::GetTotalProduct(material.id) < material.totalNeed) return TendWheat("wheat for the bread");
      }
      use.what = "bake bread";
      break;
  }
  return use;
}

TutorialBot::Task TutorialBot::Make(int idProduct) {
  if (idProduct == kEgg) return Eggs();
  if (idProduct == kBread) return Bread();
  return TendWheat(idProduct == kWheat ? "wheat wanted" : "nothing else to make");
}

// Keeps no plan between frames: the answer comes from the saved step, levels, stock and what
// stands on the farm. The bot can therefore start at any step, and a task drops out as soon as its
// reason is gone.
TutorialBot::Task TutorialBot::Decide() {
  const int mission = PlayerPrefSave::IdMissionCurrent();
  switch (mission) {
    case 0:
    case 1: return TendWheat(mission == 0 ? "the seeding step" : "the harvest step");
    // Buying the hen house or the bakery completes its step as well as using it would.
    case 2:
    case 3: return Eggs();
    case 4:
    case 5: return Bread();
    case 6: {
      // The board's cards are what the player reads: the first order asks for eggs and bread.
      if (PlayerPrefSave::LevelCurrent() < 3) return Eggs();
      UIOder* board = UIOder::instance;
      // A missing or empty board also leads to the door below, as does an order that can be
      // delivered.
      if (board && !board->oders.empty() && !UIOder::IsDeliverable(board->oders.front())) {
        const std::vector<ItemOderNeed>& lines = board->oders.front().ProductNeed;
        // The first line short of stock; with one product on two lines, its total is short.
        const auto shortLine = std::find_if(lines.begin(), lines.end(), [](const ItemOderNeed& line) {
          return PlayerPrefSave::GetTotalProduct(line.idProduct) < line.countNeed;
        });
        // Example: two lines each ask for 2 eggs and 3 are in stock. Each line passes alone
        // although 4 are needed, so no short line is found and the first line's product is made.
        // Falling through to the door would leave the bot there with an order it cannot deliver.
        return Make(shortLine != lines.end() ? shortLine->idProduct : lines.front().idProduct);
      }
      return Task{Kind::Door, "deliver the first order", MissionPlace(6)};
    }
    case 7: {
      if (PlayerPrefSave::LevelCurrent() < 4) return Eggs();
      CustomerController* waiting = nullptr;
      if (CustomerManager* customers = CustomerManager::instance) {
        for (const auto& handle : customers->customerControllers) {
          platform::GameObject* object = handle.Get();
          CustomerController* customer = object ? object->GetComponent<CustomerController>() : nullptr;
          // The first active customer waiting with an order is taken, in list order, and the loop
          // stops there.
          if (customer && object->activeInHierarchy() && customer->currentStatusCustomer == StatusCustomer::WaitOder) {
            waiting = customer;
            break;
          }
        }
      }
      if (waiting) {
        for (const ItemOderNeed& line : waiting->oder.ProductNeed) {
          if (PlayerPrefSave::GetTotalProduct(line.idProduct) < line.countNeed) return Make(line.idProduct);
        }
        return Task{Kind::Customer, "serve the customer", waiting->gameObject()};
      }
      // The tutorial customer will want two eggs.
      if (PlayerPrefSave::GetTotalProduct(kEgg) < 2) return Eggs();
      return SideJob("wait for a customer");
    }
    // Covers step 8 and whatever follows, so the bot still heads for the door if the steps are
    // done but the scene has not changed.
    default: return Task{Kind::Door, "enter the main house", MissionPlace(kLastMission)};
  }
}

// ---------------------------------------------------------------------------------------------
// Acting

bool TutorialBot::Tap(platform::GameObject* widget) {
  // A tap needs the finger up first. If it is down, this call only lifts it and returns false, and
  // the caller must ask again on a later frame; HandlePopups counts orders and videos only on
  // true.
  if (hands.Pressing()) {
    hands.Release();
    walker.Stop();
    return false;  // the finger lifts first; the tap comes next frame
  }
  if (!hands.Press(widget)) return false;
  // Makes the next Act lift the finger before it chooses anything, so no other move can come
  // between press and release.
  releaseNext = true;
  return true;
}

// The finger goes down now, each of the next 12 calls of Act moves it one step and the one after
// lifts it. From x 100 to x 220 the points are 110, 120 and so on up to exactly 220. The press
// must come first because MoveTo does nothing while no finger is down.
void TutorialBot::Drag(const platform::Vector2& from, const platform::Vector2& to) {
  constexpr int kDragFrames = 12;
  walker.Stop();
  hands.PressAt(from);
  dragPoints.clear();
  for (int i = 1; i <= kDragFrames; ++i)
    dragPoints.push_back(from + (to - from) * (static_cast<float>(i) / kDragFrames));
}

bool TutorialBot::AdShowing() const {
  const platform::ServiceHub* services = engine.GetSystem<platform::ServiceHub>();
  return services && services->CurrentAd().has_value();
}

// Each stage below either ends the frame or lets the next one run. Finger movements already begun
// come first, then reporting, then whatever keeps the farm from answering, and only then a new
// choice, its popups and the walk.
void TutorialBot::Act() {
  if (!dragPoints.empty()) {
    hands.MoveTo(dragPoints.front());
    dragPoints.erase(dragPoints.begin());
    // The lift waits for the next frame, so the last point is held for one frame before the finger
    // goes up.
    if (dragPoints.empty()) releaseNext = true;
    return;
  }
  if (releaseNext) {
    hands.Release();
    releaseNext = false;
    pauseFrames = kPauseAfterTap;
    return;
  }
  // Stands ahead of the pause, ad and loading checks so that progress is still noticed while the
  // bot waits.
  Report();
  if (pauseFrames > 0) {
    --pauseFrames;
    return;
  }
  if (AdShowing()) {
    // Nothing on the farm answers while an ad covers the screen; a video's popup waits for its end.
    walker.Stop();
    doing = "watch an ad";
    // Moves the mark along while the ad runs, so the popup's patience of 3 seconds in HandlePopups
    // counts from the ad's end, not from the tap. Both use unscaled time.
    if (rewardTappedOn) rewardTappedAt = engine.time.unscaledTime;
    return;
  }
  // A virtual call: a derived bot with its own end keeps playing past the tutorial.
  if (Done()) {
    walker.Stop();
    return;
  }
  GameManager* farm = GameManager::instance;
  if (GameStateManager::CurrentState() != GameState::SceneFarm || !farm || !farm->player.Get()) {
    if (ActOffFarm()) return;
    walker.Stop();
    doing = "wait for the farm";
    return;
  }
  Look();
  // Must follow Look, which finds the loading panel.
  if (BaseUI* cover = sight.loading.Get(); cover && cover->IsShown()) {
    walker.Stop();
    doing = "wait for the loading screen";
    return;
  }
  // The task holds plain pointers into the scene, so it is used within this frame and never
  // stored.
  const Task task = Decide();
  if (task.what != doing) platform::Log::Debug("bot: " + task.what);
  doing = task.what;
  // Popups come before the pause check, so a panel that opens while the joystick is off still gets
  // its answer.
  if (HandlePopups(task)) return;
  if (farm->pauseControl) {
    // The camera glides over something new; the joystick answers again afterwards.
    walker.Stop();
    return;
  }
  Pursue(task);
}

void TutorialBot::Report() {
  const int mission = PlayerPrefSave::IdMissionCurrent();
  const int level = PlayerPrefSave::LevelCurrent();
  const double time = engine.time.time;
  DataManager* data = DataManager::instance;
  // The first call only records where the game stands, so steps finished in an earlier session are
  // not announced as done now.
  if (reportedMission < 0) {
    reportedMission = mission;
    reportedLevel = level;
    progressAt = time;
    say(Format("bot: playing the tutorial from step %d at level %d with %.0f gold", mission, level,
               PlayerPrefSave::Gold()));
  }
  // One line for each finished step, even if several passed since the last call: going from 2 to 4
  // reports steps 2 and 3, both with the current time and level.
  while (reportedMission < mission) {
    std::string text;
    const auto& missions = data ? data->dataMission.listMission : std::vector<Mission>{};
    if (static_cast<size_t>(reportedMission) < missions.size() && LanguageManager::instance)
      text = LanguageManager::instance->GetValueLanguage(missions[static_cast<size_t>(reportedMission)].idLanguage);
    const double need = data ? data->LevelRow(level).expNeed : 0;
    say(Format("bot: mission %d done at %.1f s of game time (level %d, %.0f/%.0f exp, %.0f gold): ", reportedMission,
               time, level, static_cast<double>(PlayerPrefSave::ExpCurrent()), need, PlayerPrefSave::Gold()) +
        text);
    ++reportedMission;
  }
  if (level != reportedLevel) {
    say(Format("bot: level %d at %.1f s of game time, on step %d", level, time, mission));
    reportedLevel = level;
  }
  // Calls the tutorial's own test even when a derived bot overrides Done, so this line keeps its
  // meaning, and the flag limits it to once.
  if (TutorialBot::Done() && !announcedEnd) {
    announcedEnd = true;
    say(Format("bot: in the decoration house at %.1f s of game time: the tutorial is done", time));
  }
  // Anything that moves on counts as progress: the step, the level, experience, gold, stock.
  double key = mission * 1e6 + level * 1e4 + PlayerPrefSave::ExpCurrent() + PlayerPrefSave::Gold() * 1e-3;
  // The added 1 keeps wheat, whose id is 0, from vanishing: one wheat adds 0.000001, one egg
  // 0.000009 and one bread 0.000011.
  for (int id : {kWheat, kEgg, kBread}) key += PlayerPrefSave::GetTotalProduct(id) * (id + 1) * 1e-6;
  // Exact comparison works here because unchanged inputs give the same sum each time.
  if (key != progressKey) {
    progressKey = key;
    progressAt = time;
  }
}
