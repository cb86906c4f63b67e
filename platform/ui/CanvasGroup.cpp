// Opacity group values combined along the parent chain.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"

namespace platform {
namespace {

// Every group in existence, for AnyIgnoresParents.
std::vector<CanvasGroup*>& Registry() {
  static std::vector<CanvasGroup*> groups;
  return groups;
}

// Visits the enabled groups from `object` upwards; stops after an object whose group ignores
// the groups above it.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* node = &object; node; node = node->parent()) {
    bool stop = false;
    for (const auto& component : node->Components()) {
      auto* group = ComponentAs<const CanvasGroup>(component.get());
      // A disabled group neither contributes its values nor stops the walk.
      if (!group || !group->enabled()) continue;
      visit(*group);
      // Only noted here, so that another group on the same object is still visited before the walk
      // ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

CanvasGroup::CanvasGroup() {
  AddKind(kKindCanvasGroup);
  // Joined on construction rather than on enabling, so the list also holds disabled groups and
  // AnyIgnoresParents has to test enabled() itself.
  Registry().push_back(this);
}

CanvasGroup::~CanvasGroup() {
  auto& groups = Registry();
  // The search always finds this group, since the constructor added it and copying is deleted;
  // erasing the end iterator would be undefined behaviour.
  groups.erase(std::find(groups.begin(), groups.end(), this));
}

bool CanvasGroup::AnyIgnoresParents() {
  return std::any_of(Registry().begin(), Registry().end(),
                     [](const CanvasGroup* group) { return group->ignoreParentGroups && group->enabled(); });
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  // Starts at 1, the result when no group applies; a group of 0.5 inside another of 0.5 gives
  // 0.25.
  float alpha = 1;
  ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  // Once one group has turned this off, no group further up can turn it on again.
  ForEachGroup(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool interactable = true;
  ForEachGroup(object,
               [&interactable](const CanvasGroup& group) { interactable = interactable && group.interactable; });
  return interactable;
}

}  // namespace platform
