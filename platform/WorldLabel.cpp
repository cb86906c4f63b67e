// The registry of floating labels that the window draws over the world.
#include "platform/WorldLabel.h"

#include "platform/Transform.h"

namespace platform {
namespace {

std::vector<WorldLabel*>& Registry() {
  static std::vector<WorldLabel*> labels;
  return labels;
}

}  // namespace

WorldLabel::WorldLabel() {
  registryIndex = Registry().size();
  Registry().push_back(this);
}

WorldLabel::~WorldLabel() {
  auto& labels = Registry();
  WorldLabel* last = labels.back();
  labels[registryIndex] = last;
  last->registryIndex = registryIndex;
  labels.pop_back();
}

Vector3 WorldLabel::WorldPoint() const { return transform().position() + offset; }

const std::vector<WorldLabel*>& WorldLabel::All() { return Registry(); }

}  // namespace platform
