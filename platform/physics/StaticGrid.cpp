// Building the ground-plane grid of static bounds.
#include "platform/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Sorts bounding boxes into square ground-plane cells, kept as one flat item list with a start
// offset per cell. Build sizes the cells, counts the items of each, turns the counts into offsets
// and then fills the list, so both passes must visit the same cells and skip the same large items.
constexpr int kMaxCellsPerSide = 256;
constexpr int kMaxCellsPerItem = 16;
}  // namespace

void StaticGrid::Clear() {
  boxes.clear();
  cellStart.clear();
  cellItems.clear();
  large.clear();
  seen.clear();
  columns = rows = 0;
}

// Rounds down rather than towards zero, which would put -0.5 in cell 0 instead of cell -1, outside
// the grid.
int StaticGrid::CellX(float x) const { return static_cast<int>(std::floor((x - originX) / cellSize)); }
int StaticGrid::CellZ(float z) const { return static_cast<int>(std::floor((z - originZ) / cellSize)); }

void StaticGrid::Build(const std::vector<Bounds>& items) {
  Clear();
  boxes = items;
  seen.assign(boxes.size(), 0u);
  stamp = 0;
  if (boxes.empty()) return;

  // Cells about the size of a typical item: the median ignores the odd huge zone. The work lists
  // are members that keep their room: statics are rebuilt whenever a product lands or goes.
  spans.clear();
  Bounds all = boxes[0];
  for (const Bounds& box : boxes) {
    spans.push_back(std::max(box.max.x - box.min.x, box.max.z - box.min.z));
    all.min = glm::min(all.min, box.min);
    all.max = glm::max(all.max, box.max);
  }
  // Only the middle value needs its sorted place: spans 1, 1, 2, 3, 40 give 2, where the mean
  // would be 9.4.
  std::nth_element(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(spans.size() / 2), spans.end());
  cellSize = std::clamp(spans[spans.size() / 2], 0.25f, 1000.0f);
  const float width = all.max.x - all.min.x, depth = all.max.z - all.min.z;
  // Caps each side at about 256 cells, whatever the median: a width of 1024 forces cells of at
  // least 4.
  cellSize = std::max({cellSize, width / kMaxCellsPerSide, depth / kMaxCellsPerSide});
  originX = all.min.x;
  originZ = all.min.z;
  columns = std::max(1, CellX(all.max.x) + 1);
  rows = std::max(1, CellZ(all.max.z) + 1);

  const size_t cellCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  cellStart.assign(cellCount + 1, 0u);
  auto forEachCell = [&](const Bounds& box, auto&& action) {
    const int x0 = std::max(0, CellX(box.min.x)), x1 = std::min(columns - 1, CellX(box.max.x));
    const int z0 = std::max(0, CellZ(box.min.z)), z1 = std::min(rows - 1, CellZ(box.max.z));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x)
        action(static_cast<size_t>(z) * static_cast<size_t>(columns) + static_cast<size_t>(x));
    }
  };
  auto cellsOf = [&](const Bounds& box) {
    const int x = std::min(columns - 1, CellX(box.max.x)) - std::max(0, CellX(box.min.x)) + 1;
    const int z = std::min(rows - 1, CellZ(box.max.z)) - std::max(0, CellZ(box.min.z)) + 1;
    return x * z;
  };
  isLarge.assign(boxes.size(), 0);
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    if (cellsOf(boxes[i]) > kMaxCellsPerItem) {
      isLarge[i] = 1;
      large.push_back(i);
      continue;
    }
    // Counting one slot to the right lets the running sum leave each cell's start in its own slot:
    // counts 2, 0, 3 become 0, 2, 2, 5.
    forEachCell(boxes[i], [&](size_t cell) { ++cellStart[cell + 1]; });
  }
  for (size_t cell = 0; cell < cellCount; ++cell) cellStart[cell + 1] += cellStart[cell];
  cellItems.resize(cellStart[cellCount]);
  // The fill pass advances this copy, because moving cellStart itself would lose the offsets that
  // Query reads.
  fill.assign(cellStart.begin(), cellStart.end() - 1);
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    if (isLarge[i] != 0) continue;
    forEachCell(boxes[i], [&](size_t cell) { cellItems[fill[cell]++] = i; });
  }
}

}  // namespace platform
