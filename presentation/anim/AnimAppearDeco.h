// A decoration dropping into place with a bounce and a burst.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Timers.h"

// On every activation starts 20 units above its place, falls into it over 1 s with "OutBounce"
// and, 0.8 s after the activation, asks the effects for the unlock burst there.
class AnimAppearDeco : public platform::Behaviour {
 public:
  platform::Vector3 posOrigin{0, 0, 0};

  // Creation: remembers its place.
  void Awake() override;
  void OnEnable() override;
  // A drop cut short leaves it in its place.
  void OnDisable() override;

 private:
  platform::TimerHandle burst;
};
