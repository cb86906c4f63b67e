// A facility's ground circle that lights up while the farmer stands in its zone.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Look.h"
#include "platform/Object.h"

// Sits on the object with the trigger zone. The circle starts fully transparent white at every
// activation, fades to opaque white over 0.5 s when the farmer ("MainPlayer") enters and back
// to transparent when he leaves.
class CircleArea : public platform::Behaviour {
 public:
  static constexpr float kFade = 0.5f;
  platform::Handle<platform::Look> objCircle;

  // Creation: finds the circle on the object when none was given.
  void Awake() override;
  // Every activation: the circle is transparent.
  void OnEnable() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void FadeTo(float opacity);
};
