// The punch a button gives when it is clicked.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"

// Shrinks to 0.8 of its scale over 0.1 s and comes back over 0.1 s on every click of the button
// on its object. Objects without a Button (press-and-hold widgets) call Punch themselves.
class AnimButton : public platform::Behaviour {
 public:
  platform::Vector3 originScale{1, 1, 1};

  // First frame: remembers the scale and listens to the button's clicks.
  void Start() override;
  // Runs when the button goes away: stops listening.
  void OnDestroy() override;

  void Punch();

 private:
  platform::ListenerId clickListener = 0;
  bool hasOrigin = false;
};
