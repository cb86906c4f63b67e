// The farm's ground and the sandy paths across it: drawn by the farm scene, kept free by the
// placement check.
#pragma once

namespace FarmGround {

// The ground is a square centred on the origin.
constexpr float kHalfSide = 45;

struct Strip {
  const char* name;
  float x, z;          // centre
  float width, depth;  // along x and z
};

constexpr Strip kPaths[] = {{"the path to the main house", 0, 0, 4, 60}, {"the cross path", 0, 6, 50, 4}};

}  // namespace FarmGround
