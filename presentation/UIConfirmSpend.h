// The popup that asks before gems are spent, when the player switched the question on.
#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

class BaseUI;

class UIConfirmSpend : public platform::Behaviour {
 public:
  BaseUI* popup = nullptr;
  platform::Text* txtAmount = nullptr;

  // Creation: becomes the question the gem spenders ask.
  void Awake() override;
  void OnDestroy() override;

  void Ask(double gems, std::function<void()> yes);
  void BtnYes();
  void BtnNo();

 private:
  std::function<void()> pending;
};
