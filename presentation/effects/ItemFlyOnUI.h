// A UI picture flying in a straight line to a HUD widget.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {
class Image;
}

// Fly remembers where the picture is and where the target is, then moves it there in 0.6 s.
// The first frame after that the target is punched (when it carries IconScale) and the picture
// goes back to the pool by deactivating.
class ItemFlyOnUI : public platform::Behaviour {
 public:
  static constexpr float kFlight = 0.6f;

  // The picture to show: the object's own Image, or its first child's.
  platform::Image* Picture() const;
  void Fly(platform::GameObject& targetFly);

  // Each activation: not flying until told.
  void OnEnable() override;
  // Every frame while flying: along the line, then the arrival.
  void Update() override;

  bool IsFlying() const { return flying; }
  float Elapsed() const { return elapsed; }

 private:
  platform::Handle<platform::GameObject> target;
  platform::Vector2 start{0, 0};
  platform::Vector2 end{0, 0};
  float elapsed = 0;
  bool flying = false;
};
