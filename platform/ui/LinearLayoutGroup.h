// Children in one row or one column: the shared part of the horizontal and vertical groups.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Lays the children out one after another along its axis with `spacing` between them. Sizes
// along the axis are the children's own; across it they are kept, or stretched to the inner
// rect when stretchChildren is set.
class LinearLayoutGroup : public LayoutGroup {
 public:
  LayoutSetting<float> spacing{this, 0};
  LayoutSetting<bool> stretchChildren{this, false};

  void ApplyLayout() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit LinearLayoutGroup(bool isVertical) : vertical(isVertical) {}

 private:
  Vector2 PreferredSizeOf(const std::vector<RectTransform*>& children) const;

  bool vertical;
};

}  // namespace platform
