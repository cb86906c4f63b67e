// Overlap and contact tests between oriented boxes, spheres and capsules.
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Reduces spheres and capsules to a point or segment with a radius, so the distance between those
// cores, compared with the radii, settles an overlap. Against a box, the other shape is first
// moved into the box's own axes, where the box is an aligned block around the origin; two boxes
// use separating axes instead. Distances stay squared until a contact needs a real length. The box
// tests rely on unit, perpendicular axes and non-negative half extents, which the Box factory
// gives for a unit rotation.
constexpr float kParallelEpsilon = 1e-6f;

// Dot products undo the rotation only because the axes are unit length and perpendicular.
Vector3 ToBoxSpace(const WorldShape& box, const Vector3& point) {
  const Vector3 d = point - box.center;
  return Vector3(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
}

Vector3 FromBoxSpace(const WorldShape& box, const Vector3& local) {
  return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

// Clamping finds the nearest point of the box, which is the point itself when it lies inside,
// giving 0. Local (3, 0, 0) against half (1, 1, 1) clamps to (1, 0, 0) and gives 4.
float PointBoxDistanceSquared(const Vector3& local, const Vector3& half) {
  const Vector3 clamped = glm::clamp(local, -half, half);
  const Vector3 d = local - clamped;
  return glm::dot(d, d);
}

// Whether the segment a-b (box space) passes through the box.
bool SegmentCrossesBox(const Vector3& a, const Vector3& b, const Vector3& half) {
  // The stretch of the segment, as parameters from 0 to 1, that lies between all face pairs tested
  // so far. Running from x = -3 to 1 with half 1, it becomes 0.5 to 1.
  float enter = 0, leave = 1;
  const Vector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // Almost parallel to this pair of faces, so dividing by d[i] would blow up; the segment is
    // between them along its whole length or misses the box.
    if (std::abs(d[i]) < 1e-9f) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - a[i]) / d[i];
    float t1 = (half[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Parameter along a-b (box space) of the point closest to the box. The distance to a convex set
// is convex along a line, so a golden-section search finds the minimum.
float ClosestSegmentParameterToBox(const Vector3& a, const Vector3& b, const Vector3& half) {
  const Vector3 d = b - a;
  if (glm::dot(d, d) < 1e-12f) return 0;
  constexpr float kGolden = 0.6180339887f;
  float low = 0, high = 1;
  // Two inner samples split the range so that each round keeps about 0.618 of it and can reuse one
  // sample, costing a single new distance.
  float x1 = high - kGolden * (high - low), x2 = low + kGolden * (high - low);
  float f1 = PointBoxDistanceSquared(a + d * x1, half), f2 = PointBoxDistanceSquared(a + d * x2, half);
  for (int i = 0; i < 40; ++i) {
    if (f1 <= f2) {
      // The minimum cannot lie beyond x2, so the range ends there and the old x1 serves as the new
      // x2.
      high = x2;
      x2 = x1;
      f2 = f1;
      x1 = high - kGolden * (high - low);
      f1 = PointBoxDistanceSquared(a + d * x1, half);
    } else {
      low = x1;
      x1 = x2;
      f1 = f2;
      x2 = low + kGolden * (high - low);
      f2 = PointBoxDistanceSquared(a + d * x2, half);
    }
  }
  // The ends are where the minimum most often sits (a capsule beside a box).
  float best = (low + high) * 0.5f;
  float bestValue = PointBoxDistanceSquared(a + d * best, half);
  for (float end : {0.0f, 1.0f}) {
    const float value = PointBoxDistanceSquared(a + d * end, half);
    if (value < bestValue) {
      bestValue = value;
      best = end;
    }
  }
  return best;
}

float SegmentBoxDistanceSquared(const Vector3& a, const Vector3& b, const WorldShape& box) {
  const Vector3 la = ToBoxSpace(box, a), lb = ToBoxSpace(box, b);
  // Gives an exact 0 for a crossing, where the search might stop slightly off a thin box.
  if (SegmentCrossesBox(la, lb, box.halfExtents)) return 0;
  const float t = ClosestSegmentParameterToBox(la, lb, box.halfExtents);
  return PointBoxDistanceSquared(la + (lb - la) * t, box.halfExtents);
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // The epsilon keeps near-parallel edge pairs from producing a null axis that "separates".
      absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
    }
  }
  const Vector3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    // Reach of b along a's axis i. With aligned boxes of half extent 1, ra + rb is about 2, so
    // centres 3 apart are separated.
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float rb = eb[j];
    // The offset t is held in a's axes, so r projects it onto b's axis j.
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // Axis a[i] x b[j].
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // The cross product is not unit length, but the offset and both reaches carry the same
      // scale, so the comparison holds without normalising.
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool SphereBoxOverlap(const Vector3& center, float radius, const WorldShape& box) {
  return PointBoxDistanceSquared(ToBoxSpace(box, center), box.halfExtents) <= radius * radius;
}

}  // namespace

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  WorldShape shape;
  shape.kind = Kind::Box;
  shape.center = center;
  shape.axes[0] = rotation * Vector3(1, 0, 0);
  shape.axes[1] = rotation * Vector3(0, 1, 0);
  shape.axes[2] = rotation * Vector3(0, 0, 1);
  // A negative half extent would turn the clamp range from -half to half inside out.
  shape.halfExtents = glm::abs(halfExtents);
  return shape;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  WorldShape shape;
  shape.kind = Kind::Sphere;
  shape.center = center;
  shape.radius = std::abs(radius);
  return shape;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
  WorldShape shape;
  shape.kind = Kind::Capsule;
  shape.center = (a + b) * 0.5f;
  shape.segmentA = a;
  shape.segmentB = b;
  shape.radius = std::abs(radius);
  return shape;
}

Bounds WorldShape::bounds() const {
  switch (kind) {
    case Kind::Box: {
      Vector3 extent(0);
      // Each box axis adds its share to the world extents: half extents (2, 1, 1) turned 90
      // degrees about y give (1, 1, 2).
      for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * halfExtents[i];
      return {center - extent, center + extent};
    }
    case Kind::Sphere: return {center - Vector3(radius), center + Vector3(radius)};
    case Kind::Capsule:
      return {glm::min(segmentA, segmentB) - Vector3(radius), glm::max(segmentA, segmentB) + Vector3(radius)};
  }
  return {};
}

float WorldShape::LowestPoint() const {
  switch (kind) {
    case Kind::Box:
      return center.y - (std::abs(axes[0].y) * halfExtents.x + std::abs(axes[1].y) * halfExtents.y +
                         std::abs(axes[2].y) * halfExtents.z);
    case Kind::Sphere: return center.y - radius;
    case Kind::Capsule: return std::min(segmentA.y, segmentB.y) - radius;
  }
  return center.y;
}

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
  const Vector3 d = b - a;
  const float length2 = glm::dot(d, d);
  // A segment without length has no direction, and dividing by length2 could divide by zero.
  if (length2 < 1e-12f) return a;
  return a + d * std::clamp(glm::dot(point - a, d) / length2, 0.0f, 1.0f);
}

float ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                              Vector3& onFirst, Vector3& onSecond) {
  constexpr float kEpsilon = 1e-12f;
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEpsilon && e <= kEpsilon) {
    s = t = 0;
  } else if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments have a denominator near 0 and many equally close pairs, so s starts at 0
      // and t is worked out from it.
      s = denominator > kEpsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // With t pinned to an end of the second segment, the earlier s no longer fits; it is
        // solved again as the nearest point to that end.
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  onFirst = p1 + d1 * s;
  onSecond = p2 + d2 * t;
  const Vector3 gap = onFirst - onSecond;
  return glm::dot(gap, gap);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesOverlap(a, b);
  // Everything else is "segment (or point) within radius of the other shape".
  if (b.kind == Kind::Box) return Overlaps(b, a);
  // A sphere becomes a segment with both ends at its centre, which the segment tests accept as a
  // point.
  const Vector3 bA = b.kind == Kind::Capsule ? b.segmentA : b.center;
  const Vector3 bB = b.kind == Kind::Capsule ? b.segmentB : b.center;
  if (a.kind == Kind::Box) {
    if (b.kind == Kind::Sphere) return SphereBoxOverlap(b.center, b.radius, a);
    return SegmentBoxDistanceSquared(bA, bB, a) <= b.radius * b.radius;
  }
  const Vector3 aA = a.kind == Kind::Capsule ? a.segmentA : a.center;
  const Vector3 aB = a.kind == Kind::Capsule ? a.segmentB : a.center;
  Vector3 onA, onB;
  const float reach = a.radius + b.radius;
  return ClosestPointsOfSegments(aA, aB, bA, bB, onA, onB) <= reach * reach;
}

