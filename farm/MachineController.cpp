// Production, queue, collection and catch-up of a machine.
#include "farm/MachineController.h"

#include <algorithm>
#include <cmath>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/OfflineReport.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "core/TextForms.h"
#include "core/UIController.h"
#include "farm/MessageBuyMoreProduct.h"
#include "farm/MessageUIMachine.h"
#include "farm/ProductModel.h"
#include "platform/Engine.h"
#include "platform/Time.h"

using Observer::EventID;

namespace {

// Runs the product lines of one machine, one production at a time. A press takes the ingredients
// and either starts the line or marks it waiting; completion puts the product on display and
// starts the next waiting line, and Harvest pays it out and frees the line. Each status is saved
// per line, but the remaining time has a single key, because only one line counts down. After a
// restart LoadSaveGame applies the time away to the running line and the queue before play
// resumes.
constexpr const char* kTimeKey = "TimeCooldown";

std::string StatusKey(int line) { return "statusProduct" + TextForms::IntText(line); }

void PostMission(int id) {
  MessageMission mission{id, 1};
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnUpdateMission, mission);
}

void ChangeProduct(int id, int count) {
  if (UIController* wallet = UIController::instance) wallet->ChangeProduct(id, count);
}

}  // namespace

// These names are the saved form of a status. Renaming one would make existing saves fail to
// parse, and LoadSaveGame would leave such a line at its default.
const char* StatusMachineName(StatusMachine status) {
  switch (status) {
    case StatusMachine::none: return "none";
    case StatusMachine::wait: return "wait";
    case StatusMachine::inProduce: return "inProduce";
    case StatusMachine::harvest: return "harvest";
  }
  return "none";
}

std::optional<StatusMachine> ParseStatusMachine(const std::string& name) {
  for (StatusMachine status :
       {StatusMachine::none, StatusMachine::wait, StatusMachine::inProduce, StatusMachine::harvest}) {
    if (name == StatusMachineName(status)) return status;
  }
  return std::nullopt;
}

// Needs dataManager, which Awake sets. An id outside the catalogue, negative ones included, throws
// from at().
const ItemProduct& MachineController::ProductOf(int id) const {
  return dataManager->dataProduct.listProduct.at(static_cast<size_t>(id));
}

void MachineController::SaveLine(int line) {
  SaveFollowPosition(StatusKey(line), std::string(StatusMachineName(listProduce[static_cast<size_t>(line)].status)));
}

void MachineController::Awake() {
  // The zone stays off until LoadSaveGame turns it on, so the player cannot open the panel and
  // start a line before the saved statuses are in place.
  if (platform::Collider* zone = collider.Get()) zone->SetEnabled(false);
  dataManager = DataManager::instance;
  // Read now: the farm's last-seen stamp is renewed as soon as the farm runs.
  const std::string_view timeExit = PlayerPrefSave::TimeExit();
  // -1 marks a missing stamp, as opposed to 0 seconds away.
  offlineAtAwake = timeExit.empty() ? -1 : CurrencyManager::Offline(timeExit);
  awakeTime = platform::Time::time();
  platform::Engine::Current().timers.After(
      1.5, [this] { LoadSaveGame(); }, gameObject());
}

void MachineController::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  MessageUIMachine message;
  message.machine = this;
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnShowUIMachine, message);
}

// Checks all ingredients before taking any, so a refused press costs nothing.
void MachineController::GetMaterialAndProduce(int idProduce) {
  ListProduce& line = listProduce.at(static_cast<size_t>(idProduce));
  for (const ItemMaterial& material : line.itemMaterials) {
    const int stock = PlayerPrefSave::GetTotalProduct(material.id);
    if (stock >= material.totalNeed) continue;
    // Only the first short ingredient, and only what is missing; the player presses again.
    idProductMissing = material.id;
    totalProductMissing = material.totalNeed - stock;
    MessageBuyMoreProduct request;
    request.idProduct = idProductMissing;
    request.count = totalProductMissing;
    Observer::EventDispatcher::Instance().PostEvent(EventID::OnBuyMoreProduct, request);
    return;
  }
  // A line that only queues pays here too, which is why AutoProduce can start it later without
  // looking at the stock.
  for (const ItemMaterial& material : line.itemMaterials) ChangeProduct(material.id, -material.totalNeed);
  if (isProducing) {
    line.status = StatusMachine::wait;
    SaveLine(idProduce);
  } else {
    StartProduce(idProduce);
  }
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventproduce_button(line.idProduct);
}

