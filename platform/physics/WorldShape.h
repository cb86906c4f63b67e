// World-space collision shapes (oriented box, sphere, capsule) and the tests between them.
#pragma once

#include "platform/Math.h"

namespace platform {

// Axis-aligned bounds in world space.
struct Bounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};

  bool Intersects(const Bounds& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
  }
  Bounds Expanded(float amount) const { return {min - Vector3(amount), max + Vector3(amount)}; }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

// Where an object stands in the world, as a collider reads it.
struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
};

// A collider's shape placed in the world. Only the fields of its kind are meaningful.
struct WorldShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Sphere;
  Vector3 center{0, 0, 0};                              // box and sphere centre, capsule midpoint
  Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
  Vector3 halfExtents{0, 0, 0};                         // box
  Vector3 segmentA{0, 0, 0};                            // capsule: the ends of its inner segment
  Vector3 segmentB{0, 0, 0};
  float radius = 0;  // sphere and capsule

  static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  static WorldShape Sphere(const Vector3& center, float radius);
  static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius);

  Bounds bounds() const;
  // Height of the shape's lowest point (what rests on the ground).
  float LowestPoint() const;
  bool operator==(const WorldShape&) const = default;
};

// True when the two shapes touch or overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// How a capsule touches another shape: the direction that pushes the capsule out (unit, from the
// other shape towards the capsule) and how far it must go. depth <= 0 means touching only.
struct ShapeContact {
  Vector3 normal{0, 1, 0};
  float depth = 0;
};

// Contact of the capsule (segment a-b, radius) with the shape, or false when they are further
// apart than `margin`.
bool CapsuleContact(const Vector3& a, const Vector3& b, float radius, const WorldShape& other, float margin,
                    ShapeContact& out);

// Closest points between two segments; returns the squared distance.
float ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                              Vector3& onFirst, Vector3& onSecond);
Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);

}  // namespace platform
