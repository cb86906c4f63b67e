// Generated shape meshes: sizes, outward winding, normals, and the sharing of details.
#include <gtest/gtest.h>

#include "platform/sdl/ShapeMeshes.h"

namespace {

using platform::ShapeDetail;
using platform::ShapeKind;
using platform::Vector3;

// Builds meshes from shape details and checks their geometry. One test takes every listed kind
// with default details and measures bounds, normal lengths and triangle winding; the other checks
// how requested details are replaced or limited before a mesh is built. Details pass through
// ShapeDetail::Of first, and equal results are what lets shapes share a mesh.
TEST(ShapeMeshesTest, EveryShapeIsUnitSizedWoundOutwardsAndLit) {
  const struct {
    ShapeKind kind;
    Vector3 extent;  // half-size of the bounding box
    // The torus is not counted as closed because its inner side faces the centre line; the plane
    // and the ring are flat and have no inside.
    bool closed;     // a solid whose triangles all face away from its centre line
  } cases[] = {
      {ShapeKind::Box, {0.5f, 0.5f, 0.5f}, true},      {ShapeKind::RoundedBox, {0.5f, 0.5f, 0.5f}, true},
      {ShapeKind::Cylinder, {0.5f, 0.5f, 0.5f}, true}, {ShapeKind::Cone, {0.5f, 0.5f, 0.5f}, true},
      {ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}, true},   {ShapeKind::Capsule, {0.5f, 1.0f, 0.5f}, true},
      {ShapeKind::Plane, {0.5f, 0.0f, 0.5f}, false},   {ShapeKind::Torus, {0.5f, 0.12f, 0.5f}, false},
      {ShapeKind::Ring, {0.5f, 0.0f, 0.5f}, false},
  };
  for (const auto& c : cases) {
    const platform::MeshData mesh = platform::BuildShapeMesh(ShapeDetail::Of(c.kind, 0, 0, 0));
    const char* name = platform::ShapeKindName(c.kind);
    ASSERT_GT(mesh.TriangleCount(), 0u) << name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    // The bounds start inside out, so the first vertex replaces both.
    Vector3 low(1e9f), high(-1e9f);
    for (const auto& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(high[axis], c.extent[axis], 1e-3f) << name << " axis " << axis;
      EXPECT_NEAR(low[axis], -c.extent[axis], 1e-3f) << name << " axis " << axis;
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size()) << name;
      const auto& a = mesh.vertices[mesh.indices[i]];
      const auto& b = mesh.vertices[mesh.indices[i + 1]];
      const auto& d = mesh.vertices[mesh.indices[i + 2]];
      // The cross product follows the index order, so swapping two indices of a triangle turns its
      // direction round.
      const Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
      // A triangle without area has no direction to test.
      if (glm::length(face) < 1e-9f) continue;
      // The winding agrees with the lighting normals...
      EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << name << " triangle " << i / 3;
      // ...and, on solids, points away from the inside.
      if (c.closed) {
        const Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
        // The reference point slides along the centre line. A capsule has extent.y 1.0, so y is
        // held within -0.5 to 0.5 and a cap triangle is measured from the centre of its
        // half-sphere. With extent.y 0.5 the range shrinks to 0, the middle of the shape.
        const Vector3 axisPoint(0, glm::clamp(centroid.y, -c.extent.y + 0.5f, c.extent.y - 0.5f), 0);
        EXPECT_GT(glm::dot(face, centroid - axisPoint), 0) << name << " triangle " << i / 3;
      }
    }
  }
}

TEST(ShapeMeshesTest, DetailsGetDefaultsAndLimits) {
  EXPECT_EQ(ShapeDetail::Of(ShapeKind::Box, 12, 0.3f, 0.2f), ShapeDetail::Of(ShapeKind::Box, 0, 0, 0))
      << "a box has no details, so every box shares one mesh";
  // Zero asks for the default, here 16 segments.
  EXPECT_EQ(ShapeDetail::Of(ShapeKind::Sphere, 0, 0, 0).segments, 16);
  // One segment is raised to 3, the fewest that enclose an area.
  EXPECT_EQ(ShapeDetail::Of(ShapeKind::Cylinder, 1, 0, 0).segments, 3);
  // 0.9 would lie beyond the outer radius of 0.5, so it is cut to 0.49 and a thin band remains.
  EXPECT_FLOAT_EQ(ShapeDetail::Of(ShapeKind::Ring, 0, 0.9f, 0).innerRadius, 0.49f);
  const auto ring = platform::BuildShapeMesh(ShapeDetail::Of(ShapeKind::Ring, 8, 0.25f, 0));
  // The ring is centred on the origin, so no vertex may come nearer to it than the hole's radius;
  // the small allowance is for rounding.
  for (const auto& v : ring.vertices) EXPECT_GE(glm::length(v.position), 0.25f - 1e-4f);
  // A four-sided cone is a pyramid: the barn roof.
  EXPECT_EQ(platform::BuildShapeMesh(ShapeDetail::Of(ShapeKind::Cone, 4, 0, 0)).TriangleCount(), 4u + 4u);
}

}  // namespace
