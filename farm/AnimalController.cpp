// Feeding, growth, harvest and the buttons of an animal pen.
#include "farm/AnimalController.h"

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/GemSpendGuard.h"
#include "core/LanguageManager.h"
#include "core/OfflineReport.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "core/UIController.h"
#include "farm/AnimalAutoMove.h"
#include "farm/FinishPrice.h"
#include "farm/MessageBuyMoreProduct.h"
#include "farm/MessageUIAction.h"
#include "farm/ProductModel.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/TweenSystem.h"
#include "presentation/NotiManager.h"

using Observer::EventID;

namespace {

// Moves a pen from hungry through grow to harvest and back; ChangeStatusAnimal applies a status to
// the animals, the timer object and the save. Awake loads the saved status first and then applies
// it, so a growth that ran out offline still gets its products on the ground. Entering the trigger
// posts the buttons that fit the status, and these call back into feeding, harvesting or the two
// shortcuts. Feeding and loading both start the inherited countdown, whose steps save the time
// left and whose end switches to harvest. The playerOnField flag decides whether that end also
// posts a button.
constexpr const char* kStatusKey = "statusAnimal";
constexpr const char* kTimeKey = "TimeCooldown";

void Toast(int textId) {
  if (NotiManager::instance && LanguageManager::instance) {
    NotiManager::instance->ShowNoti(LanguageManager::instance->GetValueLanguage(textId));
  }
}

// count carries the number that belongs to the button: the food needed for feeding, the price for
// the gem shortcut, 0 for the others.
void PostAction(AllActionPlayer kind, bool isShowOne, std::function<void()> action, const std::string& icon,
                int idProduct = 0, int count = 0) {
  MessageUIAction message;
  message.isShow = true;
  message.isShowOne = isShowOne;
  message.actionPlayer = kind;
  message.action = std::move(action);
  message.icon = icon;
  message.idProduct = idProduct;
  message.count = count;
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnShowUIAction, message);
}

// Feeding reports mission 2 once per feeding, while the product flight reports mission 3 once per
// object.
void PostMission(int id) {
  MessageMission mission{id, 1};
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnUpdateMission, mission);
}

}  // namespace

const char* StatusAnimalName(StatusAnimal status) {
  switch (status) {
    case StatusAnimal::hungry: return "hungry";
    case StatusAnimal::grow: return "grow";
    case StatusAnimal::harvest: return "harvest";
  }
  // Reached only by a value outside the enum, which is then named like a hungry pen.
  return "hungry";
}

// Compares with StatusAnimalName instead of strings of its own, so the names written and the names
// read cannot drift apart. An unknown text gives nullopt, and LoadSaveGame then keeps the status
// the pen already had.
std::optional<StatusAnimal> ParseStatusAnimal(const std::string& name) {
  for (StatusAnimal status : {StatusAnimal::hungry, StatusAnimal::grow, StatusAnimal::harvest}) {
    if (name == StatusAnimalName(status)) return status;
  }
  return std::nullopt;
}

std::function<void()> AnimalController::Bound(void (AnimalController::*method)()) {
  platform::Handle<AnimalController> self(this);
  return [self, method] {
    if (AnimalController* pen = self.Get()) (pen->*method)();
  };
}

// Needs dataManager, which Awake sets before its first call. The id is an index into the list, and
// at() throws std::out_of_range when it does not fit; a negative id becomes a huge index and
// throws too.
const ItemProduct& AnimalController::Product() const {
  return dataManager->dataProduct.listProduct.at(static_cast<size_t>(idProduct));
}

const ItemProduct& AnimalController::Food() const {
  return dataManager->dataProduct.listProduct.at(static_cast<size_t>(idFood));
}

void AnimalController::Awake() {
  if (platform::Collider* zone = collider.Get()) zone->SetEnabled(false);
  dataManager = DataManager::instance;
  // Must come before the status is applied, since a pen that turns out ready spawns Quantity
  // objects there.
  Quantity = Product().Quantity;
  LoadSaveGame();
  // Loading sets only the status field. This call makes the animals move or stand, lays out the
  // products and writes the status back.
  ChangeStatusAnimal(status);
  // The player may stand in the pen when the farm opens; the pen listens only once it is set up.
  platform::Handle<platform::Collider> zone = collider;
  platform::Engine::Current().timers.After(
      1.5,
      [zone] {
        if (platform::Collider* live = zone.Get()) live->SetEnabled(true);
      },
      gameObject());
}

