// Mesh generation for boxes, rounded boxes, cylinders, cones, spheres, capsules, planes, tori
// and rings, all centred on the origin at unit size.
#include "platform/sdl/ShapeMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Generates indexed triangle meshes on the CPU. A caller first passes its wishes through
// ShapeDetail::Of, which fills in defaults and clamps, and hands the result to BuildShapeMesh,
// which picks one generator by kind. The generators compute positions and normals and push them
// through a shared MeshBuilder, which appends to the MeshData being returned and settles the
// winding. BuildShapeMesh does no clamping itself, and the generators divide by the segment count,
// so a round shape's detail has to come from Of.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Writes into a MeshData it does not own, which must outlive the builder. Indices count from the
// start of that mesh, so several generators can append to the same one, as the cylinder does with
// its caps.
class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& target) : mesh(target) {}

  // Appends without looking for an equal vertex, so a generator shares a corner by reusing the
  // returned index and gets a hard edge by adding the position again with another normal. The
  // normal may have any length but zero, which cannot be normalised.
  uint32_t Vertex(const Vector3& position, const Vector3& normal) {
    mesh.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  }
  // Adds a triangle and flips it when its winding disagrees with the given outward normal,
  // so every generator can list corners in whichever order is natural to it.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    const Vector3& pa = mesh.vertices[a].position;
    const Vector3 face = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    // The cross product points to the side from which a, b, c run counter-clockwise; a negative
    // dot means that side is the inside, and swapping two corners reverses it. A triangle without
    // area gives zero and keeps its order.
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
  // Takes the sum of the corner normals as the outward direction. The sum need not be unit length,
  // since just its sign against the face matters, but the normals must not cancel out.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    Triangle(a, b, c, mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal);
  }
  // Splits along the diagonal a-c, so the corners must be given in order around the rim, in either
  // direction. Each half has its winding checked on its own.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  MeshData& mesh;
};

// Gives each of the six faces its own four corners, because a corner shared by three faces could
// hold just one normal and the edges would shade as if rounded. The result is 24 vertices and 12
// triangles.
void BuildBox(MeshBuilder& out) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      Vector3 n(0);
      n[axis] = side;
      // The two axes that span the face: for axis 1 (y) they are 2 (z) and 0 (x). The opposite
      // sides list their corners in the same order, and Triangle flips the side that comes out
      // inside out.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      uint32_t corner[4];
      const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int i = 0; i < 4; ++i) {
        Vector3 p(0);
        p[axis] = side * 0.5f;
        p[u] = us[i];
        p[v] = vs[i];
        corner[i] = out.Vertex(p, n);
      }
      out.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
  }
}

// Each face is a grid whose lines crowd towards the edges; pushing every grid point out from
// the shrunken inner box by the corner radius turns the edge strips into quarter rounds.
void BuildRoundedBox(MeshBuilder& out, int arcSteps, float radius) {
  // Half the width of the flat middle. With radius 0.12 and two arc steps it is 0.38, and the grid
  // lines fall at -0.5, -0.43, -0.38, 0.38, 0.43 and 0.5. The tangent spacing makes the lines cut
  // the quarter round into equal angles; even spacing would bunch them up. Each face covers 45
  // degrees of the round and its neighbour the rest.
  const float inner = 0.5f - radius;
  std::vector<float> coords;
  for (int k = arcSteps; k >= 0; --k) {
    const float angle = (std::numbers::pi_v<float> * 0.25f) * static_cast<float>(k) / static_cast<float>(arcSteps);
    coords.push_back(-inner - radius * std::tan(angle));
  }
  for (int k = 0; k <= arcSteps; ++k) {
    const float angle = (std::numbers::pi_v<float> * 0.25f) * static_cast<float>(k) / static_cast<float>(arcSteps);
    coords.push_back(inner + radius * std::tan(angle));
  }
  const int n = static_cast<int>(coords.size());
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::vector<uint32_t> grid;
      grid.reserve(static_cast<size_t>(n * n));
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          Vector3 p(0);
          p[axis] = side * 0.5f;
          p[u] = coords[static_cast<size_t>(i)];
          p[v] = coords[static_cast<size_t>(j)];
          const Vector3 core = glm::clamp(p, Vector3(-inner), Vector3(inner));
          // Points from the nearest spot of the inner box to the grid point. In the flat middle it
          // is the face's normal, along an edge it tilts in one direction, and near a corner in
          // two. The corner (0.5, 0.5, 0.5) with radius 0.12 has its core at 0.38 on each axis and
          // ends up at about 0.449 on each.
          Vector3 normal = p - core;
          const float length = glm::length(normal);
          normal = length > 1e-6f ? normal / length : Vector3(0);
          // Without a radius the grid point lies on the inner box and has no direction of its own,
          // so it takes the face's.
          if (length <= 1e-6f) normal[axis] = side;
          grid.push_back(out.Vertex(core + normal * radius, normal));
        }
      }
      for (int j = 0; j + 1 < n; ++j) {
        for (int i = 0; i + 1 < n; ++i) {
          const auto at = [&](int x, int y) { return grid[static_cast<size_t>(y * n + x)]; };
          out.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
      }
    }
  }
}

