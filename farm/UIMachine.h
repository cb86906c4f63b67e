// The machine panel: one row per product line of the machine the player walked into.
#pragma once

#include <vector>

#include "core/Payload.h"
#include "farm/ItemUIMachine.h"
#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

class BaseUI;
class MachineController;
struct ItemProduct;

// Opens on OnShowUIMachine with the camera on the machine; its close control runs Close().
class UIMachine : public platform::Behaviour {
 public:
  BaseUI* popup = nullptr;
  platform::Text* txtTitle = nullptr;
  // The fixed rows; a machine uses as many as it has lines and the others are hidden.
  std::vector<ItemUIMachine*> ListProduce;

  // Runs when the panel is created: takes the popup behaviour of its own object.
  void Awake() override;
  // Runs while the panel is active: listens to OnShowUIMachine.
  void OnEnable() override;
  void OnDisable() override;

  void OnShowUIMachine(const Observer::Payload& payload);
  void Close();

  // The machine's lines in the order the rows show them: by the level their product unlocks at,
  // lines of the same level in their own order. A row still drives its line by the line's index.
  static std::vector<int> RowOrder(const MachineController& machine, const std::vector<ItemProduct>& catalogue);
};
