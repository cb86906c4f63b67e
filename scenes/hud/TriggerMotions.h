// Motions that answer an animator's triggers on interface objects, the way an animation state
// machine would: each trigger is taken (reset) when its motion starts. Real time, so they play
// while the game's clock stands still.
#pragma once

#include <string>

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

// "SlideIn" glides the object to shownX, "SlideOut" back to hiddenX (anchored x).
class SlideOnTrigger : public platform::Behaviour {
 public:
  float shownX = 0;
  float hiddenX = 0;
  float seconds = 0.4f;

  void Awake() override;
  void Update() override;

 private:
  platform::Animator* animator = nullptr;
};

// "StartBounce" makes the object swell and shrink over and over, "StopBounce" ends it at rest.
class BounceOnTrigger : public platform::Behaviour {
 public:
  float scale = 1.1f;
  float seconds = 0.45f;

  void Awake() override;
  void Update() override;

 private:
  platform::Animator* animator = nullptr;
};
