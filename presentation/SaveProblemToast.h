// Tells the player when progress stops being saved, and when it is saved again.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Timers.h"

// Looks at the save once a second of real time. While writes fail (the save keeps them and
// retries), a toast says so at once and again every twenty seconds; another says when they land.
class SaveProblemToast : public platform::Behaviour {
 public:
  static constexpr double kRepeatSeconds = 20;

  // Starts looking.
  void Start() override;

 private:
  void Check();

  platform::TimerHandle timer;
  bool failing = false;
  double sinceToast = 0;
};
