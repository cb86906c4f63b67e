// The one way the farm's builders make a part of a facility: a shape with a colour and a place.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Look.h"

namespace FarmShapes {

// A child with a Look of the shape and colour (0xRRGGBB), at a local position and scale.
inline platform::GameObject* Part(const std::string& name, platform::GameObject* parent, platform::ShapeKind shape,
                                  unsigned colour, platform::Vector3 position, platform::Vector3 scale,
                                  bool shadow = false) {
  platform::GameObject* part = platform::GameObject::Create(name, parent);
  part->transform().localPosition = position;
  part->transform().localScale = scale;
  part->AddComponent<platform::Look>(shape, platform::Color::FromHex(colour), shadow);
  return part;
}

}  // namespace FarmShapes
