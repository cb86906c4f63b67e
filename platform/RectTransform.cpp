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
  Vector2 size = sizeDeltaValue;
  // Only anchors spread apart take a share of the parent's size; with joined anchors (most
  // widgets) the climb up the parent chain is skipped.
  const Vector2 spread = anchorMaxValue - anchorMinValue;
  if (spread.x != 0 || spread.y != 0) {
    const Rect parent = ParentRect(*this);
    size += spread * Vector2(parent.width, parent.height);
  }
  return Rect{-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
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
  Vector2 value = sizeDeltaValue;
  if (horizontal) {
    value.x = size - (anchorMaxValue.x - anchorMinValue.x) * parent.width;
  } else {
    value.y = size - (anchorMaxValue.y - anchorMinValue.y) * parent.height;
  }
  SetSizeDelta(value);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
  if (value == anchorMinValue) return;
  anchorMinValue = value;
  MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
  if (value == anchorMaxValue) return;
  anchorMaxValue = value;
  MarkLayoutDirty();
}

void RectTransform::SetAnchors(const Vector2& anchor) { SetAnchors(anchor, anchor); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  if (min == anchorMinValue && max == anchorMaxValue) return;
  anchorMinValue = min;
  anchorMaxValue = max;
  MarkLayoutDirty();
}

void RectTransform::SetPivot(const Vector2& value) {
  if (value == pivotValue) return;
  pivotValue = value;
  MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
  if (value == anchoredPositionValue) return;
  anchoredPositionValue = value;
  if (placedByLayout) MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
  if (value == sizeDeltaValue) return;
  sizeDeltaValue = value;
  MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() {
  const GameObject* root = gameObject();
  if (!root) {
    layoutDirty = true;
    return;
  }
  while (root->parent()) root = root->parent();
  // A root that is no UI object holds no canvas: nothing under it is laid out.
  if (RectTransform* top = root->rectTransform()) top->layoutDirty = true;
}

}  // namespace platform
