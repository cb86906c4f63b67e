// Furniture models built from the engine's shapes, each a handful of parts around its origin
// (the middle of its footprint on the floor), about 3 units across.
#include "scenes/deco/DecoModels.h"

#include <functional>
#include <map>

#include "platform/GameObject.h"
#include "presentation/anim/AnimAppearDeco.h"
#include "platform/Template.h"
#include "scenes/farm/FarmShapes.h"

using platform::GameObject;
using platform::ShapeKind;
using platform::Vector3;

namespace DecoModels {
namespace {

constexpr ShapeKind Box = ShapeKind::Box;
constexpr ShapeKind Round = ShapeKind::RoundedBox;
constexpr ShapeKind Cyl = ShapeKind::Cylinder;
constexpr ShapeKind Cone = ShapeKind::Cone;
constexpr ShapeKind Ball = ShapeKind::Sphere;
constexpr ShapeKind Torus = ShapeKind::Torus;

// Adds one part under the model's root and hands it back, so a recipe can still adjust its Look,
// as the veil and the glass panes do with opacity. Position is the part's centre measured from the
// model's origin, scale is its full size along its own axes before the euler turn in degrees, and
// the colour is 0xRRGGBB.
GameObject* P(GameObject* root, ShapeKind shape, unsigned colour, Vector3 position, Vector3 scale,
              Vector3 euler = Vector3(0)) {
  GameObject* part = FarmShapes::Part("Part", root, shape, colour, position, scale, false, euler);
  // The corner radius is set for rounded boxes alone. Look is used without a null check, so
  // FarmShapes::Part has to have attached one by now.
  if (shape == Round) part->GetComponent<platform::Look>()->cornerRadius = 0.2f;
  return part;
}

// Puts four square posts at the corners (±halfX, ±halfZ). Centring them at half their height makes
// them stand on the floor at y = 0 and end exactly at height, so pass the level of the underside
// they carry, or slightly more, to leave no gap.
void Legs(GameObject* root, float halfX, float halfZ, float height, unsigned colour, float thick = 0.18f) {
  for (float x : {-halfX, halfX}) {
    for (float z : {-halfZ, halfZ}) P(root, Box, colour, {x, height / 2, z}, {thick, height, thick});
  }
}

// A sofa 3 wide facing -z: seat, back, arms, cushions.
void Sofa(GameObject* root, unsigned body, unsigned cushionA, unsigned cushionB, unsigned cushionC, bool roundArms) {
  // The seat is centred at 0.45 and 0.6 high, so it runs from y = 0.15 to 0.75. The legs at the
  // end of this function are 0.15 high and fill the space beneath it; raising the seat means
  // lengthening them too.
  P(root, Round, body, {0, 0.45f, 0}, {3.2f, 0.6f, 1.3f});
  P(root, Round, body, {0, 1.05f, 0.5f}, {3.2f, 1.1f, 0.35f});
  if (roundArms) {
    // A cylinder stands along y. Turned 90 degrees about x it lies front to back, so its 1.3
    // height becomes the arm's depth and matches the depth of the seat.
    for (float x : {-1.6f, 1.6f}) P(root, Cyl, body, {x, 0.85f, 0}, {0.5f, 1.3f, 0.5f}, {90, 0, 0});
  } else {
    for (float x : {-1.5f, 1.5f}) P(root, Round, body, {x, 0.8f, 0}, {0.35f, 0.8f, 1.3f});
  }
  const unsigned cushions[] = {cushionA, cushionB, cushionC};
  // Centres fall at x = -0.9, 0 and 0.9; at 0.85 wide, neighbours stay 0.05 apart. The undersides
  // lie at y = 0.71, a little inside the seat, so no gap shows.
  for (int i = 0; i < 3; ++i) P(root, Round, cushions[i], {-0.9f + 0.9f * i, 0.82f, -0.05f}, {0.85f, 0.22f, 1.0f});
  Legs(root, 1.4f, 0.5f, 0.15f, 0x4A3020, 0.15f);
}

// Maps a template name to the function that adds its parts to an empty root. The map is built on
// the first call and kept until the program ends, so the returned reference stays valid. It is
// sorted by name, which fixes the order Names() and the catalogue message use. A key has to match
// the catalogue's obj text exactly, and a key entered twice would keep just one recipe.
const std::map<std::string, std::function<void(GameObject*)>>& Recipes() {
  static const std::map<std::string, std::function<void(GameObject*)>> recipes = {
      // Living room: the sofa.
      {"deco_sofa_cosy", [](GameObject* r) { Sofa(r, 0xC0504D, 0xF3D9B1, 0xF3D9B1, 0xF3D9B1, false); }},
      {"deco_sofa_patchwork", [](GameObject* r) { Sofa(r, 0x8E6B4A, 0x3E7CB1, 0xF0AD4E, 0x5CB85C, false); }},
      {"deco_sofa_chesterfield",
       [](GameObject* r) {
         Sofa(r, 0x2E6B4F, 0x2E6B4F, 0x3C8562, 0x2E6B4F, true);
         // The front of the back rest is at z = 0.325, so studs 0.12 across centred at z = 0.3
         // stick out by about half.
         for (float x : {-1.0f, 0.0f, 1.0f}) P(r, Ball, 0xF5C542, {x, 1.35f, 0.3f}, Vector3(0.12f));
       }},
      {"deco_sofa_corner",
       [](GameObject* r) {
         Sofa(r, 0x6C8EBF, 0xE8EEF7, 0xB8C9E6, 0xE8EEF7, false);
         // The side wing has the same height and thickness as the main seat. Its right edge at x =
         // -1.25 lies inside the main seat, whose left edge is at -1.6, so the two join without a
         // seam. It reaches forward to z = -2.4, which makes this model lopsided about its origin.
         P(r, Round, 0x6C8EBF, {-1.9f, 0.45f, -1.2f}, {1.3f, 0.6f, 2.4f});
         P(r, Round, 0x6C8EBF, {-2.45f, 1.05f, -1.2f}, {0.35f, 1.1f, 2.4f});
         P(r, Round, 0xB8C9E6, {-1.9f, 0.82f, -1.4f}, {1.0f, 0.22f, 1.6f});
         P(r, Round, 0xF0AD4E, {-2.1f, 1.2f, -0.6f}, {0.3f, 0.6f, 0.6f});
       }},
      // Kitchen: the table, the bar, the stove, the dresser.
      {"deco_table_farmhouse",
       [](GameObject* r) {
         P(r, Box, 0xC68642, {0, 1.0f, 0}, {3.2f, 0.15f, 1.6f});
         // The table top's underside is at 1.0 - 0.075 = 0.925, so legs 0.95 high run slightly
         // into it.
         Legs(r, 1.4f, 0.65f, 0.95f, 0x8B5A2B);
         // A bench on either long side: it starts 1.025 from the middle while the table top ends
         // at 0.8, which keeps them visibly apart.
         for (float z : {-1.25f, 1.25f}) {
           P(r, Box, 0xA86B32, {0, 0.55f, z}, {2.8f, 0.12f, 0.45f});
           for (float x : {-1.2f, 1.2f}) P(r, Box, 0x8B5A2B, {x, 0.25f, z}, {0.14f, 0.5f, 0.35f});
         }
         P(r, Cyl, 0xFFFFFF, {-0.6f, 1.1f, 0}, {0.5f, 0.05f, 0.5f});
         P(r, Ball, 0xD9534F, {0.5f, 1.22f, 0.1f}, Vector3(0.25f));
       }},
      {"deco_table_bar",
       [](GameObject* r) {
         P(r, Box, 0x7A5236, {0, 0.55f, 0}, {3.0f, 1.1f, 0.8f});
         P(r, Box, 0xF4F1EA, {0, 1.15f, 0}, {3.3f, 0.12f, 1.1f});
         // Three stools on the -z side. Their seats end at z = -0.725 and the counter top begins
         // at -0.55, so they do not cut into each other.
         for (float x : {-1.0f, 0.0f, 1.0f}) {
           P(r, Cyl, 0x3A3A3A, {x, 0.4f, -1.0f}, {0.12f, 0.8f, 0.12f});
           P(r, Cyl, 0xD9534F, {x, 0.85f, -1.0f}, {0.55f, 0.12f, 0.55f});
         }
         P(r, Cyl, 0x5CB85C, {0.9f, 1.35f, 0.1f}, {0.3f, 0.3f, 0.3f});
       }},
      {"deco_stove_iron",
       [](GameObject* r) {
         P(r, Box, 0x3A3A3A, {0, 0.65f, 0}, {1.8f, 1.2f, 1.1f});
         P(r, Box, 0x4F4F4F, {0, 1.3f, 0}, {1.9f, 0.1f, 1.2f});
         // The stove's front face is at z = -0.55. This thin panel spans -0.57 to -0.55, so its
         // visible face is in front of the body; two faces in one plane would flicker.
         P(r, Box, 0xF0AD4E, {0, 0.55f, -0.56f}, {0.8f, 0.5f, 0.02f});
         P(r, Cyl, 0x4F4F4F, {0.6f, 2.3f, 0.35f}, {0.3f, 2.0f, 0.3f});
         P(r, Cyl, 0xD9534F, {-0.4f, 1.55f, 0}, {0.6f, 0.4f, 0.6f});
         P(r, Cyl, 0xC0C0C0, {0.3f, 1.42f, -0.1f}, {0.5f, 0.15f, 0.5f});
         Legs(r, 0.75f, 0.4f, 0.1f, 0x222222);
       }},
      {"deco_dresser_big",
       [](GameObject* r) {
         P(r, Box, 0x3E7CB1, {0, 0.6f, 0}, {2.8f, 1.2f, 0.9f});
         P(r, Box, 0xF4F1EA, {0, 1.25f, 0}, {2.9f, 0.1f, 1.0f});
         P(r, Box, 0x3E7CB1, {0, 2.2f, 0.3f}, {2.8f, 1.8f, 0.3f});
         for (float y : {1.8f, 2.5f}) P(r, Box, 0x336699, {0, y, 0.15f}, {2.7f, 0.08f, 0.35f});
         for (float x : {-0.9f, 0.0f, 0.9f}) {
           // Plates are flat cylinders turned upright, so the 0.05 becomes their thickness. Their
           // lowest point, 2.1 - 0.25 = 1.85, sits just above the lower shelf's top at 1.84.
           P(r, Cyl, 0xFFFFFF, {x, 2.1f, 0.12f}, {0.5f, 0.5f, 0.05f}, {90, 0, 0});
           P(r, Box, 0x336699, {x, 0.6f, -0.46f}, {0.75f, 0.9f, 0.04f});
           P(r, Ball, 0xF5C542, {x, 0.6f, -0.5f}, Vector3(0.1f));
         }
       }},
      // Bedroom: the bed, head against the wall behind (+z).
      {"deco_bed_straw",
       [](GameObject* r) {
         P(r, Round, 0xE8C547, {0, 0.3f, 0}, {2.2f, 0.6f, 3.2f});
         P(r, Round, 0xD4AF37, {0, 0.62f, 0.2f}, {1.9f, 0.1f, 2.4f});
         P(r, Round, 0xFFFFFF, {0, 0.75f, 1.1f}, {1.2f, 0.25f, 0.6f});
         P(r, Round, 0x8FB86B, {0, 0.7f, -0.6f}, {2.0f, 0.12f, 1.5f});
       }},
      {"deco_bed_quilted",
       [](GameObject* r) {
         P(r, Box, 0x8B5A2B, {0, 0.35f, 0}, {2.4f, 0.5f, 3.3f});
         P(r, Round, 0xFFFFFF, {0, 0.7f, 0}, {2.2f, 0.3f, 3.1f});
         // The quilt is moved towards the foot and ends at z = 0.7, while the pillows begin at
         // 0.875, so they stay uncovered. It is also 0.1 wider than the mattress, so it shows over
         // the sides.
         P(r, Round, 0xD9534F, {0, 0.88f, -0.4f}, {2.3f, 0.12f, 2.2f});
         for (float x : {-0.55f, 0.55f}) P(r, Round, 0xF3D9B1, {x, 0.95f, 1.15f}, {0.9f, 0.25f, 0.55f});
         P(r, Round, 0x8B5A2B, {0, 1.2f, 1.65f}, {2.5f, 1.7f, 0.2f});
       }},
      {"deco_bed_fourposter",
       [](GameObject* r) {
         P(r, Box, 0x6B4423, {0, 0.4f, 0}, {2.6f, 0.5f, 3.4f});
         P(r, Round, 0xF4F1EA, {0, 0.75f, 0}, {2.4f, 0.3f, 3.2f});
         P(r, Round, 0x3E7CB1, {0, 0.93f, -0.4f}, {2.5f, 0.12f, 2.3f});
         for (float x : {-0.6f, 0.6f}) P(r, Round, 0xFFFFFF, {x, 1.0f, 1.2f}, {0.9f, 0.25f, 0.55f});
         // Legs doubles as the four bed posts here: they run from the floor to 3.4, and the rails
         // below are centred at 3.35 on the same x and z values. Change the corner offsets in all
         // three lines together.
         Legs(r, 1.25f, 1.65f, 3.4f, 0x6B4423, 0.2f);
         for (float x : {-1.25f, 1.25f}) P(r, Box, 0x6B4423, {x, 3.35f, 0}, {0.15f, 0.15f, 3.4f});
         for (float z : {-1.65f, 1.65f}) P(r, Box, 0x6B4423, {0, 3.35f, z}, {2.6f, 0.15f, 0.15f});
       }},
      {"deco_bed_canopy",
       [](GameObject* r) {
         P(r, Round, 0xFFFFFF, {0, 0.45f, 0}, {2.4f, 0.7f, 3.2f});
         P(r, Round, 0xF7A8C4, {0, 0.85f, -0.4f}, {2.5f, 0.12f, 2.3f});
         for (float x : {-0.55f, 0.55f}) P(r, Round, 0xFFE4EE, {x, 0.95f, 1.15f}, {0.9f, 0.25f, 0.55f});
         P(r, Cyl, 0xE0E0E0, {0, 2.0f, 0}, {0.08f, 4.0f, 0.08f});
         GameObject* veil = P(r, Cone, 0xF7A8C4, {0, 2.4f, 0}, {3.4f, 2.6f, 3.8f});
         // The veil is wider and longer than the bed, so at full opacity it would hide it.
         veil->GetComponent<platform::Look>()->opacity = 0.55f;
         P(r, Ball, 0xF5C542, {0, 3.8f, 0}, Vector3(0.3f));
       }},
      {"deco_bed_royal",
       [](GameObject* r) {
         P(r, Round, 0xF5C542, {0, 0.4f, 0}, {2.8f, 0.6f, 3.5f});
         P(r, Round, 0x7B3F9E, {0, 0.8f, -0.3f}, {2.7f, 0.3f, 2.8f});
         for (float x : {-0.7f, 0.0f, 0.7f}) P(r, Round, 0xFFFFFF, {x, 1.0f, 1.3f}, {0.65f, 0.3f, 0.5f});
         P(r, Round, 0x7B3F9E, {0, 1.5f, 1.8f}, {2.9f, 2.2f, 0.25f});
         for (float x : {-1.0f, 0.0f, 1.0f}) P(r, Ball, 0xF5C542, {x, 2.75f, 1.8f}, Vector3(0.35f));
         P(r, Cone, 0xF5C542, {0, 3.2f, 1.8f}, {0.4f, 0.6f, 0.4f});
       }},
      // Bathroom: the bath.
      {"deco_bath_tub",
       [](GameObject* r) {
         P(r, Cyl, 0xA0522D, {0, 0.45f, 0}, {1.8f, 0.9f, 1.8f});
         // The hoops are 1.85 across against the barrel's 1.8, which leaves them showing outside
         // its wall.
         for (float y : {0.2f, 0.7f}) P(r, Torus, 0x5A3A1E, {0, y, 0}, {1.85f, 0.4f, 1.85f});
         P(r, Cyl, 0x7FC8F8, {0, 0.86f, 0}, {1.6f, 0.05f, 1.6f});
         P(r, Box, 0xC68642, {1.4f, 0.4f, 0}, {0.5f, 0.8f, 0.5f});
         P(r, Ball, 0xFFFFFF, {-0.3f, 0.95f, 0.2f}, Vector3(0.3f));
       }},
      {"deco_bath_clawfoot",
       [](GameObject* r) {
         P(r, Round, 0xFFFFFF, {0, 0.75f, 0}, {1.4f, 0.9f, 2.8f});
         P(r, Round, 0x7FC8F8, {0, 1.15f, 0}, {1.15f, 0.1f, 2.5f});
         for (float x : {-0.55f, 0.55f}) {
           for (float z : {-1.1f, 1.1f}) P(r, Ball, 0xF5C542, {x, 0.2f, z}, Vector3(0.3f));
         }
         P(r, Cyl, 0xF5C542, {0, 1.5f, 1.35f}, {0.12f, 0.8f, 0.12f});
         P(r, Cyl, 0xF5C542, {0, 1.85f, 1.2f}, {0.12f, 0.35f, 0.12f}, {90, 0, 0});
         P(r, Round, 0xF0AD4E, {0.9f, 0.9f, -1.2f}, {0.5f, 0.1f, 0.5f});
       }},
      {"deco_bath_shower",
       [](GameObject* r) {
         P(r, Box, 0xDDE7EE, {0, 0.1f, 0}, {2.2f, 0.2f, 2.2f});
         P(r, Cyl, 0xB0B8C0, {0.9f, 1.6f, 0.9f}, {0.12f, 3.0f, 0.12f});
         // The arm lies flat and diagonal, joining the pole at (0.9, 0.9) to the shower head over
         // the centre. That distance is 0.9 × √2, about 1.27, hence the length of 1.3 and the
         // midpoint at 0.45.
         P(r, Cyl, 0xB0B8C0, {0.45f, 3.1f, 0.45f}, {0.1f, 1.3f, 0.1f}, {90, 45, 0});
         P(r, Cyl, 0xC0C8D0, {0, 3.05f, 0}, {0.9f, 0.1f, 0.9f});
         for (float x : {-1.05f, 0.0f}) {
           // The loop value also picks the pane. At x = -1.05 it is the left side, thin along x;
           // at x = 0 it is the front, moved to z = -1.05 and thin along z. The exact comparison
           // holds because both values are literals. The other two sides stay open.
           GameObject* glass = P(r, Box, 0xBFE6FF, {x, 1.3f, x == 0.0f ? -1.05f : 0},
                                 x == 0.0f ? Vector3(2.1f, 2.4f, 0.05f) : Vector3(0.05f, 2.4f, 2.1f));
           glass->GetComponent<platform::Look>()->opacity = 0.45f;
         }
         for (int i = 0; i < 5; ++i) {
           // Five drops, 0.15 apart in x, are staggered by index: heights go 2.2, 1.85, 1.5, 2.2,
           // 1.85 and depth alternates between 0 and 0.1.
           GameObject* drop =
               P(r, Ball, 0x7FC8F8, {-0.3f + 0.15f * i, 2.2f - 0.35f * (i % 3), 0.1f * (i % 2)}, Vector3(0.12f));
           drop->GetComponent<platform::Look>()->opacity = 0.8f;
         }
       }},
      // Porch: a seat or a piece for the garden door.
      {"deco_porch_rocker",
       [](GameObject* r) {
         P(r, Box, 0xC68642, {0, 0.8f, 0}, {1.2f, 0.12f, 1.1f});
         P(r, Box, 0xC68642, {0, 1.6f, 0.55f}, {1.2f, 1.5f, 0.12f}, {-10, 0, 0});
         for (float x : {-0.55f, 0.55f}) {
           P(r, Torus, 0x8B5A2B, {x, 0.75f, 0}, {2.2f, 0.1f, 2.2f}, {0, 0, 90});
           P(r, Box, 0x8B5A2B, {x, 0.45f, 0}, {0.1f, 0.7f, 0.1f});
           P(r, Box, 0x8B5A2B, {x, 1.15f, -0.1f}, {0.12f, 0.1f, 1.0f});
         }
         P(r, Round, 0x5CB85C, {0, 0.92f, 0}, {1.0f, 0.12f, 0.9f});
       }},
      {"deco_porch_flowercart",
       [](GameObject* r) {
         P(r, Box, 0xC68642, {0, 0.9f, 0}, {2.4f, 0.7f, 1.4f});
         // Turned on edge, a wheel of diameter 1.0 centred at y = 0.5 just touches the floor.
         for (float x : {-0.7f, 0.7f}) P(r, Cyl, 0x6B4423, {x, 0.5f, -0.75f}, {1.0f, 0.12f, 1.0f}, {90, 0, 0});
         P(r, Box, 0x8B5A2B, {1.7f, 0.9f, 0}, {1.2f, 0.1f, 0.1f});
         const unsigned flowers[] = {0xD9534F, 0xF0AD4E, 0xF7A8C4, 0xFFFFFF, 0x9B59B6, 0xF5C542};
         // The count has to match the flowers array. Bunches run from x = -0.8 to 0.8 in steps of
         // 0.32, alternating between a front and a back row; the bloom sits above its leaves and
         // slightly forward, so it is not buried in them.
         for (int i = 0; i < 6; ++i) {
           const float x = -0.8f + 0.32f * i, z = (i % 2) ? 0.3f : -0.2f;
           P(r, Ball, 0x4E9A3A, {x, 1.35f, z}, Vector3(0.45f));
           P(r, Ball, flowers[i], {x, 1.6f, z - 0.1f}, Vector3(0.28f));
         }
       }},
      {"deco_porch_hammock",
       [](GameObject* r) {
         for (float x : {-1.8f, 1.8f}) P(r, Cyl, 0x8B5A2B, {x, 1.2f, 0}, {0.25f, 2.4f, 0.25f});
         // Two flat halves form the sag. The opposite 14 degree tilts lift the outer ends to the
         // posts and lower the inner ends to about y = 0.82, where they meet under the stripes at
         // 0.85.
         P(r, Round, 0xF0AD4E, {-0.9f, 1.05f, 0}, {1.9f, 0.15f, 1.1f}, {0, 0, -14});
         P(r, Round, 0xF0AD4E, {0.9f, 1.05f, 0}, {1.9f, 0.15f, 1.1f}, {0, 0, 14});
         for (float z : {-0.4f, 0.0f, 0.4f}) P(r, Box, 0xD9534F, {0, 0.85f, z}, {0.6f, 0.06f, 0.12f});
         P(r, Round, 0xFFFFFF, {-1.1f, 1.25f, 0}, {0.5f, 0.2f, 0.7f});
       }},
      {"deco_porch_fountain",
       [](GameObject* r) {
         P(r, Cyl, 0xB8B8B0, {0, 0.3f, 0}, {3.0f, 0.6f, 3.0f});
         GameObject* pool = P(r, Cyl, 0x4FA9E0, {0, 0.55f, 0}, {2.6f, 0.1f, 2.6f});
         pool->GetComponent<platform::Look>()->opacity = 0.85f;
         P(r, Cyl, 0xA8A8A0, {0, 1.2f, 0}, {0.4f, 1.4f, 0.4f});
         P(r, Cyl, 0xB8B8B0, {0, 1.95f, 0}, {1.4f, 0.25f, 1.4f});
         P(r, Cyl, 0xA8A8A0, {0, 2.4f, 0}, {0.25f, 0.8f, 0.25f});
         GameObject* spout = P(r, Ball, 0x7FC8F8, {0, 2.95f, 0}, Vector3(0.45f));
         spout->GetComponent<platform::Look>()->opacity = 0.8f;
       }},
  };
  return recipes;
}

}  // namespace

// Makes one template per recipe. A name that is already registered is skipped, so a second call
// changes nothing and an earlier template under that name wins. The factory captures the name and
// the recipe by value and runs later, when a piece is created.
void RegisterAll() {
  for (const auto& [name, build] : Recipes()) {
    if (platform::Templates::Find(name)) continue;
    platform::Templates::Register(name, [name, build](GameObject* parent) {
      GameObject* root = GameObject::Create(name, parent);
      // The parts go in before the animation component, so it is attached to a complete model.
      build(root);
      // Each time a piece shows (the house opens, the player chooses it) it drops in with a burst.
      root->AddComponent<AnimAppearDeco>();
      return root;
    });
  }
}

// Asks the recipe map rather than the registered templates, so the catalogue can be checked before
// RegisterAll has run. The match is exact, including case.
bool Has(const std::string& name) { return Recipes().count(name) > 0; }

// Returns a fresh copy in alphabetical order, which the caller may change freely.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : Recipes()) names.push_back(entry.first);
  return names;
}

// Walks rooms and items in catalogue order and stops at the first unknown model, so later mistakes
// appear only after that one is corrected. Room and item numbers in the message count from 0. An
// empty catalogue passes.
std::string CheckCatalogue(const GameData& data) {
  const auto& rooms = data.DataDeco.listItemDeco;
  for (size_t r = 0; r < rooms.size(); ++r) {
    for (size_t i = 0; i < rooms[r].listDeco.size(); ++i) {
      const auto& item = rooms[r].listDeco[i];
      if (Has(item.obj)) continue;
      std::string known;
      // The separator is left out while the list is empty, giving "deco_bath_clawfoot,
      // deco_bath_shower, ..." with no leading comma.
      for (const std::string& name : Names()) known += (known.empty() ? "" : ", ") + name;
      return "decorations.json: room " + std::to_string(r) + " (\"" + rooms[r].name + "\"): item " + std::to_string(i) +
             " (\"" + item.name + "\"): field \"obj\": \"" + item.obj + "\" is not a model of the house; use one of " +
             known;
    }
  }
  return "";
}

}  // namespace DecoModels
