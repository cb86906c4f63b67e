// Press-and-hold repeat on two timers.
#include "presentation/anim/DetectLongPress.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

// Turns a held pointer into repeated calls of the registered actions. Pointer down fires once and
// starts a one-shot timer, which in turn starts the repeating one. Release, the check in Update
// and deactivation all end in StopPress, which clears held and stops both timers.
void DetectLongPress::Fire() {
  // A copy: an action may change the list (or hide the widget) while it runs.
  const std::vector<std::function<void()>> actions = onPressedOverSeconds;
  for (const auto& action : actions) {
    if (action) action();
  }
}

void DetectLongPress::OnPointerDown(const platform::PointerEventData&) {
  StopPress();
  // Set before Fire, because an action may hide the widget and so end the press; setting it
  // afterwards would revive that press.
  held = true;
  Fire();
  platform::Handle<DetectLongPress> self(this);
  const platform::TimerOptions options{platform::TimeKind::Game, true};
  startRepeat = platform::Engine::Current().timers.After(
      kHoldBeforeRepeat,
      [self, options] {
        DetectLongPress* press = self.Get();
        // The press may have ended inside Fire, before this timer existed to be stopped; held
        // tells.
        if (!press || !press->held) return;
        // The interval is read here, so a change to seconds during the repeat counts from the next
        // press.
        press->repeat = platform::Engine::Current().timers.Every(
            press->seconds,
            [self] {
              if (DetectLongPress* p = self.Get(); p && p->held) p->Fire();
            },
            press->gameObject(), options);
      },
      gameObject(), options);
}

void DetectLongPress::OnPointerUp(const platform::PointerEventData&) { StopPress(); }

void DetectLongPress::StopPress() {
  held = false;
  startRepeat.Stop();
  repeat.Stop();
}

bool DetectLongPress::PointerInside() const {
  const platform::RectTransform* rect = gameObject()->rectTransform();
  const auto* canvas = gameObject()->GetComponentInParent<platform::Canvas>();
  // Without a rectangle or canvas there is no area to leave, so only a release or deactivation
  // ends the press.
  if (!rect || !canvas) return true;
  // The pointer comes in screen coordinates and has to be converted to canvas units before the
  // comparison.
  const platform::Vector2 point = canvas->ScreenToCanvas(platform::Engine::Current().input.PointerPosition());
  return platform::PlacementOf(*rect).Contains(point);
}

void DetectLongPress::Update() {
  if (!held) return;
  const platform::InputState& input = platform::Engine::Current().input;
  // Looking at the pointer state as well ends the press even if no pointer-up event reaches this
  // widget.
  if (!input.PointerHeld() || !PointerInside()) StopPress();
}

void DetectLongPress::OnDisable() { StopPress(); }
