// A text and an optional progress ring that float over a world object and face the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Timers, price signs and bubbles over facilities. The window draws each active label at the
// screen point where the main camera sees WorldPoint(), under the screen interface and over
// the world; sizes are in canvas units (1080 x 1920 reference), so they scale with the window.
// Labels behind the camera are not drawn. Headless runs ignore them.
class WorldLabel : public Component {
 public:
  WorldLabel();
  ~WorldLabel() override;

  Vector3 offset{0, 2, 0};  // from the object's world position, in world units
  std::string text;
  Color color = Color(1, 1, 1, 1);
  float fontSize = 40;
  bool bold = true;
  bool outline = true;  // dark outline, so the text reads over grass and sky alike
  Color outlineColor = Color::FromHex(0x3B2A1A);
  // A bubble behind the text: a rounded card of this colour (alpha 0: no bubble).
  Color bubbleColor = Color(1, 1, 1, 0);
  // A progress ring around the text: fill 0..1 clockwise from the top; below 0: no ring.
  float ringFill = -1;
  float ringDiameter = 110;
  Color ringColor = Color::FromHex(0x5CB85C);
  Color ringTrackColor = Color(0, 0, 0, 0.35f);
  float opacity = 1;
  // A picture (sprite id) drawn left of the text inside the bubble; empty: none. Its side in
  // canvas units; 0 takes 1.4 times the text's height.
  std::string icon;
  float iconSize = 0;

  // The world point the label stands at.
  Vector3 WorldPoint() const;

  static const std::vector<WorldLabel*>& All();

 private:
  size_t registryIndex = 0;
};

}  // namespace platform
