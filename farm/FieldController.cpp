// The crop field's rules: load and catch-up, the buttons it offers, growth and its shortcuts.
#include "farm/FieldController.h"

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/GemSpendGuard.h"
#include "core/LanguageManager.h"
#include "core/OfflineReport.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "farm/FinishPrice.h"
#include "farm/ItemOnField.h"
#include "farm/MessageUIAction.h"
#include "farm/PlayerController.h"
#include "platform/TweenSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "presentation/NotiManager.h"

using Observer::EventID;
using platform::GameObject;

namespace {

// Takes a crop field from free through growing to havest and back, in step with its plots. After
// loading, the field turns to growing only once no plot lacks a crop, and to free only once no
// plot carries one. The player's entry posts buttons whose callbacks set him to work, cut the
// countdown short or start watering. A countdown begun by seeding ends in CompleteGrow, one
// resumed from the save in CompleteGrowLoaded. The playerOnField flag keeps a crop that ripens
// while he is away from posting a button.
void Post(EventID id, const Observer::Payload& payload = {}) {
  Observer::EventDispatcher::Instance().PostEvent(id, payload);
}

void PostAction(AllActionPlayer kind, bool isShowOne, std::function<void()> action, int count = 0,
                const std::string& icon = "") {
  MessageUIAction message;
  message.isShow = true;
  message.isShowOne = isShowOne;
  message.actionPlayer = kind;
  message.action = std::move(action);
  message.count = count;
  message.icon = icon;
  Post(EventID::OnShowUIAction, message);
}

}  // namespace

const char* StatusFieldName(StatusField status) {
  switch (status) {
    case StatusField::free: return "free";
    case StatusField::growing: return "growing";
    case StatusField::havest: return "havest";
  }
  return "free";
}

// The strings must match StatusFieldName letter for letter, havest included, because a text that
// is not recognised makes the field load as free.
std::optional<StatusField> ParseStatusField(const std::string& text) {
  if (text == "free") return StatusField::free;
  if (text == "growing") return StatusField::growing;
  if (text == "havest") return StatusField::havest;
  return std::nullopt;
}

// Null as long as there is no game manager, no player or no controller on him, so callers test the
// result.
PlayerController* FieldController::Player() {
  if (!GameManager::instance) return nullptr;
  platform::Transform* player = GameManager::instance->player.Get();
  return player ? player->gameObject()->GetComponent<PlayerController>() : nullptr;
}

// Lets the trigger handlers ignore the action collider. OnTriggerEnter switches that collider on
// inside the field, and without this test it would count as a second entry.
bool FieldController::IsActionCollider(const platform::Collider& other) {
  // The character's own body is its motor capsule; anything else of the player is the small
  // action collider, whatever it is tagged.
  if (dynamic_cast<const platform::CharacterController*>(&other)) return false;
  if (PlayerController* player = Player()) {
    const GameObject* action = player->colliderAction.Get();
    // Climbs through the parents, so a collider on a child of the action object is recognised too.
    for (const GameObject* node = other.gameObject(); node && action; node = node->parent()) {
      if (node == action) return true;
    }
  }
  return other.CompareTag("MainPlayer");
}

void FieldController::ShowNoti(int idText) {
  if (NotiManager::instance && LanguageManager::instance) {
    NotiManager::instance->ShowNoti(LanguageManager::instance->GetValueLanguage(idText));
  }
}

// A missing catalogue or an id out of range gives a shared default record, so callers can use the
// reference without a check.
const ItemProduct& FieldController::Product() const {
  static const ItemProduct none;
  if (!dataManager) return none;
  const std::vector<ItemProduct>& list = dataManager->dataProduct.listProduct;
  if (idProduct < 0 || idProduct >= static_cast<int>(list.size())) return none;
  return list[static_cast<size_t>(idProduct)];
}

