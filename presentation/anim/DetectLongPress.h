// Press-and-hold repeat: an action at the press and then again and again while held.
#pragma once

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Timers.h"
#include "platform/ui/PointerEvents.h"

// Pointer down runs the actions once at once; 1 s later they start repeating every `seconds`.
// Releasing the pointer, or sliding it off the widget, stops both.
class DetectLongPress : public platform::Behaviour,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler {
 public:
  static constexpr double kHoldBeforeRepeat = 1;
  float seconds = 0.1f;
  std::vector<std::function<void()>> onPressedOverSeconds;

  void OnPointerDown(const platform::PointerEventData& event) override;
  void OnPointerUp(const platform::PointerEventData& event) override;
  // Every frame while held: stops when the pointer has left the widget.
  void Update() override;
  // A press cut short by hiding the widget ends there.
  void OnDisable() override;

  bool IsHeld() const { return held; }

 private:
  void Fire();
  void StopPress();
  bool PointerInside() const;
  platform::TimerHandle startRepeat;
  platform::TimerHandle repeat;
  bool held = false;
};