// Takes the time away off the saved growth. With 300 saved and 120 offline the countdown resumes
// at 180; with 400 offline the pen is ready at once. A pen without a saved status keeps its own.
void AnimalController::LoadSaveGame() {
  const std::string saved = GetValueStringFollowPosition(kStatusKey, "");
  if (saved.empty()) return;
  if (std::optional<StatusAnimal> parsed = ParseStatusAnimal(saved)) status = *parsed;
  if (status != StatusAnimal::grow) return;
  const int off = CurrencyManager::Offline(PlayerPrefSave::TimeExit());
  const float left = GetValueFloatFollowPosition(kTimeKey, 0);
  // Equality counts as finished, so a countdown is never started with a length of 0.
  if (left <= off) {
    status = StatusAnimal::harvest;
    ++OfflineReport::Current().pensReady;
    return;
  }
  if (platform::GameObject* timer = objTimer.Get()) timer->SetActive(true);
  SetRing(0, false);
  StartCountDownTime(
      left - static_cast<float>(off), [this] { CompleteFromLoad(); }, nullptr, [this] { CountDownStep(); });
  // Stores the shortened time, so that the same absence is not taken off again at the next load.
  SaveFollowPosition(kTimeKey, time);
  ShowTimeLeft();
}

// More than a setter: each call with harvest spawns a new set of products, so it belongs once at
// the end of a growth.
void AnimalController::ChangeStatusAnimal(StatusAnimal s) {
  status = s;
  auto eachAnimal = [this](bool move) {
    for (const auto& handle : listAnimal) {
      platform::GameObject* animal = handle.Get();
      AnimalAutoMove* mover = animal ? animal->GetComponent<AnimalAutoMove>() : nullptr;
      if (!mover) continue;
      if (move)
        mover->ChangeStatusMove();
      else
        mover->ChangeStatusIdle();
    }
  };
  switch (s) {
    case StatusAnimal::harvest:
      eachAnimal(true);
      if (platform::GameObject* timer = objTimer.Get()) timer->SetActive(false);
      SpawnProductObject();
      break;
    case StatusAnimal::grow:
      if (platform::GameObject* timer = objTimer.Get()) timer->SetActive(true);
      eachAnimal(true);
      break;
    case StatusAnimal::hungry: eachAnimal(false); break;
  }
  SaveFollowPosition(kStatusKey, std::string(StatusAnimalName(s)));
}

void AnimalController::SpawnProductObject() {
  // The objects of the last harvest were hidden by their flight; the pool takes them back.
  listProductHarvest.clear();
  const platform::Template& model = ProductModel::TemplateOf(Product());
  platform::Transform* parent = posProduct.Get();
  for (int i = 0; i < Quantity; ++i) {
    platform::GameObject* object = SCR_Pool::GetFreeObject(model);
    // An object the pool cannot supply is left out on the ground, but the harvest still credits
    // the full Quantity.
    if (!object) continue;
    // The parent is set first because the random position below is local to it. Without posProduct
    // the pen itself is the parent.
    object->SetParent(parent ? parent->gameObject() : gameObject(), false);
    listProductHarvest.emplace_back(object);
    const float x = platform::Random::Range(-2.5f, 2.5f);
    const float z = platform::Random::Range(-2.5f, 2.5f);
    object->transform().localPosition = {x, 0, z};
  }
}

void AnimalController::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  PlayPenSound();
  playerOnField = true;
  switch (status) {
    case StatusAnimal::harvest: PostHarvestButton(); break;
    case StatusAnimal::grow:
      // The price is fixed at entry: the button, the balance check and the payment use this stored
      // number, and it does not fall while the player stays inside.
      gemReduce = FinishPrice::Gems(time);
      // During the feeding mission the buttons come right after feeding instead.
      if (PlayerPrefSave::IdMissionCurrent() == 2) break;
      PostReduceButtons();
      break;
    case StatusAnimal::hungry: PostFeedButton(); break;
  }
}

