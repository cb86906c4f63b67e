// Keeps the latest-seen mark moving with real time while the game runs, in every scene.
#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Timers.h"

class OfflineClockKeeper : public platform::Behaviour {
 public:
  // Real seconds from the wall clock's real-time source; tests hand in their own.
  std::function<double()> realSeconds;

  OfflineClockKeeper();
  // Raises the mark at once, then once a second of real time.
  void Start() override;

 private:
  void Tick();

  platform::TimerHandle timer;
  double lastReal = 0;
  double carried = 0;  // real seconds not yet handed to the clock
};
