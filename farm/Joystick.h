// The on-screen joystick that appears under the finger and turns the drag into a direction.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

// Shows its base and knob where the primary pointer goes down and reports the drag as a unit
// direction (or zero). Hidden and silent while GameManager::pauseControl is set, and while no
// farm is loaded. On the desktop
// the WASD / arrow keys give a direction too, as long as no finger is down.
class Joystick : public platform::Behaviour {
 public:
  // The base image and the knob image (screen rectangles on the HUD canvas).
  platform::Handle<platform::RectTransform> center;
  platform::Handle<platform::RectTransform> knob;
  // How far the knob may leave the base centre, as a multiple of the base's width.
  float range = 0.5f;
  // true: the base stays where the press began; false: it is dragged along behind the finger.
  bool fixedJoystick = false;
  // Output: unit length while the knob is off centre, otherwise (0, 0).
  platform::Vector2 direction{0, 0};
  // Presses are taken only left of this fraction of the screen width (1: anywhere). The farm's
  // HUD keeps the right third for the action buttons.
  float pressAreaWidth = 1;

  // Runs once when the joystick first becomes active: it starts hidden.
  void Awake() override;
  // Runs late every frame, after every per-frame update, so the motor reads last frame's drag.
  void LateUpdate() override;

  // Shows or hides the base and the knob together.
  void ShowHide(bool state);
  bool isShown() const { return shown; }

 private:
  // Pointer positions arrive in screen pixels; the images live in canvas units.
  platform::Vector2 ScreenToCanvas(const platform::Vector2& screen) const;
  static platform::Vector2 ParentOrigin(const platform::RectTransform& target);
  static void SetCanvasPosition(platform::RectTransform& target, const platform::Vector2& canvas);
  static platform::Vector2 CanvasPosition(const platform::RectTransform& target);
  platform::Vector2 KeyboardDirection() const;

  bool shown = false;
  bool pressed = false;  // a press began inside the press area and has not ended
};