// Plots that no longer exist drop out and cannot hold up the checks that wait for the whole field.
// With no plots left those checks pass at once.
std::vector<ItemOnField*> FieldController::Plots() const {
  std::vector<ItemOnField*> plots;
  for (const auto& handle : ListItemOnField) {
    if (ItemOnField* plot = handle.Get()) plots.push_back(plot);
  }
  return plots;
}

void FieldController::Awake() {
  dataManager = DataManager::instance;
  // Comes before loading, which switches the timer on again when it resumes a growth.
  if (GameObject* timer = objTimer.Get()) timer->SetActive(false);
  for (ItemOnField* plot : Plots()) {
    plot->fieldController = this;
    plot->LoadSaveGame();
  }
  LoadSaveGame();
  // Loading sets only currentStatus; this hands it to the plots and writes it to the save.
  ChangeItemOnField(currentStatus);
}

void FieldController::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(
      EventID::OnRainWaterField, Observer::Callback::Bind(this, &FieldController::WaterFieldAtOnce));
}

void FieldController::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(
      EventID::OnRainWaterField, Observer::Callback::Bind(this, &FieldController::WaterFieldAtOnce));
}

void FieldController::LoadSaveGame() {
  const std::string saved = GetValueStringFollowPosition("statusField", "");
  if (saved.empty()) {
    // A tutorial field without a save starts ripe; any other keeps the status it was given.
    if (isTut) currentStatus = StatusField::havest;
    return;
  }
  currentStatus = ParseStatusField(saved).value_or(StatusField::free);
  if (currentStatus != StatusField::growing) return;
  const int off = CurrencyManager::Offline(PlayerPrefSave::TimeExit());
  const float left = GetValueFloatFollowPosition("TimeCooldown", 0);
  // With 90 saved and 30 offline, growth resumes at 60; with 30 or less saved, the crop is already
  // ripe.
  if (left > off) {
    StartGrowCountdown(left - static_cast<float>(off), true);
    return;
  }
  // The crop ripened while the app was closed.
  currentStatus = StatusField::havest;
  ++OfflineReport::Current().fieldsRipe;
}

// Sets the field's own status before telling the plots, so a plot that looks back at its field
// finds the new one.
void FieldController::ChangeItemOnField(StatusField status) {
  currentStatus = status;
  for (ItemOnField* plot : Plots()) plot->ApplyStatus(status);
  SaveFollowPosition("statusField", std::string(StatusFieldName(status)));
}

void FieldController::PostStatusPlayer(StatusPlayer status) { Post(EventID::OnChangeAnimPlayer, status); }

void FieldController::PostHide() { Post(EventID::OnShowUIAction, MessageUIAction{}); }

// Copies gemReduce into the message, so the price must be worked out before this call.
void FieldController::PostSpeedUpButtons() {
  platform::Handle<FieldController> self(this);
  PostAction(
      AllActionPlayer::Water, false,
      [self] {
        if (FieldController* field = self.Get()) field->UseGemWater();
      },
      gemReduce);
  PostAction(AllActionPlayer::HarvestAds, false, [self] {
    if (FieldController* field = self.Get()) field->UseAdsHarvest();
  });
}

void FieldController::SetActionCollider(bool on) {
  if (PlayerController* player = Player()) {
    if (GameObject* action = player->colliderAction.Get()) action->SetActive(on);
  }
}

void FieldController::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer") || IsActionCollider(other)) return;
  playerOnField = true;
  SetActionCollider(true);
  platform::Handle<FieldController> self(this);
  switch (currentStatus) {
    case StatusField::free:
      PostAction(
          AllActionPlayer::Seed, true,
          [self] {
            if (FieldController* field = self.Get()) field->ActionSeed();
          },
          0, Product().icon);
      break;
    case StatusField::growing:
      // The tutorial's first two steps offer no shortcut.
      if (PlayerPrefSave::IdMissionCurrent() < 2) break;
      // The price stays as it was at entry, and both the balance check and the payment use it.
      gemReduce = FinishPrice::Gems(time);
      PostSpeedUpButtons();
      break;
    case StatusField::havest:
      PostAction(AllActionPlayer::Harvest, true, [self] {
        if (FieldController* field = self.Get()) field->ActionHarvest();
      });
      break;
  }
}

