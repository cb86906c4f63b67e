// Writes when the farm was last seen (TimeExit), so time away counts only the time really away.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Timers.h"

// Lives on the farm scene's root. The facilities read TimeExit while the farm is built, before
// this writes its first stamp; after that it is rewritten once a second of real time, on pause and
// quit, and when the farm scene goes (a visit to the decoration house then counts as time away).
class TimeExitStamp : public platform::Behaviour {
 public:
  // Created before the facilities: starts the farm's report of what finished while away.
  void Awake() override;
  // Writes the first stamp and starts the once-a-second rewrite.
  void Start() override;
  // The farm scene is being unloaded (or the game ends).
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void Write();

 private:
  platform::TimerHandle timer;
};
