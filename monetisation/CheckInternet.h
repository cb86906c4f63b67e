// The connectivity guard: while the device is offline the game stops behind a cover.
#pragma once

#include <functional>

#include "platform/Behaviour.h"

class CheckInternet : public platform::Behaviour {
 public:
  // Answers whether the device can reach a network; the app wires the engine's reachability.
  explicit CheckInternet(std::function<bool()> isOnline) : isOnline(std::move(isOnline)) {}

  // From the start on, every second of real time, whatever the game clock does.
  void Start() override;
  void Check();

 private:
  std::function<bool()> isOnline;
};