// Leaving ends the work under way: the pose returns to free, the buttons go and watering stops.
void FieldController::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer") || IsActionCollider(other)) return;
  SetActionCollider(false);
  PostStatusPlayer(StatusPlayer::free);
  playerOnField = false;
  PostHide();
  watering = false;
}

// Plants nothing itself. It puts the player into the seeding pose, and the check moves the field
// on at once only if the plots already carry their crops.
void FieldController::ActionSeed() {
  PostStatusPlayer(StatusPlayer::gieohat);
  CheckChangeStatusGrow();
  if (AnalyticsService::instance) AnalyticsService::instance->LogEventproduce_button(idProduct);
}

void FieldController::ActionHarvest() {
  PostStatusPlayer(StatusPlayer::thuhoach);
  CheckChangeStatusFree();
  if (AnalyticsService::instance) AnalyticsService::instance->LogEventcollect_button(idProduct);
}

// Stops at the first plot without a crop, so it may be called after each seeded plot and takes
// effect with the last one.
void FieldController::CheckChangeStatusGrow() {
  for (ItemOnField* plot : Plots()) {
    if (!plot->onTree) return;
  }
  // The previous countdown ended at 0, so the price offered right after seeding is the minimum.
  gemReduce = FinishPrice::Gems(time);
  PostHide();
  if (PlayerPrefSave::IdMissionCurrent() > 1) PostSpeedUpButtons();
  // The limit is the counterpart of the one above: the two-second growth is the one that gets no
  // shortcut buttons.
  const float duration = PlayerPrefSave::IdMissionCurrent() < 2 ? 2.0f : Product().timeProduce;
  // The length goes to the save before the status: a game closed at once finds the whole wait.
  SaveFollowPosition("TimeCooldown", duration);
  ChangeItemOnField(StatusField::growing);
  if (playerOnField) PostStatusPlayer(StatusPlayer::free);
  StartGrowCountdown(duration, false);
}

// Shared by seeding and loading; resumed decides nothing but which completion runs at the end.
void FieldController::StartGrowCountdown(float duration, bool resumed) {
  if (GameObject* timer = objTimer.Get()) timer->SetActive(true);
  if (platform::WorldLabel* ring = imgTime.Get()) {
    // A tween left from the last growth would keep writing over the 0 set here.
    platform::Tweens::Kill(ring);
    ring->ringFill = 0;
  }
  // Ends a countdown that may still be running before a new one begins.
  CountDownTime.Stop();
  platform::Handle<FieldController> self(this);
  auto complete = [self, resumed] {
    if (FieldController* field = self.Get()) resumed ? field->CompleteGrowLoaded() : field->CompleteGrow();
  };
  auto step = [self] {
    if (FieldController* field = self.Get()) field->GrowStep();
  };
  StartCountDownTime(duration, complete, nullptr, step);
  // After a load this replaces the saved time with one already reduced by the absence, so it is
  // not subtracted twice.
  SaveFollowPosition("TimeCooldown", time);
  if (platform::WorldLabel* ring = imgTime.Get()) ring->text = CurrencyManager::ConvertTime(static_cast<int>(time));
}

void FieldController::GrowStep() {
  // With timeProduce 120 and 30 left the ring moves to 0.75; a product without a time gets a full
  // ring.
  const float timeProduce = Product().timeProduce;
  if (platform::WorldLabel* ring = imgTime.Get()) {
    // Always against the product's own time, even for the tutorial's short growth.
    const float to = timeProduce > 0 ? (timeProduce - time) / timeProduce : 1.0f;
    // The one-second tween of the last step may not be done yet, and two at once would pull the
    // ring to different values.
    platform::Tweens::Kill(ring);
    platform::Tweens::To(
        ring, [ring] { return ring->ringFill; }, [ring](float value) { ring->ringFill = value; }, to, 1.0f);
    ring->text = CurrencyManager::ConvertTime(static_cast<int>(time));
  }
  SaveFollowPosition("TimeCooldown", time);
}

