// Placement of UI rectangles on the canvas with scale and rotation about Z.
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {
namespace {

// Turns RectTransforms into placements, each a local rect plus a 3x3 matrix from local to canvas
// units. PlacementOf climbs the parents up to a root, and ChildPlacement multiplies each level's
// LocalMatrix onto its parent's matrix on the way back down. The UiPlacement methods then read
// scale, angle, bounds and hits out of that matrix. glm takes columns, so toCanvas[0] and
// toCanvas[1] are the images of the local X and Y axes and toCanvas[2] is the translation.
glm::mat3 LocalMatrix(const Vector2& pivotInParent, const RectTransform& self) {
  // Only the rotation about Z matters on a flat canvas; read it from where X ends up.
  const Vector3 xAxis = self.localRotation * Vector3(1, 0, 0);
  const float angle = std::atan2(xAxis.y, xAxis.x);
  const float c = std::cos(angle), s = std::sin(angle);
  const float sx = self.localScale.x, sy = self.localScale.y;
  // Columns: translate(pivot) * rotate * scale.
  return glm::mat3(glm::vec3(c * sx, s * sx, 0), glm::vec3(-s * sy, c * sy, 0),
                   glm::vec3(pivotInParent.x, pivotInParent.y, 1));
}

}  // namespace

Vector2 UiPlacement::ToCanvas(const Vector2& localPoint) const {
  const glm::vec3 p = toCanvas * glm::vec3(localPoint, 1);
  return {p.x, p.y};
}

bool UiPlacement::ToLocal(const Vector2& canvasPoint, Vector2& localPoint) const {
  const float det = toCanvas[0][0] * toCanvas[1][1] - toCanvas[1][0] * toCanvas[0][1];
  // A zero scale flattens the rect to a line or point, which cannot be inverted; localPoint is
  // then left unwritten.
  if (std::fabs(det) < 1e-12f) return false;
  const Vector2 d(canvasPoint.x - toCanvas[2][0], canvasPoint.y - toCanvas[2][1]);
  // Cramer's rule on the 2x2 part: with scale 2 and translation (100, 50), canvas point (140, 90)
  // gives d = (40, 40), det = 4 and local (20, 20).
  localPoint.x = (d.x * toCanvas[1][1] - toCanvas[1][0] * d.y) / det;
  localPoint.y = (toCanvas[0][0] * d.y - d.x * toCanvas[0][1]) / det;
  return true;
}

bool UiPlacement::Contains(const Vector2& canvasPoint) const {
  if (IsEmpty()) return false;
  Vector2 localPoint;
  return ToLocal(canvasPoint, localPoint) && local.Contains(localPoint);
}

Vector2 UiPlacement::UnitScale() const {
  // Column lengths are never negative, so a flip does not show here; Mirrored() reports it from
  // the determinant's sign.
  return {glm::length(Vector2(toCanvas[0][0], toCanvas[0][1])), glm::length(Vector2(toCanvas[1][0], toCanvas[1][1]))};
}

Vector2 UiPlacement::CanvasSize() const {
  const Vector2 scale = UnitScale();
  return {std::fabs(local.width) * scale.x, std::fabs(local.height) * scale.y};
}

bool UiPlacement::Mirrored() const { return toCanvas[0][0] * toCanvas[1][1] - toCanvas[1][0] * toCanvas[0][1] < 0; }

float UiPlacement::RotationDegrees() const {
  // A mirror is reported separately, so measure the angle of the Y axis, which a mirror in X
  // leaves alone, and turn it back by 90 degrees.
  const float angle = glm::degrees(std::atan2(toCanvas[1][1], toCanvas[1][0])) - 90.0f;
  // atan2 minus 90 lies between -270 and 90. A turn of 135 degrees puts the Y axis at -135, giving
  // -225, which wraps back to 135. The last line turns rounding noise into an exact 0.
  float wrapped = std::fmod(angle, 360.0f);
  if (wrapped <= -180.0f) wrapped += 360.0f;
  if (wrapped > 180.0f) wrapped -= 360.0f;
  return std::fabs(wrapped) < 1e-4f ? 0.0f : wrapped;
}

Rect UiPlacement::UnrotatedRect() const {
  const Vector2 center = Center();
  const Vector2 size = CanvasSize();
  return Rect{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

Rect UiPlacement::Bounds() const {
  // All four corners are needed, since rotation or a negative scale can make any of them the
  // lowest or highest. A 100 x 100 rect turned by 45 degrees has bounds about 141 wide.
  const Vector2 corners[4] = {ToCanvas({local.x, local.y}), ToCanvas({local.xMax(), local.y}),
                              ToCanvas({local.xMax(), local.yMax()}), ToCanvas({local.x, local.yMax()})};
  Vector2 low = corners[0], high = corners[0];
  for (const Vector2& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool UiPlacement::IsEmpty() const {
  const Vector2 size = CanvasSize();
  return size.x <= 0 || size.y <= 0;
}

UiPlacement RootPlacement(const RectTransform& root) {
  const Rect own = root.rect();
  UiPlacement placement;
  placement.local = own;
  // The root's rectangle starts at the origin whatever its pivot, so the canvas covers the screen.
  const Vector2 scale(root.localScale.x, root.localScale.y);
  // The translation cancels the rect's own offset: with own.x -540 and scale 0.5 it is 270, so the
  // left edge lands on -270 + 270 = 0. The root's rotation and anchoredPosition play no part.
  placement.toCanvas =
      glm::mat3(glm::vec3(scale.x, 0, 0), glm::vec3(0, scale.y, 0), glm::vec3(-own.x * scale.x, -own.y * scale.y, 1));
  return placement;
}

UiPlacement ChildPlacement(const UiPlacement& parent, const RectTransform& child) {
  const Rect& p = parent.local;
  const Vector2 parentSize(p.width, p.height);
  // sizeDelta is added to the span between the anchors: in a parent 400 wide, anchors 0.25 to 0.75
  // and sizeDelta -20 give 200 - 20 = 180. With pivot 0.5 the pivot then lies 200 from the
  // parent's left edge, plus anchoredPosition.
  const Vector2 size = child.sizeDelta + (child.anchorMax - child.anchorMin) * parentSize;
  const Vector2 anchorAtPivot = child.anchorMin + (child.anchorMax - child.anchorMin) * child.pivot;
  const Vector2 pivotInParent = Vector2(p.x, p.y) + anchorAtPivot * parentSize + child.anchoredPosition;
  UiPlacement placement;
  placement.local = Rect{-child.pivot.x * size.x, -child.pivot.y * size.y, size.x, size.y};
  // The order matters: a point passes through the child's own matrix first, then the parent's, so
  // parent scale and rotation also act on the child's offset.
  placement.toCanvas = parent.toCanvas * LocalMatrix(pivotInParent, child);
  return placement;
}

UiPlacement PlacementOf(const RectTransform& target) {
  GameObject* up = target.gameObject()->parent();
  const RectTransform* parentRect = up ? up->rectTransform() : nullptr;
  // The climb stops at the first parent without a RectTransform, even if there are rects further
  // up. Nothing is cached, so each call costs one step per level.
  if (!parentRect) return RootPlacement(target);
  return ChildPlacement(PlacementOf(*parentRect), target);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that are apart or only touch give zero size; spans 0..10 and 20..30 would otherwise
  // yield a width of -10.
  if (x1 <= x0 || y1 <= y0) return Rect{x0, y0, 0, 0};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
