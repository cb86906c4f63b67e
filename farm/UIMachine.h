// The machine panel: one row per product line of the machine the player walked into.
#pragma once

#include <vector>

#include "core/Payload.h"
#include "farm/ItemUIMachine.h"
#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

class BaseUI;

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
};
