// The periodic pulse of an offer.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Timers.h"

// Every 3 to 4 s (one period drawn per activation) swells to 1.2 times its scale with a bounce
// and settles back.
class AnimScaleLoop : public platform::Behaviour {
 public:
  platform::Vector3 originScale{1, 1, 1};

  // Creation: remembers the scale.
  void Awake() override;
  // Every activation starts the repeating pulse.
  void OnEnable() override;
  // The pulse stops with the object, back at its own scale.
  void OnDisable() override;

 private:
  void Pulse();
  platform::TimerHandle repeat;
};
