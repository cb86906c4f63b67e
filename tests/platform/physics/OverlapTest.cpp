// Overlap tests between boxes (turned), spheres and capsules, and colliders following transforms.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WorldShape.h"

using platform::EulerDegrees;
using platform::Vector3;
using platform::WorldShape;

namespace {

// Takes the full size, as BoxCollider does, and halves it because WorldShape::Box wants half
// extents; the default box is a unit cube reaching 0.5 from its centre on each axis.
WorldShape Box(Vector3 center, Vector3 euler = {}, Vector3 size = {1, 1, 1}) {
  return WorldShape::Box(center, EulerDegrees(euler), size * 0.5f);
}
WorldShape Sphere(Vector3 center, float radius) { return WorldShape::Sphere(center, radius); }
// The points a and b are the ends of the inner segment, not the tips: a capsule from y = 0 to y =
// 2 with radius 0.5 spans y = -0.5 to 2.5.
WorldShape Capsule(Vector3 a, Vector3 b, float radius) { return WorldShape::Capsule(a, b, radius); }

// One row of the table. The name also becomes the test's name once its punctuation is replaced, so
// two rows must not differ by punctuation alone: gtest refuses duplicate names.
struct OverlapCase {
  std::string name;
  WorldShape a;
  WorldShape b;
  bool overlaps;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

// Needs no engine, because the rows are plain world-space shapes without game objects behind them.
class OverlapTable : public testing::TestWithParam<OverlapCase> {};

// The two shapes are often of different kinds, so each pair is asked in both orders; an answer
// that depended on argument order would fail here.
TEST_P(OverlapTable, AgreesBothWays) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(platform::Overlaps(c.a, c.b), c.overlaps) << c.name;
  EXPECT_EQ(platform::Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
}

// Many rows come in pairs that bracket the exact contact distance, so a small error in the maths
// flips one of them. Crossed edges meet at 0.707 + 0.707 = 1.414, tried at 1.35 and 1.5. The
// sphere by a box edge is 0.3 off on two axes, so 0.424 away, tried with radius 0.4 and 0.45. The
// box on a corner meets the turned face at 0.5 + 0.707 = 1.207 along the diagonal; 0.8 on both
// axes gives 1.131, and 0.95 gives 1.344.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTable,
    testing::Values(
        OverlapCase{"boxes apart", Box({0, 0, 0}), Box({1.05f, 0, 0}), false},
        OverlapCase{"boxes overlapping", Box({0, 0, 0}), Box({0.95f, 0.3f, -0.2f}), true},
        // A box turned 45 degrees about y reaches 0.707 along x.
        OverlapCase{"yawed box short of a box", Box({0, 0, 0}), Box({1.3f, 0, 0}, {0, 45, 0}), false},
        OverlapCase{"yawed box corner into a box", Box({0, 0, 0}), Box({1.15f, 0, 0}, {0, 45, 0}), true},
        // Bounds overlap, but the turned box's face separates them.
        OverlapCase{"yawed box beside a corner", Box({0, 0, 0}, {0, 45, 0}), Box({0.95f, 0, 0.95f}), false},
        OverlapCase{"yawed box on a corner", Box({0, 0, 0}, {0, 45, 0}), Box({0.8f, 0, 0.8f}), true},
        OverlapCase{"both yawed, faces apart", Box({0, 0, 0}, {0, 30, 0}, {4, 1, 1}),
                    Box({0, 0, 1.2f}, {0, 30, 0}, {4, 1, 1}), false},
        OverlapCase{"both yawed, faces meeting", Box({0, 0, 0}, {0, 30, 0}, {4, 1, 1}),
                    Box({0, 0, 0.9f}, {0, 30, 0}, {4, 1, 1}), true},
        // Crossed edges: only an edge-by-edge axis (here the y axis) separates them.
        OverlapCase{"crossed edges apart", Box({0, 0, 0}, {0, 0, 45}), Box({0, 1.5f, 0}, {45, 0, 0}), false},
        OverlapCase{"crossed edges touching", Box({0, 0, 0}, {0, 0, 45}), Box({0, 1.35f, 0}, {45, 0, 0}), true},
        OverlapCase{"sphere off a box edge", Box({0, 0, 0}), Sphere({0.8f, 0.8f, 0}, 0.4f), false},
        OverlapCase{"sphere on a box edge", Box({0, 0, 0}), Sphere({0.8f, 0.8f, 0}, 0.45f), true},
        OverlapCase{"sphere at a yawed box corner", Box({0, 0, 0}, {0, 45, 0}), Sphere({1, 0, 0}, 0.3f), true},
        OverlapCase{"sphere off a yawed box face", Box({0, 0, 0}, {0, 45, 0}), Sphere({0.8f, 0, 0.8f}, 0.3f), false},
        OverlapCase{"sphere inside a box", Box({0, 0, 0}, {}, {4, 4, 4}), Sphere({0.5f, 0, 0}, 0.1f), true},
        OverlapCase{"standing capsule beside a box", Box({0, 0, 0}), Capsule({1.05f, 0.5f, 0}, {1.05f, 1.5f, 0}, 0.5f),
                    false},
        OverlapCase{"standing capsule against a box", Box({0, 0, 0}), Capsule({0.95f, 0.5f, 0}, {0.95f, 1.5f, 0}, 0.5f),
                    true},
        OverlapCase{"lying capsule above a box", Box({0, 0, 0}), Capsule({-2, 1.2f, 0}, {2, 1.2f, 0}, 0.5f), false},
        OverlapCase{"lying capsule on a box", Box({0, 0, 0}), Capsule({-2, 0.9f, 0}, {2, 0.9f, 0}, 0.5f), true},
        OverlapCase{"capsule through a yawed box", Box({0, 0, 0}, {0, 45, 0}, {0.2f, 0.2f, 0.2f}),
                    Capsule({-3, 0, -3}, {3, 0, 3}, 0.05f), true},
        OverlapCase{"capsule past a yawed box corner", Box({0, 0, 0}, {0, 45, 0}),
                    Capsule({0.8f, -1, 0}, {0.8f, 1, 0}, 0.05f), false},
        OverlapCase{"spheres apart", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.49f), false},
        OverlapCase{"spheres touching", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.51f), true},
        OverlapCase{"sphere beside a capsule", Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Sphere({0.9f, 1, 0}, 0.39f), false},
        OverlapCase{"sphere against a capsule", Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Sphere({0.9f, 1, 0}, 0.41f), true},
        OverlapCase{"sphere over a capsule end", Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Sphere({0, 2.95f, 0}, 0.4f),
                    false},
        OverlapCase{"crossed capsules apart", Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
                    Capsule({0, 1.1f, -2}, {0, 1.1f, 2}, 0.5f), false},
        OverlapCase{"crossed capsules touching", Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
                    Capsule({0, 0.9f, -2}, {0, 0.9f, 2}, 0.5f), true},
        OverlapCase{"capsules end to end", Capsule({0, 0, 0}, {1, 0, 0}, 0.5f), Capsule({2.2f, 0, 0}, {3, 0, 0}, 0.5f),
                    false}),
    [](const testing::TestParamInfo<OverlapCase>& info) {
      // gtest accepts only letters, digits and underscores in a test name, so "both yawed, faces
      // apart" turns into "both_yawed__faces_apart". The cast is needed because isalnum is
      // undefined for negative char values.
      std::string name;
      for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

class ColliderShapeTest : public PhysicsFixture {};

// Scale and offset come from the parent and the turn from the child, so each expected number needs
// the whole chain of transforms.
TEST_F(ColliderShapeTest, ShapesFollowPositionRotationAndScaleOfTheHierarchy) {
  platform::GameObject* parent = platform::GameObject::Create("parent");
  parent->transform().localPosition = Vector3(10, 0, 0);
  parent->transform().localScale = Vector3(2, 2, 2);
  platform::GameObject* child = platform::GameObject::Create("child", parent);
  // With the parent at x = 10 and scale 2, this puts the child at world x = 12.
  child->transform().localPosition = Vector3(1, 0, 0);
  child->transform().SetLocalEulerAngles(Vector3(0, 90, 0));

  auto* box = child->AddComponent<platform::BoxCollider>();
  box->size = Vector3(1, 2, 4);
  // Off-centre along local z: the offset of 1 becomes 2 in world units and points along x, giving
  // 12 + 2 = 14.
  box->center = Vector3(0, 0, 1);
  const WorldShape boxShape = box->worldShape();
  // Centre: the parent's scale doubles the offset, the child's turn points local z along world x.
  EXPECT_NEAR(boxShape.center.x, 14, 1e-4);
  EXPECT_NEAR(boxShape.center.z, 0, 1e-4);
  // Half extents stay in the box's own axes, so the long side is still z here although it points
  // along world x: 4 x 2 / 2 = 4.
  EXPECT_NEAR(boxShape.halfExtents.z, 4, 1e-4);
  // Bounds are aligned to the world axes, unlike the half extents, so here the turn swaps the x
  // and z sizes.
  const platform::Bounds bounds = box->bounds();
  EXPECT_NEAR(bounds.max.x - bounds.min.x, 8, 1e-4);  // the long side now runs along x
  // The local x size of 1, doubled by the parent.
  EXPECT_NEAR(bounds.max.z - bounds.min.z, 2, 1e-4);

  auto* sphere = child->AddComponent<platform::SphereCollider>();
  sphere->radius = 0.5f;
  // The scales multiply down the chain, so y is 2 x 3 = 6 and the radius becomes 0.5 x 6 = 3; the
  // other axes would give only 1.
  child->transform().localScale = Vector3(1, 3, 1);  // the largest axis sizes a sphere
  EXPECT_NEAR(sphere->worldShape().radius, 3, 1e-4);

  auto* capsule = child->AddComponent<platform::CapsuleCollider>();
  capsule->radius = 0.25f;
  capsule->height = 2;
  capsule->direction = platform::CapsuleAxis::X;
  // Undoes the stretch used for the sphere, leaving the parent's factor of 2 as the only scale in
  // the capsule's numbers.
  child->transform().localScale = Vector3(1, 1, 1);
  // The height counts the round ends: 2 x 2 = 4 overall, less a scaled radius of 0.5 at both ends,
  // leaves a segment 3 long. The check takes the absolute difference, so either end may be
  // segmentA.
  const WorldShape capsuleShape = capsule->worldShape();
  // Local x of the turned child is world -z; the length doubles with the parent's scale.
  EXPECT_NEAR(std::abs(capsuleShape.segmentA.z - capsuleShape.segmentB.z), 4 - 2 * 0.5f, 1e-4);
  EXPECT_NEAR(capsuleShape.segmentA.x, capsuleShape.segmentB.x, 1e-4);
  EXPECT_NEAR(capsuleShape.radius, 0.5f, 1e-4);
}

}  // namespace
