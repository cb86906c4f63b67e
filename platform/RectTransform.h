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
//
// The layout fields read like plain fields and are written through their setters, which tell
// the UI system that the layout under this object's root has to be worked out again. A change
// of size, anchors or pivot always counts; a move only for a rect that a layout group or a
// scroll list places (anywhere else nothing is laid out from its position). Setting a value it
// already has changes nothing.
class RectTransform : public Transform {
 public:
  const Vector2& anchorMin{anchorMinValue};
  const Vector2& anchorMax{anchorMaxValue};
  const Vector2& pivot{pivotValue};
  const Vector2& anchoredPosition{anchoredPositionValue};
  const Vector2& sizeDelta{sizeDeltaValue};

  void SetAnchorMin(const Vector2& value);
  void SetAnchorMax(const Vector2& value);
  // Anchors both corners at the same point.
  void SetAnchors(const Vector2& anchor);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& value);
  void SetAnchoredPosition(const Vector2& value);
  void SetSizeDelta(const Vector2& value);

  // Own rectangle relative to the pivot, in the parent's units.
  Rect rect() const;
  // Rectangle in canvas units (reference resolution, origin at the bottom left).
  Rect CanvasRect() const;
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  // Marks the layout under this object's root as changed. The setters, the hierarchy and the
  // layout components' settings call it.
  void MarkLayoutDirty();
  // On a root: something under it changed since the UI system last laid it out.
  bool IsLayoutDirty() const { return layoutDirty; }
  void ClearLayoutDirty() { layoutDirty = false; }
  // Layout groups and scroll lists call this on the rects they place: from then on moving the
  // rect is a change of layout, so the group or list gets to put it back.
  void SetPlacedByLayout() { placedByLayout = true; }

 private:
  Vector2 anchorMinValue{0.5f, 0.5f};
  Vector2 anchorMaxValue{0.5f, 0.5f};
  Vector2 pivotValue{0.5f, 0.5f};
  Vector2 anchoredPositionValue{0, 0};
  Vector2 sizeDeltaValue{100, 100};
  bool layoutDirty = true;
  bool placedByLayout = false;
};

}  // namespace platform
