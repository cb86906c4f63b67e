// The tutorial bot carrying out a move: answering popups, walking into zones, working fields.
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
#include "scenes/bot/TutorialBot.h"

using namespace botscreen;

bool TutorialBot::HandlePopups(const Task& task, const BaseUI* ignore) {
  // The panel drawn last is the one in front.
  BaseUI* front = nullptr;
  for (auto it = sight.panels.rbegin(); it != sight.panels.rend() && !front; ++it) {
    BaseUI* panel = it->Get();
    if (panel && panel != ignore && panel->IsShown()) front = panel;
  }
  if (!front) {
    panelInFront = nullptr;
    return false;
  }
  if (hands.Pressing()) {
    walker.Stop();  // a finger held on the joystick while a panel opened lifts first
    return true;
  }
  const double now = engine.time.unscaledTime;
  if (front != panelInFront) {
    panelInFront = front;
    panelSince = now;
  }
  if (now - panelSince < kPanelSettle) return true;
  platform::GameObject* panel = front->gameObject();
  platform::GameObject* button = nullptr;
  enum class Tapped { Other, Order, Customer, Reward, Video, Wheel } tapped = Tapped::Other;
  if (Answer(*front, &button)) {
    if (!button) return true;
  } else if (panel->GetComponent<UILevelUp>()) {
    button = FindDescendant(panel, "BtnClaim");
  } else if (UIMachine* machinePanel = panel->GetComponent<UIMachine>()) {
    // The rows stand in the order their products unlock, not in the machine's line order.
    for (ItemUIMachine* row : machinePanel->ListProduce) {
      if (task.kind != Kind::Machine || !row || !row->gameObject()->activeInHierarchy() || row->idNumber != task.line)
        continue;
      MachineController* shown = row->machine.Get();
      if (shown && shown->gameObject() == task.place) button = Shown(task.collect ? row->btnHarvest : row->btnProduce);
    }
  } else if (UIOder* board = panel->GetComponent<UIOder>()) {
    if (task.kind == Kind::Door && task.place && task.place->GetComponent<OderHouse>()) {
      for (const auto& handle : board->listItemOder) {
        platform::GameObject* card = handle.Get();
        ItemOder* order = card && card->activeInHierarchy() ? card->GetComponent<ItemOder>() : nullptr;
        if (order && order->CheckCompleteOder() && Shown(order->btnClaim)) {
          button = Shown(order->btnClaim);
          tapped = Tapped::Order;
          break;
        }
      }
    }
  } else if (UICustomer* customer = panel->GetComponent<UICustomer>()) {
    // Selling short only keeps the customer waiting; refusing would send it away.
    button = Shown(customer->btnSell);
    tapped = Tapped::Customer;
  } else if (panel->GetComponent<UITree>()) {
    // Every tap on the screen shakes a fruit down; the panel closes itself when the tree is bare.
    button = panel;
  } else if (FortuneWheelManager* wheel = panel->GetComponent<FortuneWheelManager>()) {
    // The free turn, then its prize; closed once no free turn is left.
    if (wheel->_isStarted) return true;
    if (wheel->_isFreeTurnAvailable && Shown(wheel->FreeTurnButton) && wheel->FreeTurnButton->interactable) {
      button = Shown(wheel->FreeTurnButton);
      tapped = Tapped::Wheel;
    }
  } else if (panel->GetComponent<UIRewardPopup>()) {
    // Gold, gems or rain for a video: taken, once, when no video was watched lately; the popup
    // stays while the video plays, and is closed if it is still there a while after.
    constexpr double kVideoPatience = 3;
    if (rewardTappedOn == front && rewardTappedSince == panelSince) {
      if (now - rewardTappedAt < kVideoPatience) return true;
    } else if (VideoDue()) {
      button = FindDescendant(panel, "BtnAds");
      tapped = Tapped::Reward;
    }
  } else if (UIBuyMoreProduct* buyMore = panel->GetComponent<UIBuyMoreProduct>()) {
    if (VideoDue()) {
      button = Shown(buyMore->btnAds);
      tapped = Tapped::Video;
    }
  }
  if (!button) {
    button = FindDescendant(panel, "BtnClose");
    tapped = Tapped::Other;
  }
  if (button && Tap(button)) {
    if (tapped == Tapped::Order) ++ordersDelivered;
    if (tapped == Tapped::Customer) ++customersServed;
    if (tapped == Tapped::Reward || tapped == Tapped::Video) videoAt = engine.time.time;
    if (tapped == Tapped::Reward) {
      ++rewardsWatched;
      rewardTappedOn = front;
      rewardTappedSince = panelSince;
      rewardTappedAt = now;
    }
    if (tapped == Tapped::Wheel) ++wheelSpins;
  }
  return true;
}