bool CapsuleContact(const Vector3& a, const Vector3& b, float radius, const WorldShape& other, float margin,
                    ShapeContact& out) {
  using Kind = WorldShape::Kind;
  const float reach = radius + other.radius + margin;
  if (other.kind != Kind::Box) {
    const Vector3 oA = other.kind == Kind::Capsule ? other.segmentA : other.center;
    const Vector3 oB = other.kind == Kind::Capsule ? other.segmentB : other.center;
    Vector3 onSelf, onOther;
    const float distance2 = ClosestPointsOfSegments(a, b, oA, oB, onSelf, onOther);
    if (distance2 > reach * reach) return false;
    const float distance = std::sqrt(distance2);
    // Cores that meet give no direction to push in, so straight up is used instead of dividing by
    // zero.
    out.normal = distance > 1e-6f ? (onSelf - onOther) / distance : Vector3(0, 1, 0);
    // The margin is left out, so a near miss has negative depth: radii of 0.5 each at distance
    // 1.02 give -0.02.
    out.depth = radius + other.radius - distance;
    return true;
  }
  const Vector3 la = ToBoxSpace(other, a), lb = ToBoxSpace(other, b);
  const Vector3& half = other.halfExtents;
  if (!SegmentCrossesBox(la, lb, half)) {
    const float t = ClosestSegmentParameterToBox(la, lb, half);
    const Vector3 onSegment = la + (lb - la) * t;
    const Vector3 onBox = glm::clamp(onSegment, -half, half);
    const Vector3 gap = onSegment - onBox;
    const float distance2 = glm::dot(gap, gap);
    const float limit = radius + margin;
    if (distance2 > limit * limit) return false;
    const float distance = std::sqrt(distance2);
    // A segment just touching the surface has no usable gap direction and falls through to the
    // face search below.
    if (distance > 1e-6f) {
      const Vector3 localNormal = gap / distance;
      // FromBoxSpace maps points and adds the centre, so subtracting it again leaves only the
      // rotated direction.
      out.normal = glm::normalize(FromBoxSpace(other, localNormal) - other.center);
      out.depth = radius - distance;
      return true;
    }
  }
  // The segment runs through the box: push out through the face that needs the shortest move of
  // the whole segment.
  float best = 0;
  Vector3 bestNormal(0, 1, 0);
  bool found = false;
  for (int i = 0; i < 3; ++i) {
    // With half 1, radius 0.5 and ends at 0.2 and 0.8 on this axis, up is 1.3 and down is 2.3, so
    // the positive face wins.
    const float up = half[i] + radius - std::min(la[i], lb[i]);
    const float down = std::max(la[i], lb[i]) + half[i] + radius;
    // The first candidate must be taken whatever its size, since best starts at 0 and no positive
    // distance would beat it.
    if (!found || up < best) {
      best = up;
      bestNormal = other.axes[i];
      found = true;
    }
    if (down < best) {
      best = down;
      bestNormal = -other.axes[i];
    }
  }
  out.normal = bestNormal;
  out.depth = best;
  return true;
}

}  // namespace platform