// A flat disc or annulus at height y facing up (or down), from radius `inner` to `outer`.
void BuildFlatRing(MeshBuilder& out, int segments, float inner, float outer, float y, bool up) {
  const Vector3 normal(0, up ? 1.0f : -1.0f, 0);
  // A hole this small is closed with a fan around one centre vertex, as an inner rim of that size
  // would add slivers with hardly any area.
  if (inner <= 1e-4f) {
    const uint32_t centre = out.Vertex(Vector3(0, y, 0), normal);
    uint32_t first = 0, previous = 0;
    for (int i = 0; i <= segments; ++i) {
      const float a = kTau * static_cast<float>(i % segments) / static_cast<float>(segments);
      // The last step goes back to the first rim vertex, so the disc closes exactly: 16 segments
      // give 17 vertices and 16 triangles.
      const uint32_t rim = i < segments ? out.Vertex(Vector3(std::cos(a) * outer, y, std::sin(a) * outer), normal) : first;
      if (i == 0) first = rim;
      if (i > 0) out.Triangle(centre, previous, rim);
      previous = rim;
    }
    return;
  }
  std::vector<uint32_t> rims;
  for (int i = 0; i < segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 dir(std::cos(a), 0, std::sin(a));
    rims.push_back(out.Vertex(dir * inner + Vector3(0, y, 0), normal));
    rims.push_back(out.Vertex(dir * outer + Vector3(0, y, 0), normal));
  }
  for (int i = 0; i < segments; ++i) {
    // Inner and outer rim vertices alternate, so segment i starts at index 2i. The modulo joins
    // the last segment to the first: with 3 segments, i = 2 gives a = 4 and b = 0.
    const size_t a = static_cast<size_t>(i) * 2, b = static_cast<size_t>((i + 1) % segments) * 2;
    out.Quad(rims[a], rims[a + 1], rims[b + 1], rims[b]);
  }
}

// The wall and the two caps have separate rim vertices, since the wall's normals point sideways
// and the caps' up or down. The wall also repeats its first column at the full turn, so a
// segment's far side is simply two indices on.
void BuildCylinder(MeshBuilder& out, int segments) {
  std::vector<uint32_t> side;
  for (int i = 0; i <= segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 dir(std::cos(a), 0, std::sin(a));
    side.push_back(out.Vertex(dir * 0.5f + Vector3(0, -0.5f, 0), dir));
    side.push_back(out.Vertex(dir * 0.5f + Vector3(0, 0.5f, 0), dir));
  }
  for (int i = 0; i < segments; ++i) {
    const size_t a = static_cast<size_t>(i) * 2, b = a + 2;
    out.Quad(side[a], side[b], side[b + 1], side[a + 1]);
  }
  BuildFlatRing(out, segments, 0, 0.5f, 0.5f, true);
  BuildFlatRing(out, segments, 0, 0.5f, -0.5f, false);
}

