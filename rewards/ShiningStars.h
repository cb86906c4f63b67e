// The stars that twinkle over the booster offer while it waits.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace General::RoundBooster {

class ShiningStars : public platform::Behaviour {
 public:
  const platform::Template* star = nullptr;
  // Where the stars are placed, and the half-extents of the area.
  platform::Handle<platform::GameObject> parent;
  float rangeX = 100;
  float rangeY = 100;

  // A star after 1 s, then one every 0.5 s (game time) until StopShining.
  void StartShining();
  void StopShining();
  // One star at a random place: it grows to 1, shrinks to 0.25 and is gone after 0.5 s.
  void SpawnStar();

 private:
  platform::Routine Shine();
  platform::CoroutineHandle shining;
};

}  // namespace General::RoundBooster
