// An object that hides itself ten seconds after it shows.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Timers.h"

class DelayDisableObj : public platform::Behaviour {
 public:
  static constexpr double kDelay = 10;

  // Every activation starts the 10-second countdown afresh.
  void OnEnable() override;
  // Deactivation cancels the pending hide.
  void OnDisable() override;

 private:
  platform::TimerHandle pending;
};