void BuildCone(MeshBuilder& out, int segments) {
  // The slope's normal leans up by the cone's half-angle (radius 0.5 over height 1).
  const float rise = 0.5f;
  // Each segment has its own tip vertex with the normal of the segment's middle angle; one shared
  // tip could not face every side. The base corners are repeated per segment too, but neighbours
  // give them equal normals, so the slope still shades smoothly.
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    const float am = (a0 + a1) * 0.5f;
    const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const uint32_t b0 = out.Vertex(d0 * 0.5f + Vector3(0, -0.5f, 0), d0 + Vector3(0, rise, 0));
    const uint32_t b1 = out.Vertex(d1 * 0.5f + Vector3(0, -0.5f, 0), d1 + Vector3(0, rise, 0));
    const uint32_t tip = out.Vertex(Vector3(0, 0.5f, 0), Vector3(std::cos(am), rise, std::sin(am)));
    out.Triangle(b0, b1, tip);
  }
  BuildFlatRing(out, segments, 0, 0.5f, -0.5f, false);
}

// Latitude rings from the south pole to the north pole; `stretch` moves the upper half up by
// that much, which turns a sphere into a capsule.
void BuildRoundBody(MeshBuilder& out, int segments, int rings, float stretch) {
  std::vector<std::vector<uint32_t>> rows;
  // Each half moves by this much, so the body stays centred: a stretch of 1 puts the half spheres'
  // centres at -0.5 and 0.5 and the poles at -1 and 1.
  const float half = stretch * 0.5f;
  for (int r = 0; r <= rings; ++r) {
    // Capsules repeat the equator row so the cylinder part gets straight sides.
    const int copies = (stretch > 0 && r * 2 == rings) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
      const float y = -std::cos(polar), ring = std::sin(polar);
      // The first copy of the equator belongs to the lower half and the second to the upper. A
      // sphere has a stretch of zero, so its rows stay where they are.
      const float lift = (stretch > 0 && (r * 2 > rings || (r * 2 == rings && copy == 1))) ? half : -half;
      std::vector<uint32_t> row;
      for (int i = 0; i <= segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 normal(std::cos(a) * ring, y, std::sin(a) * ring);
        row.push_back(out.Vertex(normal * 0.5f + Vector3(0, lift, 0), normal));
      }
      rows.push_back(std::move(row));
    }
  }
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    for (int i = 0; i < segments; ++i) {
      const size_t a = static_cast<size_t>(i), b = a + 1;
      // Corners in order around the cell: p and q on the lower row, s and t above them. In the
      // bottom row p and q coincide, in the top row s and t do.
      const uint32_t p = rows[r][a], q = rows[r][b], s = rows[r + 1][b], t = rows[r + 1][a];
      // Rows at the poles collapse to a point: one triangle, not two.
      if (r == 0) {
        out.Triangle(p, s, t);
      } else if (r + 2 == rows.size()) {
        out.Triangle(p, q, s);
      } else {
        out.Quad(p, q, s, t);
      }
    }
  }
}

void BuildTorus(MeshBuilder& out, int segments, float tube) {
  // A multiple of four puts rows on the tube's top, bottom and both sides.
  const int around = std::max(8, (segments / 2 + 3) / 4 * 4);
  // Keeps the outer rim at 0.5 whatever the tube's radius. A tube of 0.12 runs around a circle of
  // radius 0.38 and leaves a hole of radius 0.26; at 0.25 the hole closes to a point.
  const float centre = 0.5f - tube;
  std::vector<uint32_t> grid;
  for (int i = 0; i <= segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 dir(std::cos(a), 0, std::sin(a));
    for (int j = 0; j <= around; ++j) {
      const float b = kTau * static_cast<float>(j) / static_cast<float>(around);
      const Vector3 normal = dir * std::cos(b) + Vector3(0, std::sin(b), 0);
      grid.push_back(out.Vertex(dir * centre + normal * tube, normal));
    }
  }
  const auto at = [&](int i, int j) { return grid[static_cast<size_t>(i * (around + 1) + j)]; };
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < around; ++j) out.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  }
}

}  // namespace

