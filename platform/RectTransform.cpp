// Layout of UI rectangles from anchors, pivot and size.
#include "platform/RectTransform.h"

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

}  // namespace

Rect RectTransform::rect() const {
  const Rect parent = ParentRect(*this);
  const Vector2 size = sizeDelta + (anchorMax - anchorMin) * Vector2(parent.width, parent.height);
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
  GameObject* up = gameObject()->parent();
  const RectTransform* parentRect = up ? up->rectTransform() : nullptr;
  const Rect own = rect();
  if (!parentRect) {
    // A root UI object (the canvas) spans its size from the origin.
    return Rect{0, 0, own.width * localScale.x, own.height * localScale.y};
  }
  const Rect parentCanvas = parentRect->CanvasRect();
  const Rect parentLocal = parentRect->rect();
  // Anchor point inside the parent's rectangle, in the parent's local units.
  const Vector2 anchorMid = (anchorMin + anchorMax) * 0.5f;
  const Vector2 anchorPoint(parentLocal.x + anchorMid.x * parentLocal.width,
                            parentLocal.y + anchorMid.y * parentLocal.height);
  // The pivot in the parent's local units; the parent's local origin is its pivot.
  const Vector2 pivotLocal = anchorPoint + anchoredPosition +
                             Vector2((anchorMax.x - anchorMin.x) * parentLocal.width * (pivot.x - 0.5f),
                                     (anchorMax.y - anchorMin.y) * parentLocal.height * (pivot.y - 0.5f));
  // Parent local -> canvas: the parent's canvas rect maps its local rect linearly.
  const float scaleX = parentLocal.width != 0 ? parentCanvas.width / parentLocal.width : 1.0f;
  const float scaleY = parentLocal.height != 0 ? parentCanvas.height / parentLocal.height : 1.0f;
  const Vector2 pivotCanvas(parentCanvas.x + (pivotLocal.x - parentLocal.x) * scaleX,
                            parentCanvas.y + (pivotLocal.y - parentLocal.y) * scaleY);
  const float width = own.width * localScale.x * scaleX;
  const float height = own.height * localScale.y * scaleY;
  return Rect{pivotCanvas.x - pivot.x * width, pivotCanvas.y - pivot.y * height, width, height};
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
