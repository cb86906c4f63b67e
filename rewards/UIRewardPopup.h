// What the three reward popups share: their panel, the pulse of the ad button, the MREC.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"

class BaseUI;

class UIRewardPopup : public platform::Behaviour {
 public:
  static constexpr float kPulseSeconds = 3.5f;

  BaseUI* popup = nullptr;
  platform::TimerHandle disposable;
  // The ad button, scaled by the pulse.
  platform::Handle<platform::GameObject> btnAds;

  // Creation: the popup behaviour of the same object.
  void Awake() override;

  // The popup's on-show action.
  virtual void OnOpenPopup() = 0;
  // The popup's on-hide action: the pulse stops and the MREC goes.
  virtual void OnClosePopup();
  // The ad button.
  virtual void ButtonAds() = 0;

 protected:
  // Shows the popup (smooth), also before its first frame.
  void Show();
  void Hide();
  // Every 3.5 s the ad button bounces to 1.1 and back.
  void StartPulse();
  void StopPulse();
  // Whether the popup was opened since it was last closed (its first-frame hide is no closing).
  bool isOpen = false;
};
