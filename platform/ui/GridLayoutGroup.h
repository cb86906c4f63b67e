// Children in a grid of equal cells, filled row by row from the top-left.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Every child is sized to cellSize. The number of columns is fixed (FixedColumnCount), follows
// from a fixed number of rows (FixedRowCount) or is as many as fit the inner width (Flexible).
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  LayoutSetting<Vector2> cellSize{this, {100, 100}};
  LayoutSetting<Vector2> spacing{this, {0, 0}};
  LayoutSetting<Constraint> constraint{this, Constraint::Flexible};
  LayoutSetting<int> constraintCount{this, 2};

  void ApplyLayout() override;
  Vector2 PreferredSize() const override;
  // Columns used for `count` children with the current width.
  int ColumnCount(int count) const;
};

}  // namespace platform
