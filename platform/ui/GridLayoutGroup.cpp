// Children in a grid of equal cells.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"

namespace platform {
namespace {

// Works out the columns of a grid, the size of its block of cells and the place of each child.
// Measuring and placing share the same column count and block size, so they agree on rows and
// gaps. Gaps lie only between cells, hence one fewer than the columns or rows.
Vector2 BlockSize(const GridLayoutGroup& grid, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return {0, 0};
  return {columns * grid.cellSize->x + (columns - 1) * grid.spacing->x,
          rows * grid.cellSize->y + (rows - 1) * grid.spacing->y};
}

}  // namespace

int GridLayoutGroup::ColumnCount(int count) const {
  if (count <= 0) return 0;
  const int fixed = std::max(1, static_cast<int>(constraintCount));
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: columns = fixed; break;
    // Rounds up: 7 children in 3 rows take (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: columns = (count + fixed - 1) / fixed; break;
    case Constraint::Flexible: {
      const float inner = OwnSize().x - padding->left - padding->right;
      const float step = cellSize->x + spacing->x;
      // The last column has no gap after it, so one spacing is added to the width: 320 inside with
      // cells of 100 and spacing 10 gives 330 / 110 = 3. The small term keeps rounding from losing
      // a column that just fits.
      columns = step > 0 ? static_cast<int>(std::floor((inner + spacing->x) / step + 1e-4f)) : count;
      break;
    }
  }
  // At least 1, since callers divide by the result, and no more than the children, so that empty
  // columns do not shift the aligned block.
  return std::clamp(columns, 1, count);
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int count = static_cast<int>(LayoutChildren().size());
  const int columns = ColumnCount(count);
  const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
  return BlockSize(*this, columns, rows) + Vector2(padding->left + padding->right, padding->top + padding->bottom);
}

void GridLayoutGroup::ApplyLayout() {
  const std::vector<RectTransform*>& children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const int columns = ColumnCount(count);
  const int rows = (count + columns - 1) / columns;
  const Vector2 own = OwnSize();
  const Vector2 inner(own.x - padding->left - padding->right, own.y - padding->top - padding->bottom);
  const Vector2 block = BlockSize(*this, columns, rows);
  const Vector2 align = AlignmentFraction(childAlignment);
  const float left = padding->left + (inner.x - block.x) * align.x;
  // Measured down from the top while align.y is 1 at the top, hence the flip: 100 units to spare
  // give 0 for upper, 50 for middle and 100 for lower alignment.
  const float top = padding->top + (inner.y - block.y) * (1 - align.y);
  for (int i = 0; i < count; ++i) {
    const int column = i % columns, row = i / columns;
    PlaceChild(*children[static_cast<size_t>(i)], left + column * (cellSize->x + spacing->x),
               top + row * (cellSize->y + spacing->y), cellSize->x, cellSize->y);
  }
}

}  // namespace platform
