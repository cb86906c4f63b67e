// Pop-in of an object: from nothing to its own scale with a bounce.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

// Used for the fruits on a tree (each time one is shown) and for a facility that has just been
// unlocked (only when asked, through ScaleFunction).
class TreeGrowUp : public platform::Behaviour {
 public:
  explicit TreeGrowUp(bool isNeedCallFunction = false) : isNeedCallFunction(isNeedCallFunction) {}

  platform::Vector3 originScale{1, 1, 1};
  // Set: the pop-in runs only on ScaleFunction(), not on activation.
  bool isNeedCallFunction = false;

  // Creation: records the scale to grow back to.
  void Awake() override;
  // Each activation pops the object in, unless it waits to be asked.
  void OnEnable() override;
  void ScaleFunction();
};
