// What a player's hands can do on the screen: drag the joystick toward a place and tap widgets.
// Bots and end-to-end tests drive the game only through this, so what they do a player can do.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class PlayerHands {
 public:
  explicit PlayerHands(platform::Engine& engine) : engine(engine) {}

  // Sets this frame's pointer so that the joystick steers the farmer toward the target (screen
  // direction from the farmer's projected position to the target's). Returns true, with the
  // finger lifted, once the farmer stands within radius of the target.
  bool SteerTo(const platform::Vector3& target, float radius);
  // Presses the pointer on the widget's centre; Release() on a later frame completes the tap.
  // False when the widget is not on screen.
  bool Press(platform::GameObject* widget);
  void Release();
  bool Pressing() const { return pressing; }
  // A drag of a list: the finger goes down at a screen point, then moves on later frames.
  void PressAt(const platform::Vector2& screenPoint);
  void MoveTo(const platform::Vector2& screenPoint);

  // The farmer's world position (what a player sees on the screen).
  platform::Vector3 FarmerPosition() const;
  static float FlatDistance(const platform::Vector3& a, const platform::Vector3& b);

 private:
  platform::Engine& engine;
  bool pressing = false;
  bool steering = false;
  platform::Vector2 lastPoint{0, 0};
};
