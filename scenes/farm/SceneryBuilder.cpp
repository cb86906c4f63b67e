// What lies around the farm's facilities: a meadow out to the horizon, a wooden fence with a
// belt of woods beyond it, and flowers along the paths. Only looks: nothing here blocks anyone.
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"

using platform::GameObject;
using platform::ShapeKind;
using platform::Vector3;

namespace {

using FarmShapes::Part;

// The same scenery on every start, without touching the game's own random sequence.
class Scatter {
 public:
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float low, float high) { return low + (high - low) * Next(); }

 private:
  uint32_t state = 16;
};

constexpr float kMeadowTile = 40;
constexpr float kFence = 45.5f;  // just beyond where anyone can walk
constexpr unsigned kCrowns[] = {0x4E9A3A, 0x5FAE45, 0x3F8A34};
constexpr unsigned kPetals[] = {0xF7A1C4, 0xFFE066, 0xFFFFFF, 0xE76F51};

void Tree(GameObject* parent, Vector3 at, float size, unsigned crown) {
  GameObject* tree = GameObject::Create("Tree", parent);
  tree->transform().localPosition = at;
  Part("Trunk", tree, ShapeKind::Cylinder, 0x8B5A2B, {0, 0.6f * size, 0}, {0.35f * size, 1.2f * size, 0.35f * size},
       false);
  Part("Crown", tree, ShapeKind::Cone, crown, {0, 2.2f * size, 0}, {1.8f * size, 2.6f * size, 1.8f * size}, false);
}

void Flowers(GameObject* parent, Vector3 at, Scatter& scatter) {
  GameObject* bed = GameObject::Create("Flowers", parent);
  bed->transform().localPosition = at;
  Part("Leaves", bed, ShapeKind::Sphere, 0x5FAE45, {0, 0.12f, 0}, {0.9f, 0.3f, 0.7f}, false);
  for (int i = 0; i < 3; ++i) {
    const unsigned petal = kPetals[static_cast<size_t>(scatter.Next() * 3.99f)];
    Part("Bloom", bed, ShapeKind::Sphere, petal, {scatter.Range(-0.35f, 0.35f), 0.32f, scatter.Range(-0.25f, 0.25f)},
         Vector3(0.22f), false);
  }
}

}  // namespace

void BuildScenery(FarmBuildContext& context) {
  GameObject* scenery = GameObject::Create("Scenery", context.root);
  // The meadow reaches into the haze of any view the camera takes, so no edge shows. It is laid
  // in tiles: the haze is worked out at the corners of each, and one huge quad would be all haze.
  for (float x = -200; x < 200; x += kMeadowTile) {
    for (float z = -200; z < 200; z += kMeadowTile) {
      const Vector3 centre{x + kMeadowTile * 0.5f, -0.02f, z + kMeadowTile * 0.5f};
      Part("Meadow", scenery, ShapeKind::Plane, 0x74BC52, centre, {kMeadowTile, 1, kMeadowTile}, false);
    }
  }
  Scatter scatter;
  // The fence: rails between posts along the square's four sides.
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float fixed = side % 2 == 0 ? -kFence : kFence;
    for (float t = -kFence; t < kFence; t += 4) {
      const Vector3 post = alongX ? Vector3(t, 0, fixed) : Vector3(fixed, 0, t);
      Part("Post", scenery, ShapeKind::Box, 0xA0522D, post + Vector3(0, 0.55f, 0), {0.25f, 1.1f, 0.25f}, false);
      const Vector3 middle = post + (alongX ? Vector3(2, 0, 0) : Vector3(0, 0, 2));
      const Vector3 rail = alongX ? Vector3(4, 0.14f, 0.1f) : Vector3(0.1f, 0.14f, 4);
      Part("Rail", scenery, ShapeKind::Box, 0xC68642, middle + Vector3(0, 0.75f, 0), rail, false);
      Part("Rail", scenery, ShapeKind::Box, 0xC68642, middle + Vector3(0, 0.4f, 0), rail, false);
    }
  }
  // Woods beyond the fence, staggered in two rows.
  for (int side = 0; side < 4; ++side) {
    for (float t = -kFence - 6; t <= kFence + 6; t += 7) {
      for (int row = 0; row < 2; ++row) {
        const float out = kFence + 3.5f + static_cast<float>(row) * 5 + scatter.Range(-1, 1);
        const float along = t + static_cast<float>(row) * 3.5f + scatter.Range(-1.2f, 1.2f);
        Vector3 at;
        switch (side) {
          case 0: at = {along, 0, -out}; break;
          case 1: at = {along, 0, out}; break;
          case 2: at = {-out, 0, along}; break;
          default: at = {out, 0, along}; break;
        }
        Tree(scenery, at, scatter.Range(1.0f, 1.5f), kCrowns[static_cast<size_t>(scatter.Next() * 2.99f)]);
      }
    }
  }
  // Flowers on both sides of the two paths, clear of the crossing.
  for (float z = -27; z <= 27; z += 6) {
    if (z > 1 && z < 11) continue;
    for (float x : {-3.0f, 3.0f}) Flowers(scenery, {x + scatter.Range(-0.3f, 0.3f), 0, z}, scatter);
  }
  for (float x = -22; x <= 22; x += 7) {
    if (x > -5 && x < 5) continue;
    for (float z : {3.1f, 8.9f}) Flowers(scenery, {x, 0, z + scatter.Range(-0.2f, 0.2f)}, scatter);
  }
}
