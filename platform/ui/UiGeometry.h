// Placement of UI rectangles on the canvas with scale and rotation about Z.
#pragma once

#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace platform {

// Affine map from an object's local units (origin at its pivot) to canvas units, with the
// object's own rectangle in those local units. Rotation about Z and scale of every
// RectTransform in the chain are included, so a popup's scale tween or a spinning wheel moves
// its children with it.
struct UiPlacement {
  glm::mat3 toCanvas{1.0f};
  Rect local;

  Vector2 ToCanvas(const Vector2& localPoint) const;
  // The local point under a canvas point; false when the map is degenerate (scale 0).
  bool ToLocal(const Vector2& canvasPoint, Vector2& localPoint) const;
  bool Contains(const Vector2& canvasPoint) const;
  // Canvas position of the rectangle's centre.
  Vector2 Center() const { return ToCanvas(local.center()); }
  // Canvas units per local unit along the object's own X and Y (the chain's scale).
  Vector2 UnitScale() const;
  // Size on the canvas, before rotation (absolute values).
  Vector2 CanvasSize() const;
  // Counter-clockwise rotation in degrees of the rectangle on the canvas.
  float RotationDegrees() const;
  // True when the chain mirrors the rectangle (an odd number of negative scales).
  bool Mirrored() const;
  // The rectangle placed on the canvas with its rotation ignored: centre and size are exact.
  Rect UnrotatedRect() const;
  // Smallest axis-aligned canvas rectangle around the rotated one.
  Rect Bounds() const;
  // Zero width or height on the canvas (scale 0 or an empty rect).
  bool IsEmpty() const;
};

// Placement of a root UI object: its rectangle starts at the canvas origin.
UiPlacement RootPlacement(const RectTransform& root);
// Placement of a child from its parent's placement, without walking the chain again.
UiPlacement ChildPlacement(const UiPlacement& parent, const RectTransform& child);
// Placement of any UI object (walks up to the root).
UiPlacement PlacementOf(const RectTransform& target);

// Overlap of two rectangles (empty, with zero size, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace platform
