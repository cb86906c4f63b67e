// Children in one row or one column.
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/RectTransform.h"

namespace platform {

// Measures and places an object's active children in a single row or column, as `vertical`
// decides. Both public methods fetch the list with LayoutChildren() and measure it with
// PreferredSizeOf. ApplyLayout then walks a cursor along the axis and hands each child's position
// and size to PlaceChild. Sizes are read from the children's current rects, so whatever resizes a
// child has to run before this.
Vector2 LinearLayoutGroup::PreferredSize() const { return PreferredSizeOf(LayoutChildren()); }

Vector2 LinearLayoutGroup::PreferredSizeOf(const std::vector<RectTransform*>& children) const {
  float along = 0, across = 0;
  for (const RectTransform* child : children) {
    const Rect r = child->rect();
    along += vertical ? r.height : r.width;
    across = std::max(across, vertical ? r.width : r.height);
  }
  // n children have n - 1 gaps. Without the check an empty list would wrap the unsigned size() - 1
  // to a huge number.
  if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
  const Vector2 size = vertical ? Vector2(across, along) : Vector2(along, across);
  return size + Vector2(padding->left + padding->right, padding->top + padding->bottom);
}

void LinearLayoutGroup::ApplyLayout() {
  const std::vector<RectTransform*>& children = LayoutChildren();
  if (children.empty()) return;
  const Vector2 own = OwnSize();
  const Vector2 inner(own.x - padding->left - padding->right, own.y - padding->top - padding->bottom);
  const Vector2 needed =
      PreferredSizeOf(children) - Vector2(padding->left + padding->right, padding->top + padding->bottom);
  // align.y counts up from the bottom but offsets count down from the top, hence the 1 - align.y
  // below: with 300 inner, 200 needed and align.y 0.5, a column starts 50 below the top padding.
  const Vector2 align = AlignmentFraction(childAlignment);
  // Offset of the block along the axis (from the top or the left).
  float cursor =
      vertical ? padding->top + (inner.y - needed.y) * (1 - align.y) : padding->left + (inner.x - needed.x) * align.x;
  for (RectTransform* child : children) {
    const Rect r = child->rect();
    float width = r.width, height = r.height;
    if (vertical) {
      if (stretchChildren) width = inner.x;
      const float left = padding->left + (inner.x - width) * align.x;
      PlaceChild(*child, left, cursor, width, height);
      cursor += height + spacing;
    } else {
      if (stretchChildren) height = inner.y;
      const float top = padding->top + (inner.y - height) * (1 - align.y);
      PlaceChild(*child, cursor, top, width, height);
      cursor += width + spacing;
    }
  }
}

}  // namespace platform