void FieldController::CompleteGrow() {
  if (GameObject* timer = objTimer.Get()) timer->SetActive(false);
  // A field that has left growing in the meantime must not be turned ripe by a late countdown.
  if (currentStatus != StatusField::growing) return;
  ChangeItemOnField(StatusField::havest);
  if (playerOnField) {
    watering = false;
    platform::Handle<FieldController> self(this);
    PostAction(AllActionPlayer::Harvest, true, [self] {
      if (FieldController* field = self.Get()) field->ActionHarvest();
    });
  }
}

void FieldController::CompleteGrowLoaded() {
  if (GameObject* timer = objTimer.Get()) timer->SetActive(false);
  if (currentStatus != StatusField::growing) return;
  // Ripe is applied first, so the check that follows goes on to free only if no plot carries a
  // crop.
  ChangeItemOnField(StatusField::havest);
  // No button: a character already inside is put to harvesting and may harvest by walking.
  CheckChangeStatusFree();
}

// Posts the harvesting pose first and replaces it only when the last crop is gone, so a player in
// a half-cut field stays at work. Like its counterpart for seeding, it may be called after each
// plot.
void FieldController::CheckChangeStatusFree() {
  if (playerOnField) {
    PostStatusPlayer(StatusPlayer::thuhoach);
    watering = false;
  }
  for (ItemOnField* plot : Plots()) {
    if (plot->onTree) return;
  }
  if (playerOnField) {
    PostStatusPlayer(StatusPlayer::free);
    platform::Handle<FieldController> self(this);
    PostAction(
        AllActionPlayer::Seed, true,
        [self] {
          if (FieldController* field = self.Get()) field->ActionSeed();
        },
        0, Product().icon);
  }
  ChangeItemOnField(StatusField::free);
}

void FieldController::CheckWaterAll() {
  for (ItemOnField* plot : Plots()) {
    if (!plot->isWater) return;
  }
  if (playerOnField) PostStatusPlayer(StatusPlayer::free);
  // Shortening the time leaves the change to havest and the harvest button to the normal end of
  // the countdown.
  time = 1;  // ripe on the next tick
}

// Unlike the video, gems do not ripen the crop directly. They put the player to watering, and
// CheckWaterAll cuts the time once no plot is dry.
void FieldController::UseGemWater() {
  if (PlayerPrefSave::Gem() >= gemReduce) {
    platform::Handle<FieldController> self(this);
    // Payment, pose and watering wait for the guard's callback, which finds the field by handle in
    // case it is gone by then.
    GemSpendGuard::Spend(gemReduce, [self] {
      FieldController* field = self.Get();
      if (!field) return;
      if (UIController::instance) UIController::instance->ChangeGem(-field->gemReduce);
      field->PostStatusPlayer(StatusPlayer::tuoinuoc);
      field->watering = true;
    });
  } else {
    ShowNoti(52);
  }
  // Logged for the press itself, so also when the gems do not suffice.
  if (AnalyticsService::instance) AnalyticsService::instance->LogEventskip_button(idProduct);
}

void FieldController::UseAdsHarvest() {
  if (!AdService::instance) return;
  platform::Handle<FieldController> self(this);
  AdService::instance->ShowReward(
      [self] {
        // The reward skips the watering and cuts the time at once.
        if (FieldController* field = self.Get()) field->time = 1;
      },
      [] { ShowNoti(34); }, "water field");
}

void FieldController::WaterFieldAtOnce(const Observer::Payload&) {
  // The rain event reaches fields in any status, but only a growing one has a countdown to stop.
  if (currentStatus != StatusField::growing) return;
  StopCountDownTime();
}
