// Opacity group values combined along the parent chain.
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace platform {
namespace {

// Visits the enabled groups from `object` upwards; stops after an object whose group ignores
// the groups above it.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* node = &object; node; node = node->parent()) {
    bool stop = false;
    for (const auto& component : node->Components()) {
      auto* group = ComponentAs<const CanvasGroup>(component.get());
      if (!group || !group->enabled()) continue;
      visit(*group);
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool blocks = true;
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
