// The rain that falls over the whole farm while the rain reward waters the fields.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"

class RainOverFarm : public platform::Behaviour {
 public:
  // The rain clouds and drops; shown while waterings keep coming.
  platform::Handle<platform::GameObject> rain;
  // How long the rain lasts after the last watering.
  float lingerSeconds = 1.5f;

  void OnEnable() override;
  void OnDisable() override;
  // OnRainWaterField: the rain shows, and stops once the waterings stop.
  void OnRainWaterField(const Observer::Payload& payload);

 private:
  platform::TimerHandle stop;
};
