// The decoration scene's two camera views: one framing the house above the open panel, one for
// the closed panel.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace Tillwick::DecoHouse {

class ManagerDecorRoom : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> camOpen;
  platform::Handle<platform::GameObject> camClose;

  // First frame of the scene: the pool forgets the copies of the farm that was unloaded.
  void Start() override;
  // Every frame: the view that matches the panel is on, the other off.
  void Update() override;
};

}  // namespace Tillwick::DecoHouse
