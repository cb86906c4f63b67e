// Ground circle fades.
#include "presentation/anim/CircleArea.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"
#include "platform/physics/Collider.h"

// Fades a ground circle in and out as the farmer enters and leaves the trigger. Activation kills
// any fade and resets the circle to transparent; after that the trigger handlers give FadeTo the
// opacity to reach, and a missing circle is ignored throughout.
void CircleArea::Awake() {
  if (!objCircle.Get()) objCircle = platform::Handle<platform::Look>(GetComponent<platform::Look>());
}

void CircleArea::OnEnable() {
  if (platform::Look* circle = objCircle.Get()) {
    platform::Tweens::Kill(circle);
    circle->color = platform::Color(1, 1, 1, 1);
    circle->opacity = 0;
  }
}

void CircleArea::FadeTo(float opacity) {
  platform::Look* circle = objCircle.Get();
  if (!circle) return;
  // Only one fade may drive the opacity; otherwise leaving during a fade-in would have two tweens
  // writing to it.
  platform::Tweens::Kill(circle);
  platform::Handle<platform::Look> handle(circle);
  // Starts from the present opacity: leaving at 0.4 fades from 0.4 to 0, still over the full
  // kFade. Both functions go through the handle because the circle may vanish during the fade.
  platform::Tweens::To(
      circle, [handle] { return handle.Get() ? handle.Get()->opacity : 0.0f; },
      [handle](float value) {
        if (platform::Look* look = handle.Get()) look->opacity = value;
      },
      opacity, kFade);
}

void CircleArea::OnTriggerEnter(platform::Collider& other) {
  if (other.CompareTag("MainPlayer")) FadeTo(1);
}

void CircleArea::OnTriggerExit(platform::Collider& other) {
  if (other.CompareTag("MainPlayer")) FadeTo(0);
}
