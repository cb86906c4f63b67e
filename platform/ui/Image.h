// Sprite image widget: plain, sliced or filled (progress bars, radial timers).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

// Draws a sprite tinted by color. Sprites are named by id and drawn by the window backend
// (most are procedural); an empty id draws a plain rectangle of the colour, rounded by
// cornerRadius.
class Image : public Graphic {
 public:
  static constexpr uint32_t kComponentKind = kKindImage;
  Image() { AddKind(kKindImage); }
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::string sprite;
  Type type = Type::Simple;
  // Fraction 0..1 of the image drawn when type is Filled.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts, per method:
  //   Horizontal: 0 left, 1 right.             Vertical: 0 bottom, 1 top.
  //   Radial90: the corner the sweep turns about: 0 bottom-left, 1 top-left, 2 top-right,
  //             3 bottom-right.
  //   Radial180: the edge whose midpoint it turns about: 0 bottom, 1 left, 2 top, 3 right.
  //   Radial360: the direction the sweep starts at, about the centre: 0 bottom, 1 right,
  //              2 top, 3 left.
  int fillOrigin = 0;
  // Radial fills sweep clockwise from the origin (counter-clockwise when false).
  bool fillClockwise = true;
  // Keeps the sprite's native aspect ratio (from SpriteSizes) inside the rect, centred.
  bool preserveAspect = false;
  // Corner radius for rounded rectangles, in the object's local units; 0 is square.
  float cornerRadius = 0;

  // Collapses the anchors and sets the size to the sprite's native size from SpriteSizes.
  void SetNativeSize();
  // Filled fraction clamped to 0..1, or 1 when the type is not Filled.
  float VisibleFraction() const;
  // The drawn part of a Filled image as a triangle fan in rect fractions (0,0 bottom-left to
  // 1,1 top-right): draw triangles (p[0], p[i], p[i+1]). Empty when nothing is drawn; the whole
  // rect (four corners) for the other types.
  std::vector<Vector2> FillShape() const;
};

}  // namespace platform
