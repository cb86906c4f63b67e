// Broad phase over colliders that stand still: a uniform grid on the ground plane.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/WorldShape.h"

namespace platform {

// Buckets bounds by the ground-plane cells (x, z) they cover, so a query only looks at what lies
// near it. Built once for the static set and rebuilt only when that set changes.
class StaticGrid {
 public:
  void Build(const std::vector<Bounds>& items);
  void Clear();

  // Calls visit(index) once for every item whose bounds meet `area`.
  template <class Visit>
  void Query(const Bounds& area, Visit&& visit) {
    if (boxes.empty()) return;
    if (++stamp == 0) {
      std::fill(seen.begin(), seen.end(), 0u);
      stamp = 1;
    }
    const int x0 = CellX(area.min.x), x1 = CellX(area.max.x);
    const int z0 = CellZ(area.min.z), z1 = CellZ(area.max.z);
    if (x1 >= 0 && z1 >= 0 && x0 < columns && z0 < rows) {
      for (int z = std::max(z0, 0); z <= std::min(z1, rows - 1); ++z) {
        for (int x = std::max(x0, 0); x <= std::min(x1, columns - 1); ++x) {
          const size_t cell = static_cast<size_t>(z) * static_cast<size_t>(columns) + static_cast<size_t>(x);
          for (uint32_t i = cellStart[cell]; i < cellStart[cell + 1]; ++i) Offer(cellItems[i], area, visit);
        }
      }
    }
    for (uint32_t index : large) Offer(index, area, visit);
  }

  size_t size() const { return boxes.size(); }

 private:
  template <class Visit>
  void Offer(uint32_t index, const Bounds& area, Visit& visit) {
    if (seen[index] == stamp) return;
    seen[index] = stamp;
    if (boxes[index].Intersects(area)) visit(index);
  }
  int CellX(float x) const;
  int CellZ(float z) const;

  std::vector<Bounds> boxes;
  std::vector<uint32_t> cellStart;  // per cell, where its items begin in cellItems (one extra at the end)
  std::vector<uint32_t> cellItems;
  std::vector<uint32_t> large;  // items that cover too many cells to bucket
  std::vector<uint32_t> seen;
  // Build's work lists, kept for their room.
  std::vector<float> spans;
  std::vector<uint8_t> isLarge;
  std::vector<uint32_t> fill;
  uint32_t stamp = 0;
  float originX = 0, originZ = 0, cellSize = 1;
  int columns = 0, rows = 0;
};

}  // namespace platform
