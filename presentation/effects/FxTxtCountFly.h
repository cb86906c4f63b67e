// The count text ("+1") that rises over a facility and fades.
#pragma once

#include "platform/Behaviour.h"

namespace platform {
class WorldLabel;
}

// Child 0 carries the text (a world label). Each activation puts it back at the object, opaque
// white, and moves it up to local height posY over 1 s, fading it out over the second half;
// then the object goes back to the pool.
class FxTxtCountFly : public platform::Behaviour {
 public:
  float posY = 50;

  platform::WorldLabel* Text() const;
  void SetTotal(int i);

  void OnEnable() override;
  // A rise cut short ends with the object.
  void OnDisable() override;
};
