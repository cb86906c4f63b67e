// Layout of UI rectangles from anchors, pivot and size.
#include "platform/RectTransform.h"

#include <cmath>

#include "platform/GameObject.h"

namespace platform {
namespace {

// The parent's rectangle in its own local units, or an empty one for a root.
Rect ParentRect(const RectTransform& self) {
  GameObject* up = self.gameObject()->parent();
  if (!up) return {};
  const RectTransform* parentRect = up->rectTransform();
  return parentRect ? parentRect->rect() : Rect{};
}

// Where an object's local origin (its pivot) lies on the canvas and how many canvas units one
// local unit spans. The scale is carried down the chain instead of being derived from the
// parent's rectangle, so children of an empty (zero-size) holder still follow its scale.
struct CanvasFrame {
  Vector2 origin{0, 0};
  Vector2 scale{1, 1};
  Rect local;
};

CanvasFrame FrameOf(const RectTransform& self) {
  GameObject* up = self.gameObject()->parent();
  const RectTransform* parentRect = up ? up->rectTransform() : nullptr;
  const Vector2 ownScale(self.localScale.x, self.localScale.y);
  if (!parentRect) {
    // A root UI object (the canvas) spans its size from the origin.
    const Rect own = self.rect();
    return {Vector2(-own.x, -own.y) * ownScale, ownScale, own};
  }
  const CanvasFrame parent = FrameOf(*parentRect);
  const Rect& p = parent.local;
  const Vector2 size = self.sizeDelta + (self.anchorMax - self.anchorMin) * Vector2(p.width, p.height);
  // The pivot sits at the anchors' point interpolated by the pivot, offset by anchoredPosition.
  const Vector2 anchorAtPivot = self.anchorMin + (self.anchorMax - self.anchorMin) * self.pivot;
  const Vector2 pivotLocal = Vector2(p.x, p.y) + anchorAtPivot * Vector2(p.width, p.height) + self.anchoredPosition;
  return {parent.origin + pivotLocal * parent.scale, parent.scale * ownScale,
          Rect{-self.pivot.x * size.x, -self.pivot.y * size.y, size.x, size.y}};
}

}  // namespace

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta;
  // Only anchors spread apart take a share of the parent's size; with joined anchors (most
  // widgets) the climb up the parent chain is skipped.
  const Vector2 spread = anchorMax - anchorMin;
  if (spread.x != 0 || spread.y != 0) {
    const Rect parent = ParentRect(*this);
    size += spread * Vector2(parent.width, parent.height);
  }
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
  const CanvasFrame frame = FrameOf(*this);
  const float x0 = frame.origin.x + frame.local.x * frame.scale.x;
  const float y0 = frame.origin.y + frame.local.y * frame.scale.y;
  const float width = frame.local.width * frame.scale.x;
  const float height = frame.local.height * frame.scale.y;
  // A mirrored (negative) scale still covers a rectangle of positive size.
  return Rect{width < 0 ? x0 + width : x0, height < 0 ? y0 + height : y0, std::fabs(width), std::fabs(height)};
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  const Rect parent = ParentRect(*this);
  if (horizontal) {
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
  }
}

}  // namespace platform