// Fills in just the fields that the kind's generator reads and leaves the others at zero, so a box
// asked for with 8 segments equals one asked for with 20. Zero and negative requests take the
// default, larger ones are clamped: a cylinder turns 0 into 16 and 500 into 128.
ShapeDetail ShapeDetail::Of(ShapeKind kind, int segments, float innerRadius, float cornerRadius) {
  ShapeDetail detail;
  detail.kind = kind;
  switch (kind) {
    case ShapeKind::Box:
    case ShapeKind::Plane:
      break;
    case ShapeKind::RoundedBox:
      detail.segments = std::clamp(segments > 0 ? segments : 2, 1, 8);
      detail.cornerRadius = std::clamp(cornerRadius > 0 ? cornerRadius : 0.12f, 0.01f, 0.5f);
      break;
    case ShapeKind::Cylinder:
    case ShapeKind::Cone:
      detail.segments = std::clamp(segments > 0 ? segments : 16, 3, 128);
      break;
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
      detail.segments = std::clamp(segments > 0 ? segments : 16, 4, 128);
      break;
    case ShapeKind::Torus:
      detail.segments = std::clamp(segments > 0 ? segments : 20, 6, 128);
      detail.innerRadius = std::clamp(innerRadius > 0 ? innerRadius : 0.12f, 0.01f, 0.25f);
      break;
    case ShapeKind::Ring:
      detail.segments = std::clamp(segments > 0 ? segments : 32, 3, 256);
      // Zero is a real choice here and not a request for the default: it makes a full disc. The
      // upper limit keeps the hole inside the outer radius of 0.5.
      detail.innerRadius = std::clamp(innerRadius, 0.0f, 0.49f);
      break;
    case ShapeKind::Count:
      detail.kind = ShapeKind::Box;
      break;
  }
  return detail;
}

MeshData BuildShapeMesh(const ShapeDetail& detail) {
  MeshData mesh;
  MeshBuilder out(mesh);
  switch (detail.kind) {
    case ShapeKind::RoundedBox: BuildRoundedBox(out, detail.segments, detail.cornerRadius); break;
    case ShapeKind::Cylinder: BuildCylinder(out, detail.segments); break;
    case ShapeKind::Cone: BuildCone(out, detail.segments); break;
    // A sphere needs about half as many steps from pole to pole as around, since that way is half
    // a turn. The minimum of 2 keeps a row between the poles.
    case ShapeKind::Sphere: BuildRoundBody(out, detail.segments, std::max(2, detail.segments / 2), 0); break;
    case ShapeKind::Capsule: {
      // An even ring count puts a row on the equator, where the two halves part.
      const int rings = std::max(2, detail.segments / 2) & ~1;
      BuildRoundBody(out, detail.segments, std::max(2, rings), 1.0f);
      break;
    }
    case ShapeKind::Plane: {
      const Vector3 up(0, 1, 0);
      const uint32_t a = out.Vertex({-0.5f, 0, -0.5f}, up), b = out.Vertex({0.5f, 0, -0.5f}, up);
      const uint32_t c = out.Vertex({0.5f, 0, 0.5f}, up), d = out.Vertex({-0.5f, 0, 0.5f}, up);
      out.Quad(a, b, c, d);
      break;
    }
    case ShapeKind::Torus: BuildTorus(out, detail.segments, detail.innerRadius); break;
    case ShapeKind::Ring: BuildFlatRing(out, detail.segments, detail.innerRadius, 0.5f, 0, true); break;
    case ShapeKind::Box:
    case ShapeKind::Count: BuildBox(out); break;
  }
  return mesh;
}

}  // namespace platform
