// Product model templates built from the catalogue's mesh and colour.
#include "farm/ProductModel.h"

#include <cstdlib>
#include <string>

#include "platform/GameObject.h"
#include "platform/Look.h"

namespace {

platform::ShapeKind ShapeOf(const std::string& mesh) {
  for (int kind = 0; kind < static_cast<int>(platform::ShapeKind::Count); ++kind) {
    const auto shape = static_cast<platform::ShapeKind>(kind);
    if (mesh == platform::ShapeKindName(shape)) return shape;
  }
  return platform::ShapeKind::Sphere;
}

platform::Color ColourOf(const std::string& hex) {
  if (hex.size() == 7 && hex[0] == '#') {
    return platform::Color::FromHex(static_cast<unsigned>(std::strtoul(hex.c_str() + 1, nullptr, 16)));
  }
  return platform::Color::FromHex(0xFFFFFF);
}

}  // namespace

const platform::Template& ProductModel::TemplateOf(const ItemProduct& product) {
  if (const platform::Template* known = platform::Templates::Find(product.obj)) return *known;
  const platform::ShapeKind shape = ShapeOf(product.mesh);
  const platform::Color colour = ColourOf(product.mat_product);
  const std::string name = product.obj;
  return platform::Templates::Register(name, [name, shape, colour](platform::GameObject* parent) {
    platform::GameObject* model = platform::GameObject::Create(name, parent);
    platform::GameObject* body = platform::GameObject::Create("Body", model);
    // Sitting on the ground: the unit shapes are centred on their origin.
    const bool tall = shape == platform::ShapeKind::Capsule;
    body->transform().localPosition = {0, tall ? 0.45f : 0.22f, 0};
    body->transform().localScale = platform::Vector3(0.45f);
    body->AddComponent<platform::Look>(shape, colour);
    return model;
  });
}
