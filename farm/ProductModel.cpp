// Product model templates built from the catalogue's mesh and colour.
#include "farm/ProductModel.h"

#include <cstdlib>
#include <string>

#include "platform/GameObject.h"
#include "platform/Look.h"

// Tries the kinds in enum order and returns the first whose name equals `mesh` exactly, so a
// difference in letter case is already a mismatch. Text that matches no kind gives the caller's
// fallback, never an error.
platform::ShapeKind ProductModel::ShapeOf(const ItemProduct& product, platform::ShapeKind fallback) {
  for (int kind = 0; kind < static_cast<int>(platform::ShapeKind::Count); ++kind) {
    const auto shape = static_cast<platform::ShapeKind>(kind);
    if (product.mesh == platform::ShapeKindName(shape)) return shape;
  }
  return fallback;
}

// The text must be exactly seven characters starting with '#', and the parse must stop right at
// its end. "#FF8000" is read from index 1 as 0xFF8000 and accepted; "#12G456" stops at the G, two
// digits in, and yields the fallback.
platform::Color ProductModel::ColourOf(const ItemProduct& product, platform::Color fallback) {
  const std::string& hex = product.mat_product;
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(hex.c_str() + 1, &end, 16);
  return end == hex.c_str() + 7 ? platform::Color::FromHex(static_cast<unsigned>(rgb)) : fallback;
}

// The lookup goes by `obj` alone, so when two products share that name, the one asked for first
// decides the look of both. The builder captures copies of name, shape and colour because it can
// run after this call has returned and must not depend on `product`.
const platform::Template& ProductModel::TemplateOf(const ItemProduct& product) {
  if (const platform::Template* known = platform::Templates::Find(product.obj)) return *known;
  const platform::ShapeKind shape = ShapeOf(product, platform::ShapeKind::Sphere);
  const platform::Color colour = ColourOf(product, platform::Color::FromHex(0xFFFFFF));
  const std::string name = product.obj;
  return platform::Templates::Register(name, [name, shape, colour](platform::GameObject* parent) {
    platform::GameObject* model = platform::GameObject::Create(name, parent);
    platform::GameObject* body = platform::GameObject::Create("Body", model);
    // Sitting on the ground: the unit shapes are centred on their origin.
    const bool tall = shape == platform::ShapeKind::Capsule;
    // The lift matches the 0.45 scale: 0.45 suits a capsule reaching one unit below its centre,
    // 0.22 a shape reaching about half a unit (0.5 * 0.45 = 0.225).
    body->transform().localPosition = {0, tall ? 0.45f : 0.22f, 0};
    body->transform().localScale = platform::Vector3(0.45f);
    body->AddComponent<platform::Look>(shape, colour);
    return model;
  });
}