void AnimalController::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  // With the flag cleared, a growth that ends later changes the pen without a button; the next
  // entry posts it.
  playerOnField = false;
  PostHide();
}

// Starts a growth in exchange for foodNeed units; owning exactly that many is enough. With less,
// the pen and the stock stay as they are and only a purchase is offered.
void AnimalController::FeedAnimal() {
  if (PlayerPrefSave::GetTotalProduct(idFood) < foodNeed) {
    // The whole need is offered, and a purchase feeds the pen at once.
    MessageBuyMoreProduct request;
    request.idProduct = idFood;
    request.count = foodNeed;
    // The purchase runs this method again from the top, so the stock is checked anew and the food
    // is taken in the ordinary way.
    request.actionBuyComplete = Bound(&AnimalController::FeedAnimal);
    Observer::EventDispatcher::Instance().PostEvent(EventID::OnBuyMoreProduct, request);
    return;
  }
  PostMission(2);
  PlayerPrefSave::ChangeTotalProduct(idFood, -foodNeed);
  SetRing(0, false);
  // Until the machine mission the tutorial's animals grow in two seconds.
  const float duration = PlayerPrefSave::IdMissionCurrent() < 4 ? 2.0f : Product().timeProduce;
  // The length goes to the save before the status: a game closed at once finds the whole wait.
  SaveFollowPosition(kTimeKey, duration);
  ChangeStatusAnimal(StatusAnimal::grow);
  StartCountDownTime(
      duration, [this] { CompleteFromFeeding(); }, nullptr, [this] { CountDownStep(); });
  ShowTimeLeft();
  // Takes the feed button away before the shortcuts are posted; in the other order it would hide
  // them as well.
  PostHide();
  // Must follow the start of the countdown, as the price depends on the time just set.
  gemReduce = FinishPrice::Gems(time);
  // In other missions the shortcuts appear the next time the player enters the growing pen.
  if (PlayerPrefSave::IdMissionCurrent() == 2) PostReduceButtons();
  PlayPenSound();
  if (EffectService* effects = EffectService::instance) {
    effects->SpawnFxAnimalFeed(idFood, transform().position() + platform::Vector3(0, 5, 0), foodNeed);
  }
}

void AnimalController::CountDownStep() {
  SaveFollowPosition(kTimeKey, time);
  const float timeProduce = Product().timeProduce;
  // The share already grown: with timeProduce 60 and 45 left, (60 - 45) / 60 fills a quarter. The
  // two-second tutorial growth is measured against the full time as well, so its ring jumps to
  // about 0.97. A product without a time shows a full ring.
  SetRing(timeProduce > 0 ? (timeProduce - time) / timeProduce : 1.0f, true);
  ShowTimeLeft();
}

void AnimalController::ShowTimeLeft() {
  // The cast drops the fraction, so 59.9 is shown as 59.
  if (platform::WorldLabel* label = imgTime.Get()) label->text = CurrencyManager::ConvertTime(static_cast<int>(time));
}

void AnimalController::SetRing(float fill, bool animate) {
  platform::WorldLabel* ring = imgTime.Get();
  if (!ring) return;
  // A tween still running from the last step would go on writing its own values over the new fill.
  platform::Tweens::Kill(ring);
  if (!animate) {
    ring->ringFill = fill;
    return;
  }
  platform::Tweens::To(
      ring, [ring] { return ring->ringFill; }, [ring](float value) { ring->ringFill = value; }, fill, 1.0f);
}

// Differs from CompleteFromLoad only by the sound at the end.
void AnimalController::CompleteFromFeeding() {
  ChangeStatusAnimal(StatusAnimal::harvest);
  if (playerOnField) PostHarvestButton();
  PlayPenSound();
}

void AnimalController::CompleteFromLoad() {
  ChangeStatusAnimal(StatusAnimal::harvest);
  if (playerOnField) PostHarvestButton();
}

