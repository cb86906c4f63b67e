// Walking routes for a bot's farmer: a grid over the farm ground that knows the solid things the
// farmer bumps into and the places it should keep off.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

// A rectangle on the ground (x, z).
struct GroundArea {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

  bool Contains(const platform::Vector2& point) const {
    return point.x >= minX && point.x <= maxX && point.y >= minZ && point.y <= maxZ;
  }
  GroundArea Grown(float amount) const { return {minX - amount, minZ - amount, maxX + amount, maxZ + amount}; }
  platform::Vector2 Center() const { return {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f}; }
  // Straight-line distance from a point to the rectangle (0 inside).
  float DistanceTo(const platform::Vector2& point) const;
};

class FarmRoutes {
 public:
  // Starts a grid of square cells over the ground; every cell open.
  void Reset(const platform::Vector2& groundMin, const platform::Vector2& groundMax, float cellSize);
  // Marks cells whose centre lies in the area as solid (the caller grows it by the farmer's size).
  void AddSolid(const GroundArea& area);

  // A walk from `from` into `goal`, as waypoints whose last one lies inside the goal (at least
  // `margin` in from its edges where the goal is large enough). Areas in `keepOff` are crossed
  // only where no other way leads to the goal, solid cells only when the walk starts in one.
  // Empty when the goal lies off the ground.
  std::vector<platform::Vector2> Route(const platform::Vector2& from, const GroundArea& goal, float margin,
                                       const std::vector<GroundArea>& keepOff) const;

  bool IsSolid(const platform::Vector2& point) const;
  int Columns() const { return columns; }
  int Rows() const { return rows; }

 private:
  int CellOf(const platform::Vector2& point) const;
  platform::Vector2 CenterOf(int cell) const;
  // Calls visit(cell index) for every cell whose centre lies in the area.
  template <typename Visit>
  void ForCellsIn(const GroundArea& area, Visit visit) const;
  // Straight walk between two points over open, unmarked cells only.
  bool Clear(const platform::Vector2& a, const platform::Vector2& b, const std::vector<uint8_t>& marks) const;

  platform::Vector2 origin{0, 0};
  float cellSize = 1;
  int columns = 0, rows = 0;
  std::vector<uint8_t> solid;
};
