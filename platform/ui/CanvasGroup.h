// Opacity group: alpha, input blocking and interactable flag for a whole subtree.
#pragma once

#include "platform/Behaviour.h"

namespace platform {

class GameObject;

// Applies to its object and everything under it. Nested groups multiply alpha and AND the
// flags, unless a group sets ignoreParentGroups, which stops the walk at that group.
class CanvasGroup : public Behaviour {
 public:
  static constexpr uint32_t kComponentKind = kKindCanvasGroup;
  CanvasGroup();
  ~CanvasGroup() override;
  CanvasGroup(const CanvasGroup&) = delete;  // each group is in the registry once
  CanvasGroup& operator=(const CanvasGroup&) = delete;
  float alpha = 1;
  // Off: graphics under the group are invisible to hit testing (clicks fall through).
  bool blocksRaycasts = true;
  // Off: graphics still block the pointer but buttons and handlers under it do not react.
  bool interactable = true;
  bool ignoreParentGroups = false;

  // Combined values of the active, enabled groups on `object` and its parents.
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  // Whether an enabled group anywhere ignores the groups above it. While none does, nothing
  // under a group of alpha 0 can be seen.
  static bool AnyIgnoresParents();
};

}  // namespace platform
