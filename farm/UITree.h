// The tree panel: a plain overlay shown while a fruit tree's tapping game runs.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"

class BaseUI;

class UITree : public platform::Behaviour {
 public:
  BaseUI* Popup = nullptr;

  // Creation: takes the panel's popup behaviour from the same object.
  void Awake() override;
  // Registers for OnShowUITree.
  void OnEnable() override;
  // Removes what OnEnable registered.
  void OnDisable() override;
  // Payload: true when the tapping game starts (shown with a fade), false when it ends.
  void OnShowUITree(const Observer::Payload& obj);
};
