// A crop plot: saved planted flag, looks, and what walking over it does.
#include "farm/ItemOnField.h"

#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/TextForms.h"
#include "core/UIController.h"
#include "farm/PlayerController.h"
#include "platform/physics/Collider.h"

using Observer::EventID;

namespace {

// Plots react to two visitors. The character works a plot on every physics step of contact, and
// the field's status together with the character's work status decides whether that waters, seeds
// or harvests. The farm staff works it once on entering, with no payout or mission progress.
// Either way the plot changes its own flag and looks, while the field moves the whole crop on
// through the CheckChange calls.
const std::vector<int> kWorkSounds{9, 10, 11};

void PlayWorkSound() {
  if (AudioService::instance) AudioService::instance->PlayRandomSound(kWorkSounds);
}

void PostMission(int id) {
  MessageMission mission;
  mission.id = id;
  mission.count = 1;
  Observer::EventDispatcher::Instance().PostEvent(EventID::OnUpdateMission, mission);
}

}  // namespace

void ItemOnField::LoadSaveGame() {
  // Without a saved value a tutorial plot counts as planted and others as empty; text that does
  // not parse also means empty.
  const std::string saved = GetValueStringFollowPosition("StatusItemOnField", isTut ? "true" : "false");
  onTree = TextForms::ParseBool(saved).value_or(false);
}

void ItemOnField::SaveStatus() { SaveFollowPosition("StatusItemOnField", TextForms::BoolText(onTree)); }

void ItemOnField::ShowLook(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(objStatus.size())) return;
  if (platform::GameObject* look = objStatus[static_cast<size_t>(index)].Get()) look->SetActive(shown);
}

void ItemOnField::HideLooks() {
  for (int i = 0; i < static_cast<int>(objStatus.size()); ++i) ShowLook(i, false);
}

void ItemOnField::ApplyStatus(StatusField status) {
  HideLooks();
  switch (status) {
    case StatusField::growing: ShowLook(0, true); break;
    case StatusField::havest:
      if (onTree) ShowLook(1, true);
      // Cleared at ripeness so that the next growth starts unwatered.
      isWater = false;
      break;
    case StatusField::free:
      onTree = false;
      SaveStatus();
      break;
  }
}

void ItemOnField::OnTriggerStay(platform::Collider& other) {
  FieldController* field = fieldController;
  if (!field || !FieldController::IsActionCollider(other)) return;
  PlayerController* player = FieldController::Player();
  if (!player) return;

  // Each check reads the state the one before it left.
  if (field->currentStatus == StatusField::growing && field->watering && !isWater &&
      player->currentStatusPlayer == StatusPlayer::tuoinuoc) {
    // Set before CheckWaterAll, so the field already finds this plot watered. The flag also keeps
    // later physics steps from repeating the work.
    isWater = true;
    ShowLook(0, false);
    ShowLook(1, true);
    field->CheckWaterAll();
    SaveStatus();
  }
  if (field->currentStatus == StatusField::free && player->currentStatusPlayer == StatusPlayer::gieohat) {
    // This branch repeats on each step until the field leaves free, so the sound and the mission
    // count are tied to the first seeding.
    if (!onTree) {
      PlayWorkSound();
      PostMission(0);
    }
    onTree = true;
    ShowLook(0, true);
    SaveStatus();
    field->CheckChangeStatusGrow();
  }
  if (field->currentStatus == StatusField::havest && player->currentStatusPlayer == StatusPlayer::thuhoach) {
    HideLooks();
    // onTree guards the payout: one product and one share of experience per crop, however many
    // steps the character stays.
    if (onTree) {
      const int idProduct = field->idProduct;
      if (UIController::instance) UIController::instance->ChangeProduct(idProduct, 1);
      const float exp = field->Product().exp;
      Observer::EventDispatcher::Instance().PostEvent(EventID::OnChangeExp, exp);
      onTree = false;
      SaveStatus();
      if (EffectService::instance) EffectService::instance->SpawnFxProduct(idProduct, transform());
      PlayWorkSound();
      PostMission(1);
    }
    // Called for empty plots too, after the flag is cleared, so the field sees this plot's final
    // state.
    field->CheckChangeStatusFree();
  }
}

void ItemOnField::OnTriggerEnter(platform::Collider& other) {
  FieldController* field = fieldController;
  if (!field || !other.CompareTag("FarmStaff")) return;
  if (field->currentStatus == StatusField::havest) {
    // The staff clears the plot without paying anything out.
    HideLooks();
    if (onTree) {
      onTree = false;
      SaveStatus();
    }
  } else if (field->currentStatus == StatusField::free) {
    if (!onTree) PlayWorkSound();
    onTree = true;
    SaveStatus();
    ShowLook(0, true);
    field->CheckChangeStatusGrow();
  }
}
