// Low-poly unit meshes of the Look shapes, generated on the CPU once per shape and detail.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Look.h"
#include "platform/Math.h"

namespace platform {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

// Triangles whose corners a, b, c have cross(b - a, c - a) pointing out of the shape.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  size_t TriangleCount() const { return indices.size() / 3; }
};

// The shape details that tell meshes apart; zeros are replaced by the shape's defaults.
struct ShapeDetail {
  ShapeKind kind = ShapeKind::Box;
  int segments = 0;
  float innerRadius = 0;
  float cornerRadius = 0;

  // The same detail with defaults filled in and values clamped, so equal looks share a mesh.
  static ShapeDetail Of(ShapeKind kind, int segments, float innerRadius, float cornerRadius);
  bool operator==(const ShapeDetail&) const = default;
};

MeshData BuildShapeMesh(const ShapeDetail& detail);

}  // namespace platform
