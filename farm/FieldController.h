// A crop field: its plots, growth countdown, seeding / watering / harvesting and its saved state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseFarm.h"
#include "core/Payload.h"
#include "farm/StatusPlayer.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/WorldLabel.h"

class DataManager;
class ItemOnField;
class PlayerController;
struct ItemProduct;

namespace platform {
class Collider;
}

// Saved by name.
enum class StatusField : int32_t { free = 0, growing = 1, havest = 2 };

const char* StatusFieldName(StatusField status);
std::optional<StatusField> ParseStatusField(const std::string& text);

// The field grows one crop on all of its plots at once. Standing in it offers one button (seed,
// harvest, or water-for-gems and finish-by-video while growing); the character then works each
// plot by walking over it with its action collider.
class FieldController : public BaseFarm {
 public:
  std::vector<platform::Handle<ItemOnField>> ListItemOnField;
  StatusField currentStatus = StatusField::free;
  bool playerOnField = false;
  // Set by ActionFarmerAuto, cleared by TurnOffAutoFarmer; nothing reads it.
  bool isAuto = false;
  // The growth ring over the field (fill 0..1) and the display it belongs to.
  platform::Handle<platform::WorldLabel> imgTime;
  platform::Handle<platform::GameObject> objTimer;
  platform::Handle<platform::GameObject> objStaff;
  // Gems were paid: the character may water the plots it walks over.
  bool watering = false;
  int idProduct = 0;
  DataManager* dataManager = nullptr;
  // The tutorial's field: ripe on a first start.
  bool isTut = false;
  int gemReduce = 0;

  // Creation: loads the plots and the field, resuming a growth that ran while the app was closed.
  void Awake() override;
  // Registers for the rain reward.
  void OnEnable() override;
  // Removes what OnEnable registered.
  void OnDisable() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Button callbacks.
  void UseGemWater();
  void UseAdsHarvest();
  // OnRainWaterField: a running growth finishes on its next tick.
  void WaterFieldAtOnce(const Observer::Payload& obj);
  void ActionFarmerAuto() { isAuto = true; }
  void TurnOffAutoFarmer() { isAuto = false; }

  void ChangeItemOnField(StatusField status);
  void CheckChangeStatusGrow();
  void CheckChangeStatusFree();
  void CheckWaterAll();
  void LoadSaveGame();

  const ItemProduct& Product() const;
  std::vector<ItemOnField*> Plots() const;

  // The character's controller, through GameManager's player; null without one.
  static PlayerController* Player();
  // The character's action collider (or something under it): crop plots react to it, while the
  // field's own zone reacts to the character's body only.
  static bool IsActionCollider(const platform::Collider& other);
  // Tells the character which work status to play.
  void PostStatusPlayer(StatusPlayer status);
  static void ShowNoti(int idText);

 private:
  void ActionSeed();
  void ActionHarvest();
  void PostHide();
  void PostSpeedUpButtons();
  void StartGrowCountdown(float duration, bool resumed);
  void GrowStep();
  void CompleteGrow();
  void CompleteGrowLoaded();
  void SetActionCollider(bool on);
};
