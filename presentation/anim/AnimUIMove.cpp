// Slide-in on activation.
#include "presentation/anim/AnimUIMove.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"

// Slides a UI object from posFrom to posTo on each activation, replacing a slide still running;
// objects without a UI rectangle are left alone.
void AnimUIMove::Awake() { rect = gameObject()->rectTransform(); }

void AnimUIMove::OnEnable() {
  if (!rect) return;
  platform::Tweens::Kill(rect);
  rect->SetAnchoredPosition(posFrom);
  platform::DOAnchorPos(*rect, posTo, timeMove)->SetEase(ease);
}

void AnimUIMove::OnDisable() {
  if (rect) platform::Tweens::Kill(rect);
}
