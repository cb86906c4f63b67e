// Scrolling list: drag, clamping and normalized positions.
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

// Moves a content rect relative to a viewport by changing its anchoredPosition. A drag goes
// through ScrollBy, which converts canvas units to viewport units, shifts the content and then
// calls Clamp. Clamp and the normalized accessors rely on Measure, which gives both rects in the
// viewport's local units, so edges can be subtracted directly and the difference added to
// anchoredPosition.
void ScrollRect::OnEnable() {
  LayoutRegistry::Scrolls().push_back(this);
  MarkLayoutDirty();
}

void ScrollRect::OnDisable() { LayoutRegistry::Remove(LayoutRegistry::Scrolls(), this); }

void ScrollRect::MarkLayoutDirty() {
  if (RectTransform* rect = gameObject()->rectTransform()) rect->MarkLayoutDirty();
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* chosen = viewport->Get()) return chosen;
  return gameObject()->rectTransform();
}

bool ScrollRect::Measure(Rect& contentRect, Rect& viewRect) const {
  RectTransform* view = Viewport();
  RectTransform* moved = content->Get();
  if (!view || !moved) return false;
  UiPlacement viewLocal;
  viewLocal.local = view->rect();
  // The content is placed against the viewport's rect alone, as its direct child; with any object
  // in between, the anchors would be resolved against the wrong rect. Bounds() takes in the
  // content's own scale and rotation.
  contentRect = ChildPlacement(viewLocal, *moved).Bounds();
  viewRect = viewLocal.local;
  return true;
}

void ScrollRect::Clamp() {
  Rect c, v;
  if (!Measure(c, v)) return;
  Vector2 shift(0, 0);
  if (vertical) {
    // The content's top may rise above the viewport's top by at most the overflow.
    const float overflow = std::max(0.0f, c.height - v.height);
    // With the viewport's top at 0 and height 400, content 1000 high may have its top from 0 to
    // 600; a top at 700 gives a shift of -100. Content that fits has overflow 0, so both limits
    // coincide and it is pinned to the top.
    const float top = std::clamp(c.yMax(), v.yMax(), v.yMax() + overflow);
    shift.y = top - c.yMax();
  }
  if (horizontal) {
    const float overflow = std::max(0.0f, c.width - v.width);
    // Horizontally the content runs off to the left instead, so its left edge ranges from overflow
    // left of the viewport's edge up to that edge.
    const float left = std::clamp(c.x, v.x - overflow, v.x);
    shift.x = left - c.x;
  }
  RectTransform* moved = content->Get();
  moved->SetPlacedByLayout();
  moved->SetAnchoredPosition(moved->anchoredPosition + shift);
}

void ScrollRect::ScrollBy(const Vector2& canvasDelta) {
  RectTransform* view = Viewport();
  RectTransform* moved = content->Get();
  if (!view || !moved) return;
  // Canvas units to the viewport's local units (popups may be scaled).
  const Vector2 unitsPerLocal = PlacementOf(*view).UnitScale();
  Vector2 local(0, 0);
  // At a scale of 2, a drag of 30 canvas units moves the content 15 local units. An axis scaled to
  // zero is skipped, as it would divide by zero.
  if (horizontal && unitsPerLocal.x > 0) local.x = canvasDelta.x / unitsPerLocal.x;
  if (vertical && unitsPerLocal.y > 0) local.y = canvasDelta.y / unitsPerLocal.y;
  moved->SetAnchoredPosition(moved->anchoredPosition + local);
  Clamp();
}

void ScrollRect::OnDrag(const PointerEventData& event) { ScrollBy(event.canvasDelta); }

float ScrollRect::verticalNormalizedPosition() const {
  Rect c, v;
  if (!Measure(c, v)) return 1;
  const float overflow = c.height - v.height;
  if (overflow <= 0) return 1;
  // With an overflow of 600 and the content's top 150 above the viewport's, this gives 1 - 150 /
  // 600 = 0.75.
  return std::clamp(1 - (c.yMax() - v.yMax()) / overflow, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Rect c, v;
  if (!Measure(c, v)) return;
  const float overflow = std::max(0.0f, c.height - v.height);
  // Inverse of the getter: 0.75 with an overflow of 600 puts the top 150 above the viewport's.
  // Limiting value to 0..1 keeps the result within Clamp's range, so no Clamp call follows.
  const float top = v.yMax() + (1 - std::clamp(value, 0.0f, 1.0f)) * overflow;
  RectTransform* moved = content->Get();
  moved->SetAnchoredPosition(moved->anchoredPosition + Vector2(0, top - c.yMax()));
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect c, v;
  if (!Measure(c, v)) return 0;
  const float overflow = c.width - v.width;
  if (overflow <= 0) return 0;
  return std::clamp((v.x - c.x) / overflow, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Rect c, v;
  if (!Measure(c, v)) return;
  const float overflow = std::max(0.0f, c.width - v.width);
  // At 0 the left edges meet; at 1 the content sits a full overflow further left, so the right
  // edges meet.
  const float left = v.x - std::clamp(value, 0.0f, 1.0f) * overflow;
  RectTransform* moved = content->Get();
  moved->SetAnchoredPosition(moved->anchoredPosition + Vector2(left - c.x, 0));
}

}  // namespace platform
