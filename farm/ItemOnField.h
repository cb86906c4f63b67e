// One plot of a crop field: its looks, its planted flag and the work done by walking over it.
#pragma once

#include <vector>

#include "core/BaseFarm.h"
#include "farm/FieldController.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace platform {
class Collider;
}

// Derives from BaseFarm only for the position-keyed save value "StatusItemOnField".
class ItemOnField : public BaseFarm {
 public:
  // Looks: [0] seeded (young crop), [1] grown crop; all hidden is bare soil.
  std::vector<platform::Handle<platform::GameObject>> objStatus;
  FieldController* fieldController = nullptr;
  // Holds a crop (seeded and not yet harvested); saved.
  bool onTree = false;
  // Watered during this growth; not saved.
  bool isWater = false;
  // The tutorial field's plot: planted on a first start.
  bool isTut = false;

  // Reads the saved planted flag (the field calls it at its creation).
  void LoadSaveGame();
  void SaveStatus();
  // Shows the looks of the field's status: young crop while growing, grown crop when ripe,
  // bare soil (and no crop) when free.
  void ApplyStatus(StatusField status);
  void ShowLook(int index, bool shown);
  void HideLooks();

  // The character works the plot on every physics step it stays on it.
  void OnTriggerStay(platform::Collider& other) override;
  // The farm staff character harvests or seeds as it passes.
  void OnTriggerEnter(platform::Collider& other) override;
};
