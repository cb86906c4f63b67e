// Layout box of a UI object inside its parent's rectangle.
#pragma once

#include "platform/Transform.h"

namespace platform {

// Axis-aligned rectangle; y grows upwards like the canvas.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

// The transform of UI objects. Anchors are fractions of the parent's rectangle; the pivot is a
// fraction of the own rectangle; anchoredPosition is the pivot's offset from the anchor point.
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Own rectangle relative to the pivot, in the parent's units.
  Rect rect() const;
  // Rectangle in canvas units (reference resolution, origin at the bottom left).
  Rect CanvasRect() const;
  void SetSizeWithCurrentAnchors(bool horizontal, float size);
  // Anchors both corners at the same point.
  void SetAnchors(const Vector2& anchor) { anchorMin = anchorMax = anchor; }
};

}  // namespace platform
