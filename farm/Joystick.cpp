// The joystick's press, drag and release handling.
#include "farm/Joystick.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"

using platform::Input;
using platform::Key;
using platform::RectTransform;
using platform::Vector2;

void Joystick::Awake() { ShowHide(false); }

void Joystick::ShowHide(bool state) {
  shown = state;
  if (RectTransform* base = center.Get()) base->gameObject()->SetActive(state);
  if (RectTransform* top = knob.Get()) top->gameObject()->SetActive(state);
}

void Joystick::LateUpdate() {
  // Without a farm (the decoration room) there is no one to steer, so the joystick stays hidden
  // there as it does under a popup that takes control.
  if (!GameManager::instance || GameManager::instance->pauseControl) {
    // A drag under a popup is over: steering starts again with the next press.
    pressed = false;
    ShowHide(false);
    direction = Vector2(0, 0);
    return;
  }
  RectTransform* base = center.Get();
  RectTransform* top = knob.Get();
  if (!base || !top) return;

  const Vector2 pointer = ScreenToCanvas(Input::PointerPosition());
  if (Input::PointerDown()) {
    // The right part of the screen holds the action buttons: presses there don't steer.
    const Vector2 screen = Input::ScreenSize();
    pressed = Input::PointerPosition().x <= screen.x * pressAreaWidth;
    if (pressed) {
      ShowHide(true);
      SetCanvasPosition(*base, pointer);
      SetCanvasPosition(*top, pointer);
    }
  } else if (pressed && Input::PointerHeld()) {
    const Vector2 basePosition = CanvasPosition(*base);
    Vector2 knobPosition = pointer;
    Vector2 offset = knobPosition - basePosition;
    const float limit = base->sizeDelta.x * range;
    const float length = glm::length(offset);
    if (length > limit) offset *= limit / length;
    knobPosition = basePosition + offset;
    Vector2 newBase = basePosition;
    const Vector2 behind = pointer - knobPosition;
    if (glm::dot(behind, behind) >= 1e-10f && !fixedJoystick) {
      // The base follows the finger; the knob rides along with it, so it stays under the finger.
      newBase += behind;
      knobPosition += behind;
    }
    SetCanvasPosition(*base, newBase);
    SetCanvasPosition(*top, knobPosition);
    const Vector2 v = knobPosition - newBase;
    const float size = glm::length(v);
    direction = size > 1e-5f ? v / size : Vector2(0, 0);
  } else if (pressed && Input::PointerUp()) {
    pressed = false;
    ShowHide(false);
    direction = Vector2(0, 0);
  }
  if (!pressed) direction = KeyboardDirection();
}

Vector2 Joystick::KeyboardDirection() const {
  Vector2 keys(0, 0);
  if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) keys.x -= 1;
  if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) keys.x += 1;
  if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) keys.y -= 1;
  if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) keys.y += 1;
  const float length = glm::length(keys);
  return length > 1e-5f ? keys / length : Vector2(0, 0);
}

Vector2 Joystick::ScreenToCanvas(const Vector2& screen) const {
  const auto* canvas = gameObject()->GetComponentInParent<platform::Canvas>();
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

// The images are anchored at their parent's bottom-left corner, so their anchored position is
// the canvas point less that corner.
Vector2 Joystick::ParentOrigin(const RectTransform& target) {
  if (auto* parent = dynamic_cast<RectTransform*>(target.parent())) {
    const platform::Rect rect = parent->CanvasRect();
    return Vector2(rect.x, rect.y);
  }
  return Vector2(0, 0);
}

void Joystick::SetCanvasPosition(RectTransform& target, const Vector2& canvas) {
  target.SetAnchors(Vector2(0, 0));
  target.SetAnchoredPosition(canvas - ParentOrigin(target));
}

Vector2 Joystick::CanvasPosition(const RectTransform& target) { return target.anchoredPosition + ParentOrigin(target); }