// Stock and experience are credited at once. The flight that follows is for show, apart from the
// mission progress it posts.
void AnimalController::HarvestAnimal() {
  if (UIController* wallet = UIController::instance) wallet->ChangeProduct(idProduct, Quantity);
  // Experience once per harvest, whatever the quantity.
  const float exp = Product().exp;
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnChangeExp, exp);
  ChangeStatusAnimal(StatusAnimal::hungry);
  // The list is passed by value, so the coroutine keeps its own handles even if a later harvest
  // clears listProductHarvest during the flight.
  StartCoroutine(FlyProducts(listProductHarvest));
  // Whether the player is inside is asked after the half second, so someone who has walked off
  // meanwhile gets no feed button.
  platform::Engine::Current().timers.After(
      0.5,
      [this] {
        if (playerOnField) PostFeedButton();
      },
      gameObject());
  if (AudioService* audio = AudioService::instance) audio->PlaySound(20);
}

platform::Routine AnimalController::FlyProducts(std::vector<platform::Handle<platform::GameObject>> objects) {
  for (const auto& handle : objects) {
    PostMission(3);
    platform::GameObject* object = handle.Get();
    // An object that is gone still counts for the mission, and its effects then start from the pen
    // itself.
    const platform::Vector3 position = object ? object->transform().position() : transform().position();
    if (EffectService* effects = EffectService::instance) {
      effects->SpawnFxProductOnUI(position, idProduct);
      effects->SpawnFxExpOnUI(position);
      effects->SpawnFxTxtCount(position);
    }
    if (object) object->SetActive(false);
    co_await platform::Wait(0.1);
  }
}

void AnimalController::ReduceTimeAnimalByGem() {
  if (PlayerPrefSave::Gem() >= gemReduce) {
    platform::Handle<AnimalController> self(this);
    // Payment and shortening both sit in the callback, so nothing changes until the guard runs it.
    // The pen is looked up by handle because it may be gone by then.
    GemSpendGuard::Spend(gemReduce, [self] {
      AnimalController* pen = self.Get();
      if (!pen) return;
      if (UIController* wallet = UIController::instance) wallet->ChangeGem(-pen->gemReduce);
      pen->time = 1;  // the countdown completes on its next tick
    });
  } else {
    Toast(52);
  }
}

void AnimalController::ReduceTimeByAds() {
  AdService* ads = AdService::instance;
  if (!ads) return;
  platform::Handle<AnimalController> self(this);
  ads->ShowReward(
      [self] {
        // Cutting the time instead of completing here leaves the status change, the button and the
        // sound to the normal end of the countdown.
        if (AnimalController* pen = self.Get()) pen->time = 1;
      },
      [] { Toast(34); }, "animal reduce time");
}

void AnimalController::PlayPenSound() {
  AudioService* audio = AudioService::instance;
  if (!audio) return;
  // A single sound is played as itself, so a hen's cluck is the same sound every time.
  if (penSounds.size() == 1) {
    audio->PlaySound(penSounds.front());
  } else if (!penSounds.empty()) {
    audio->PlayRandomSound(penSounds);
  }
}

void AnimalController::PostHide() {
  MessageUIAction hide;
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnShowUIAction, hide);
}

void AnimalController::PostHarvestButton() {
  PostAction(AllActionPlayer::AnimalHarvest, true, Bound(&AnimalController::HarvestAnimal), iconHarvest);
}

void AnimalController::PostFeedButton() {
  PostAction(AllActionPlayer::AnimalEat, true, Bound(&AnimalController::FeedAnimal), Food().icon, idFood, foodNeed);
}

// The price is copied into the message here, so callers set gemReduce first.
void AnimalController::PostReduceButtons() {
  PostAction(AllActionPlayer::ReduceTimeAnimalAds, false, Bound(&AnimalController::ReduceTimeByAds), iconHarvest);
  PostAction(AllActionPlayer::ReduceTimeAnimalGem, false, Bound(&AnimalController::ReduceTimeAnimalByGem), iconHarvest,
             0, gemReduce);
}
