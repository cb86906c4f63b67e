// A* over the farm grid, then the corners pulled straight where the way is clear.
#include "scenes/bot/FarmRoutes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

constexpr uint8_t kOpen = 0, kKeepOff = 1, kSolid = 2;
// Extra cost per metre walked over a marked cell: a detour of many metres beats a short cut
// across a plot that takes gold, and anything beats walking into a wall.
constexpr float kKeepOffCost = 30, kSolidCost = 400;

}  // namespace

float GroundArea::DistanceTo(const platform::Vector2& point) const {
  const float dx = std::max({minX - point.x, 0.0f, point.x - maxX});
  const float dz = std::max({minZ - point.y, 0.0f, point.y - maxZ});
  return std::hypot(dx, dz);
}

void FarmRoutes::Reset(const platform::Vector2& groundMin, const platform::Vector2& groundMax, float size) {
  origin = groundMin;
  cellSize = size;
  columns = std::max(1, static_cast<int>(std::ceil((groundMax.x - groundMin.x) / size)));
  rows = std::max(1, static_cast<int>(std::ceil((groundMax.y - groundMin.y) / size)));
  solid.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
}

template <typename Visit>
void FarmRoutes::ForCellsIn(const GroundArea& area, Visit visit) const {
  const int x0 = std::max(0, static_cast<int>(std::ceil((area.minX - origin.x) / cellSize - 0.5f)));
  const int x1 = std::min(columns - 1, static_cast<int>(std::floor((area.maxX - origin.x) / cellSize - 0.5f)));
  const int z0 = std::max(0, static_cast<int>(std::ceil((area.minZ - origin.y) / cellSize - 0.5f)));
  const int z1 = std::min(rows - 1, static_cast<int>(std::floor((area.maxZ - origin.y) / cellSize - 0.5f)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) visit(static_cast<size_t>(z * columns + x));
  }
}

void FarmRoutes::AddSolid(const GroundArea& area) {
  ForCellsIn(area, [this](size_t cell) { solid[cell] = 1; });
}

int FarmRoutes::CellOf(const platform::Vector2& point) const {
  const int x = static_cast<int>(std::floor((point.x - origin.x) / cellSize));
  const int z = static_cast<int>(std::floor((point.y - origin.y) / cellSize));
  if (x < 0 || z < 0 || x >= columns || z >= rows) return -1;
  return z * columns + x;
}

platform::Vector2 FarmRoutes::CenterOf(int cell) const {
  return {origin.x + (static_cast<float>(cell % columns) + 0.5f) * cellSize,
          origin.y + (static_cast<float>(cell / columns) + 0.5f) * cellSize};
}

bool FarmRoutes::IsSolid(const platform::Vector2& point) const {
  const int cell = CellOf(point);
  return cell >= 0 && solid[static_cast<size_t>(cell)] != 0;
}

bool FarmRoutes::Clear(const platform::Vector2& a, const platform::Vector2& b,
                       const std::vector<uint8_t>& marks) const {
  const float length = glm::distance(a, b);
  const int samples = std::max(1, static_cast<int>(std::ceil(length / (cellSize * 0.5f))));
  for (int i = 0; i <= samples; ++i) {
    const int cell = CellOf(a + (b - a) * (static_cast<float>(i) / static_cast<float>(samples)));
    if (cell < 0 || marks[static_cast<size_t>(cell)] != kOpen) return false;
  }
  return true;
}

std::vector<platform::Vector2> FarmRoutes::Route(const platform::Vector2& from, const GroundArea& goal, float margin,
                                                 const std::vector<GroundArea>& keepOff) const {
  const int start = CellOf(from);
  if (start < 0 || columns == 0) return {};
  // The part of the goal the walk should end in: the goal shrunk by the margin, or its middle
  // line where it is too narrow for that.
  GroundArea inner = goal.Grown(-margin);
  if (inner.minX > inner.maxX) inner.minX = inner.maxX = (goal.minX + goal.maxX) * 0.5f;
  if (inner.minZ > inner.maxZ) inner.minZ = inner.maxZ = (goal.minZ + goal.maxZ) * 0.5f;
  const float halfCell = cellSize * 0.5f;
  const GroundArea arrival = inner.Grown(halfCell);  // cells whose centre is this close count

  std::vector<uint8_t> marks(solid.size(), kOpen);
  for (size_t i = 0; i < solid.size(); ++i) {
    if (solid[i]) marks[i] = kSolid;
  }
  for (const GroundArea& area : keepOff) {
    ForCellsIn(area, [&](size_t cell) {
      if (marks[cell] == kOpen) marks[cell] = kKeepOff;
    });
  }
  const auto stepCost = [&](int cell, float length) {
    const uint8_t mark = marks[static_cast<size_t>(cell)];
    return length * (1 + (mark == kSolid ? kSolidCost : mark == kKeepOff ? kKeepOffCost : 0));
  };

  const size_t count = solid.size();
  std::vector<float> cost(count, std::numeric_limits<float>::infinity());
  std::vector<int> previous(count, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[static_cast<size_t>(start)] = 0;
  open.push({inner.DistanceTo(CenterOf(start)), start});
  int reached = -1;
  while (!open.empty()) {
    const auto [estimate, cell] = open.top();
    open.pop();
    const platform::Vector2 center = CenterOf(cell);
    if (estimate - inner.DistanceTo(center) > cost[static_cast<size_t>(cell)] + 1e-3f) continue;  // stale entry
    if (arrival.Contains(center)) {
      reached = cell;
      break;
    }
    const int cx = cell % columns, cz = cell / columns;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        const int nx = cx + dx, nz = cz + dz;
        if (nx < 0 || nz < 0 || nx >= columns || nz >= rows) continue;
        const int next = nz * columns + nx;
        // No cutting of corners past a solid cell.
        if (dx != 0 && dz != 0 &&
            (marks[static_cast<size_t>(cz * columns + nx)] == kSolid ||
             marks[static_cast<size_t>(nz * columns + cx)] == kSolid))
          continue;
        const float length = (dx != 0 && dz != 0 ? 1.41421356f : 1.0f) * cellSize;
        const float total = cost[static_cast<size_t>(cell)] + stepCost(next, length);
        if (total + 1e-4f >= cost[static_cast<size_t>(next)]) continue;
        cost[static_cast<size_t>(next)] = total;
        previous[static_cast<size_t>(next)] = cell;
        open.push({total + inner.DistanceTo(CenterOf(next)), next});
      }
    }
  }
  if (reached < 0) return {};

  std::vector<platform::Vector2> cells;
  for (int cell = reached; cell >= 0; cell = previous[static_cast<size_t>(cell)]) cells.push_back(CenterOf(cell));
  std::reverse(cells.begin(), cells.end());
  // The end: the goal's inner point nearest the last cell, so short goals are met exactly.
  const platform::Vector2 last = cells.back();
  cells.back() = {std::clamp(last.x, inner.minX, inner.maxX), std::clamp(last.y, inner.minZ, inner.maxZ)};
  // Already on a cell that counts as arrived, though a little outside: the last step in.
  if (cells.size() == 1) return {cells.back()};
  cells.front() = from;

  std::vector<platform::Vector2> waypoints;
  size_t at = 0;
  while (at + 1 < cells.size()) {
    // As far along the cells as a straight walk stays on open ground.
    size_t next = at + 1;
    while (next + 1 < cells.size() && Clear(cells[at], cells[next + 1], marks)) ++next;
    waypoints.push_back(cells[next]);
    at = next;
  }
  if (waypoints.empty()) waypoints.push_back(cells.back());
  return waypoints;
}
