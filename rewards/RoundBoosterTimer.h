// The cadence of booster offers: one every 60 seconds of real time, from level 5 and only
// while a rewarded video could be shown.
#pragma once

#include "platform/Behaviour.h"

namespace General::RoundBooster {

class RoundBoosterTimer : public platform::Behaviour {
 public:
  static constexpr int kOfferLevel = 5;
  static constexpr float kRetrySeconds = 2;

  float frequency = 60;
  float currTimer = 0;
  bool isTimerActivated = false;

  // First frame: the cadence starts from 0.
  void Start() override;
  void Update() override;

  void StartTimer();
  void SetFrequency(float seconds) { frequency = seconds; }
  // The cadence ran out: offers when it may, otherwise asks again every 2 s of game time.
  void ShowBooster();
};

}  // namespace General::RoundBooster