// Used for fresh starts, from a press or from the queue. Resumed productions go through
// StartProduceOffline and so do not count for the mission again.
void MachineController::StartProduce(int idProduce) {
  PostMission(4);
  RunProduction(idProduce, ProductOf(listProduce.at(static_cast<size_t>(idProduce)).idProduct).timeProduce);
}

void MachineController::StartProduceOffline(int idProduce, float timeRemain) { RunProduction(idProduce, timeRemain); }

void MachineController::RunProduction(int line, float seconds) {
  ListProduce& produce = listProduce.at(static_cast<size_t>(line));
  isProducing = true;
  produce.status = StatusMachine::inProduce;
  // The length goes to the save before the status: a game closed at once finds the whole wait.
  SaveFollowPosition(kTimeKey, seconds);
  SaveLine(line);
  if (platform::GameObject* timer = objTimer.Get()) timer->SetActive(true);
  if (platform::GameObject* fx = objFx.Get()) fx->SetActive(true);
  if (platform::Animator* animator = anim.Get()) animator->SetTrigger("produce");
  const float timeProduce = ProductOf(produce.idProduct).timeProduce;
  // The callbacks capture the line's index and look the line up again, so they hold no reference
  // into listProduce. Completion goes to CompleteProduce; the tick copies the countdown into
  // timeCD for the panel and saves it, so a closed game resumes from the last tick.
  StartCountDownTime(
      seconds, [this, line] { CompleteProduce(line); },
      [this, line, seconds] { listProduce[static_cast<size_t>(line)].timeCD = seconds; },
      [this, line, timeProduce] {
        ListProduce& running = listProduce[static_cast<size_t>(line)];
        running.timeCD = time;
        if (platform::WorldLabel* ring = imgTime.Get()) {
          // Measured against the product's full time, not the seconds passed in, so a resumed
          // production starts with a partly filled ring: 45 s left of 60 gives 0.25.
          ring->ringFill = timeProduce > 0 ? (timeProduce - running.timeCD) / timeProduce : 1.0f;
          ring->text = CurrencyManager::ConvertTime(static_cast<int>(time));
        }
        SaveFollowPosition(kTimeKey, time);
      });
  if (platform::WorldLabel* ring = imgTime.Get()) {
    ring->ringFill = timeProduce > 0 ? (timeProduce - seconds) / timeProduce : 1.0f;
    ring->text = CurrencyManager::ConvertTime(static_cast<int>(seconds));
  }
}

// The order matters. Timer and effects are switched off before AutoProduce, because the next line
// switches them on again, and the finished line is already at harvest, so the queue search passes
// over it.
void MachineController::CompleteProduce(int line) {
  if (platform::Animator* animator = anim.Get()) animator->SetTrigger("idle");
  if (platform::GameObject* timer = objTimer.Get()) timer->SetActive(false);
  if (platform::GameObject* fx = objFx.Get()) fx->SetActive(false);
  listProduce[static_cast<size_t>(line)].status = StatusMachine::harvest;
  SaveLine(line);
  SpawnProduct(line);
  AutoProduce();
}

void MachineController::AutoProduce() {
  // Waiting lines go in line order, not in the order they were queued.
  for (size_t i = 0; i < listProduce.size(); ++i) {
    if (listProduce[i].status == StatusMachine::wait) {
      StartProduce(static_cast<int>(i));
      return;
    }
  }
  // Reached only when no line waits. Until then isProducing stays true from one line to the next,
  // so new presses queue up.
  isProducing = false;
}

void MachineController::SpawnProduct(int idProduce) {
  ListProduce& line = listProduce.at(static_cast<size_t>(idProduce));
  platform::GameObject* object = SCR_Pool::GetFreeObject(ProductModel::TemplateOf(ProductOf(line.idProduct)));
  // Without a free pool object the line still stays at harvest; Harvest then uses the machine's
  // own position for the effects.
  if (!object) return;
  platform::Transform* place = static_cast<size_t>(idProduce) < listPosProduct.size()
                                   ? listPosProduct[static_cast<size_t>(idProduce)].Get()
                                   : nullptr;
  object->SetParent(place ? place->gameObject() : gameObject(), false);
  object->transform().localPosition = platform::Vector3(0);
  line.objProduct = platform::Handle<platform::GameObject>(object);
}

