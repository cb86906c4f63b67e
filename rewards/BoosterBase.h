// A timed booster: its offer's pictures, its duration and the HUD countdown while it runs.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace General::RoundBooster {

class BoosterBase : public platform::Behaviour {
 public:
  std::string CircleSprite;  // the offer's ring
  std::string IconSprite;    // the offer's icon
  float Duration = 30;
  // Shown while the booster runs; TimerText is its countdown.
  platform::Handle<platform::GameObject> TimerIndicator;
  platform::Text* TimerText = nullptr;
  bool isActivated = false;
  float timer = 0;

  // Counts down on real time while running, and writes the time left as 00:29.
  void Update() override;

  virtual void StartEffect();
  virtual void StopEffect();
  bool IsActivated() const { return isActivated; }
};

}  // namespace General::RoundBooster