void TutorialBot::Pursue(const Task& task) {
  if (task.kind != Kind::Field) armedFor.clear();
  if (task.kind == Kind::Wait || !task.place) {
    walker.Stop();
    return;
  }
  GroundArea zone;
  switch (task.kind) {
    case Kind::Field: WorkField(task); return;
    case Kind::Pen:
      // Stepping out to come in again leaves the whole zone, not only the part aimed for.
      if (ZoneOf(task.place, &zone)) UseZone(task, ClearOfNeighbours(task.place, zone), 0.7f, &zone);
      return;
    case Kind::Machine:
      if (ZoneOf(task.place, &zone)) UseZone(task, zone, 0.8f);
      return;
    case Kind::Door:
      if (ZoneOf(task.place, &zone)) UseZone(task, zone, 0.6f);
      return;
    case Kind::Plot:
      // Standing on the plot pays for it, a little at a time.
      if (ZoneOf(task.place, &zone))
        walker.WalkInto(zone, std::min(1.2f, (zone.maxX - zone.minX) * 0.3f), [&] { return KeepOff(task); });
      return;
    case Kind::Customer: {
      const platform::Vector2 at = Flat(task.place->transform().position());
      UseZone(task, GroundArea{at.x - 0.5f, at.y - 0.5f, at.x + 0.5f, at.y + 0.5f}, 0);
      return;
    }
    case Kind::Widget:
      walker.Stop();
      Tap(task.place);
      return;
    case Kind::Wait: return;
  }
}

void TutorialBot::UseZone(const Task& task, const GroundArea& zone, float margin, const GroundArea* trigger) {
  const double now = engine.time.unscaledTime;
  const FarmWalker::KeepOffAreas keepOff = [&] { return KeepOff(task); };
  if (leaving) {
    if (walker.WalkOutOf(leaveZone, keepOff)) leaving = false;
    return;
  }
  if (!walker.WalkInto(zone, margin, keepOff)) {
    zoneTask.clear();
    return;
  }
  if (task.action != AllActionPlayer::None) {
    if (platform::GameObject* button = ActionButton(task.action)) {
      Tap(button);
      zoneTask.clear();
      return;
    }
  }
  // Inside, and what the zone offers has not come (it opens a short while after a load, or the
  // farmer was already inside when it became ready): out and in again.
  if (zoneTask != task.what) {
    zoneTask = task.what;
    zoneSince = now;
  } else if (now - zoneSince > kZonePatience) {
    zoneTask.clear();
    leaving = true;
    leaveZone = trigger ? *trigger : zone;
  }
}

void TutorialBot::WorkField(const Task& task) {
  FieldController* field = task.place->GetComponent<FieldController>();
  GroundArea zone;
  if (!field || !ZoneOf(task.place, &zone)) return;
  const double now = engine.time.unscaledTime;
  const std::string key = task.place->name + "/" + std::to_string(static_cast<int>(task.action));
  if (armedFor != key) {
    // The action button first: walk into the field and tap it.
    plotTarget = nullptr;
    plotsSkipped.clear();
    if (platform::GameObject* button = zone.Contains(walker.Farmer()) ? ActionButton(task.action) : nullptr) {
      if (!Tap(button)) return;
      armedFor = key;
      armedAt = now;
      zoneTask.clear();
      return;
    }
    UseZone(Task{Kind::Field, task.what, task.place, AllActionPlayer::None}, zone, 0.8f);
    return;
  }
  // Then over every plot that still needs the work, nearest first.
  const bool seeding = task.action == AllActionPlayer::Seed;
  const platform::Vector2 farmer = walker.Farmer();
  ItemOnField* nearest = nullptr;
  float nearestDistance = 1e9f;
  for (ItemOnField* plot : field->Plots()) {
    if (plot->onTree == seeding) continue;
    if (std::find(plotsSkipped.begin(), plotsSkipped.end(), plot->gameObject()) != plotsSkipped.end()) continue;
    const float distance = glm::distance(Flat(plot->transform().position()), farmer);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = plot;
    }
  }
  if (!nearest || now - armedAt > kArmedPatience) {
    // Done, or the work stopped answering: start over from the button.
    armedFor.clear();
    walker.Stop();
    return;
  }
  if (nearest->gameObject() != plotTarget) {
    plotTarget = nearest->gameObject();
    plotSince = now;
    armedAt = now;
  } else if (now - plotSince > kPlotPatience) {
    plotsSkipped.push_back(plotTarget);
    plotTarget = nullptr;
    return;
  }
  hands.SteerTo(nearest->transform().position(), 0.2f);
}
