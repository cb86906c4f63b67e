// The pop-in tween.
#include "farm/TreeGrowUp.h"

#include "platform/Ease.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"

void TreeGrowUp::Awake() { originScale = transform().localScale; }

void TreeGrowUp::OnEnable() {
  if (!isNeedCallFunction) ScaleFunction();
}

void TreeGrowUp::ScaleFunction() {
  platform::Transform& target = transform();
  // A pop-in still running is stopped before the scale is zeroed, so a quick second activation
  // starts over instead of two tweens driving the same scale.
  platform::Tweens::Kill(&target);
  target.localScale = platform::Vector3(0);
  platform::DOScale(target, originScale, 1.0f)->SetEase(platform::Ease::OutBounce);
}
