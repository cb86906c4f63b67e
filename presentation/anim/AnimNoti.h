// The attention wobble of a notification badge.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Timers.h"

// Every 5 to 10 s (one period drawn per activation) the badge hops up 5 units, shakes and drops
// back. UI badges move by their anchored position, world badges by their local position.
class AnimNoti : public platform::Behaviour {
 public:
  platform::Vector3 posOrigin{0, 0, 0};
  bool isSetPos = false;

  // First frame: remembers where the badge sits, once, and starts the wobble.
  void Start() override;
  // Every later activation starts the wobble again.
  void OnEnable() override;
  // Stops the wobble and puts the badge back, so the next activation starts from posOrigin.
  void OnDisable() override;

 private:
  void StartWobble();
  void Wobble();
  platform::Vector3 Position() const;
  void SetPosition(const platform::Vector3& position);
  platform::TimerHandle repeat;
};