// Does not check the status itself: the caller must pass a line that is ready, as the panel does
// by showing the collect button only at harvest.
void MachineController::Harvest(int idProduce) {
  ListProduce& line = listProduce.at(static_cast<size_t>(idProduce));
  platform::GameObject* object = line.objProduct.Get();
  const platform::Vector3 position = object ? object->transform().position() : transform().position();
  if (EffectService* effects = EffectService::instance) {
    effects->SpawnFxProductOnUI(position, line.idProduct);
    effects->SpawnFxExpOnUI(position);
    effects->SpawnFxTxtCount(position);
  }
  if (object) object->SetActive(false);
  line.objProduct.Reset();
  line.status = StatusMachine::none;
  SaveLine(idProduce);
  ChangeProduct(line.idProduct, 1);
  // Every line of a machine grants the experience of the machine's own product.
  const float exp = ProductOf(idProduct).exp;
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnChangeExp, exp);
  if (AudioService* audio = AudioService::instance) audio->PlaySound(8);
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventcollect_button(line.idProduct);
  PostMission(5);
}

// Shortens the running countdown to one second instead of completing the line here, so the usual
// path through CompleteProduce does the saving, the display and the queue.
void MachineController::UseGem() { time = 1; }

void MachineController::LoadSaveGame() {
  if (platform::Collider* zone = collider.Get()) zone->SetEnabled(true);
  for (size_t i = 0; i < listProduce.size(); ++i) {
    const std::string saved = GetValueStringFollowPosition(StatusKey(static_cast<int>(i)), "");
    // Lines never saved, or saved with an unknown name, keep the status they were set up with.
    if (saved.empty()) continue;
    if (std::optional<StatusMachine> parsed = ParseStatusMachine(saved)) listProduce[i].status = *parsed;
  }
  // The time away counts up to now: from the stamp read when the farm was built plus the wait
  // since, or from the stored stamp if nobody renewed it meanwhile, whichever is longer.
  const int sinceAwake = static_cast<int>(std::lround(platform::Time::time() - awakeTime));
  // For example, 600 s read in Awake plus 2 s since gives 602, which wins over a stamp renewed a
  // second ago.
  const int fromAwake = offlineAtAwake < 0 ? 0 : offlineAtAwake + sinceAwake;
  const int off = std::max(fromAwake, CurrencyManager::Offline(PlayerPrefSave::TimeExit()));
  // Seconds that were left at the last save.
  const float tc = GetValueFloatFollowPosition(kTimeKey, 0);

  int producing = -1;
  for (size_t i = 0; i < listProduce.size() && producing < 0; ++i) {
    if (listProduce[i].status == StatusMachine::inProduce) producing = static_cast<int>(i);
  }
  for (size_t i = 0; i < listProduce.size() && producing < 0; ++i) {
    if (listProduce[i].status == StatusMachine::wait) producing = static_cast<int>(i);
  }
  if (producing >= 0) {
    // When the wait is longer than the absence, the line resumes with the difference: 100 s left
    // and 30 s away leave 70.
    if (tc < off) {
      // The time away finishes the producing line, then the queue in line order.
      listProduce[static_cast<size_t>(producing)].status = StatusMachine::harvest;
      ++OfflineReport::Current().machineProducts;
      // Time beyond the first line is spent on the queue. With 30 s left and 100 s away, 70
      // remain; a waiting 60 s line finishes and leaves 10, and a following 40 s line starts with
      // 30 to go.
      float left = static_cast<float>(off) - tc;
      for (size_t i = 0; i < listProduce.size(); ++i) {
        if (listProduce[i].status != StatusMachine::wait) continue;
        const float timeProduce = ProductOf(listProduce[i].idProduct).timeProduce;
        if (timeProduce < left) {
          listProduce[i].status = StatusMachine::harvest;
          ++OfflineReport::Current().machineProducts;
          left -= timeProduce;
        } else {
          StartProduceOffline(static_cast<int>(i), timeProduce - left);
          // Only one line may run, so the later ones keep waiting for AutoProduce.
          break;
        }
      }
    } else {
      StartProduceOffline(producing, tc - static_cast<float>(off));
    }
  }
  // Covers lines finished just now and those left uncollected earlier: product models are not
  // saved, so each needs a new one.
  for (size_t i = 0; i < listProduce.size(); ++i) {
    if (listProduce[i].status != StatusMachine::harvest) continue;
    SaveLine(static_cast<int>(i));
    SpawnProduct(static_cast<int>(i));
  }
}
