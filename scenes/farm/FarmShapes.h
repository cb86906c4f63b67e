// The one way the farm's builders make a part of a facility: a shape with a colour and a place.
#pragma once

#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "platform/GameObject.h"
#include "platform/Look.h"

namespace FarmShapes {

// A child with a Look of the shape and colour, at a local position and scale, turned by local
// Euler angles in degrees. Every call says whether the part throws a shadow: flat, small and
// long parts keep the ground clean, so no default would fit most of them.
inline platform::GameObject* Part(const std::string& name, platform::GameObject* parent, platform::ShapeKind shape,
                                  const platform::Color& colour, platform::Vector3 position, platform::Vector3 scale,
                                  bool shadow, platform::Vector3 euler = platform::Vector3(0)) {
  platform::GameObject* part = platform::GameObject::Create(name, parent);
  part->transform().localPosition = position;
  part->transform().localScale = scale;
  part->transform().SetLocalEulerAngles(euler);
  part->AddComponent<platform::Look>(shape, colour, shadow);
  return part;
}

// The same with the colour as 0xRRGGBB, the way the art guide writes them.
inline platform::GameObject* Part(const std::string& name, platform::GameObject* parent, platform::ShapeKind shape,
                                  unsigned colour, platform::Vector3 position, platform::Vector3 scale, bool shadow,
                                  platform::Vector3 euler = platform::Vector3(0)) {
  return Part(name, parent, shape, platform::Color::FromHex(colour), position, scale, shadow, euler);
}

// The parts a content table describes, each as above; roof parts take the given roof colour.
inline void Parts(platform::GameObject* parent, const std::vector<LookPart>& parts,
                  const platform::Color& roof = platform::Color()) {
  for (const LookPart& part : parts) {
    platform::GameObject* made =
        Part(part.name, parent, platform::ShapeKindFromName(part.shape, platform::ShapeKind::Box),
             part.roofColour ? roof : platform::Color::FromHex(part.colour),
             {part.position[0], part.position[1], part.position[2]}, {part.scale[0], part.scale[1], part.scale[2]},
             part.shadow, {part.rotation[0], part.rotation[1], part.rotation[2]});
    if (part.innerRadius > 0) made->GetComponent<platform::Look>()->innerRadius = part.innerRadius;
  }
}

}  // namespace FarmShapes
