// The loading screen: a fake progress from 1 % to 100 % over every scene load.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Declares the loading screen's widgets and the state shared by its event handler, its counting
// coroutine and its logo pulse.
class BaseUI;

class UILoading : public platform::Behaviour {
 public:
  BaseUI* popup = nullptr;
  platform::Handle<platform::Transform> logo;
  platform::Text* txtProgress = nullptr;
  platform::Image* imgFill = nullptr;
  // Lowered when FakeProgress starts, raised by the hide message; the coroutine does not hide the
  // popup while it is false.
  bool loadComplete = true;
  float valueLoad = 0;
  platform::TimerHandle disposable;
  // The logo's resting scale, read in Start; pulses are computed from it, so they do not add up.
  platform::Vector3 originScaleLogo{1, 1, 1};

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnShowLoading(const Observer::Payload& payload);

 private:
  platform::Routine FakeProgress();
  void PulseLogo();
};
