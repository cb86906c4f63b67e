// The stars that twinkle over the booster offer while it waits.
#pragma once

#include <vector>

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
  // A star gone out waits, hidden under this object, to shine again: two a second otherwise
  // cost a new object with its image each time.
  void PutOut(platform::GameObject* star);
  platform::CoroutineHandle shining;
  std::vector<platform::Handle<platform::GameObject>> spare;
};

}  // namespace General::RoundBooster
