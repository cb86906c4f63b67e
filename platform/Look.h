// The look of a world object: which low-poly shape the window draws for it, in what colour.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Unit-size shapes, centred on the object's origin, before the transform's scale:
// Box, RoundedBox and Sphere fill the cube from -0.5 to 0.5; Cylinder and Cone are 1 wide and
// 1 tall (the cone's tip up); Capsule is 1 wide and 2 tall, so its ends stay round under a
// uniform scale; Plane is a 1 x 1 square and Ring a flat circle of diameter 1, both lying on
// the object's XZ plane facing +Y; Torus lies flat too, 1 across its outer edge.
enum class ShapeKind : uint8_t { Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Plane, Torus, Ring, Count };

const char* ShapeKindName(ShapeKind kind);
// The shape of that name ("Capsule"), or fallback for a name that is none.
ShapeKind ShapeKindFromName(std::string_view name, ShapeKind fallback);

// Shape, colour and shadow of an object. Drawn with the object's world matrix while the
// object is active in the hierarchy; a zero scale hides it. Headless runs ignore it.
class Look : public Component {
 public:
  Look();
  explicit Look(ShapeKind kind, const Color& color = Color(), bool castShadow = true);
  ~Look() override;

  ShapeKind shape = ShapeKind::Box;
  Color color;
  float opacity = 1;  // multiplies color.a; below 1 the object is drawn see-through, after the solids
  bool castShadow = true;  // a soft dark disc on the ground (y = 0) under the object
  // Shape details; 0 picks the shape's own default. Objects that share a shape and the same
  // details share one mesh.
  int segments = 0;          // around the axis (Cylinder, Cone, Sphere, Capsule, Torus, Ring)
  float innerRadius = 0;     // Ring: radius of the hole (0..0.5, 0 = a full disc); Torus: tube radius
  float cornerRadius = 0;    // RoundedBox: radius of the rounded edges (0..0.5 of the unit box)

  // Every Look that exists in the process, in no particular order.
  static const std::vector<Look*>& All();
  // Beside All(), one mark a Look: 1 where its object is active in the hierarchy, which is what
  // the window draws. The renderer walks the marks instead of the scene tree, so objects without
  // a Look, and hidden ones, cost it a byte each. Kept as objects are shown, hidden, given a
  // Look or destroyed.
  static const std::vector<uint8_t>& ShownMarks();
  bool shown() const;

 private:
  friend class GameObject;
  void SetShown(bool shown);

  size_t registryIndex = 0;
};

}  // namespace platform
