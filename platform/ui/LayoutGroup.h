// Base of the layout groups that place an object's active children.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LayoutSetting.h"

namespace platform {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Padding&) const = default;
};

// Places the active children of its object (in hierarchy order) inside its rect minus the
// padding. Placed children get their anchors and pivot-independent position set from the
// parent's top-left corner, so they follow when the parent is resized. The UI system applies
// the layout groups of a canvas when something under it changed (see RectTransform), before hit
// testing and again before drawing.
class LayoutGroup : public Behaviour {
 public:
  static constexpr uint32_t kComponentKind = kKindLayoutGroup;
  LayoutGroup() { AddKind(kKindLayoutGroup); }
  LayoutSetting<Padding> padding{this, {}};
  // Where the block of children sits when it is smaller than the inner rect.
  LayoutSetting<Alignment> childAlignment{this, Alignment::UpperLeft};

  // Positions (and, where asked, sizes) the children now.
  virtual void ApplyLayout() = 0;
  // Width and height the children need, padding and spacing included (for ContentSizeFitter).
  virtual Vector2 PreferredSize() const = 0;

  // Joins and leaves the UI system's layout pass; either marks the layout as changed.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Active children with a RectTransform that are not being destroyed, in hierarchy order. The
  // list is the group's own and is refilled by the next call (no allocation once it has grown).
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Puts a child's rect at `left`, `top` from the parent rect's top-left corner (y down) with
  // the given size, keeping the child's pivot.
  static void PlaceChild(RectTransform& child, float left, float top, float width, float height);
  // The own rect in local units.
  Vector2 OwnSize() const;
  void MarkLayoutDirty();

 private:
  mutable std::vector<RectTransform*> children;
};

}  // namespace platform
