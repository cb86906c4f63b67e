// Scrolling list: drag moves a content rect inside a viewport, clamped to its edges.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/ui/LayoutSetting.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

// Put on the list's object (usually with an Image as the drag target and a RectMask2D); the
// content must be a child of the viewport. Dragging moves the content with the pointer; the
// offset is clamped so the content never leaves a gap at either end (content shorter than the
// viewport stays aligned to its top or left). Buttons in the content keep working: a press
// that turns into a drag goes to the list instead of the button.
class ScrollRect : public Behaviour, public IDragHandler {
 public:
  static constexpr uint32_t kComponentKind = kKindScrollRect;
  ScrollRect() { AddKind(kKindScrollRect); }
  LayoutSetting<Handle<RectTransform>> content{this, {}};
  // Empty: this object is the viewport.
  LayoutSetting<Handle<RectTransform>> viewport{this, {}};
  LayoutSetting<bool> vertical{this, true};
  LayoutSetting<bool> horizontal{this, false};

  // 1 shows the top of the content, 0 the bottom (1 also when the content fits).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  // 0 shows the left end, 1 the right end.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  // Moves the content by a canvas-unit offset along the enabled axes, then clamps.
  void ScrollBy(const Vector2& canvasDelta);
  // Pulls the content back inside its limits; the UI system calls it after each layout pass.
  void Clamp();

  void OnDrag(const PointerEventData& event) override;
  // Joins and leaves the UI system's layout pass (joining marks the layout as changed).
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MarkLayoutDirty();
  RectTransform* Viewport() const;
  // Content and viewport rects in the viewport's local units; false when either is missing.
  bool Measure(Rect& contentRect, Rect& viewRect) const;
};

}  // namespace platform
