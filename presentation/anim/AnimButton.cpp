// Button punch on click.
#include "presentation/anim/AnimButton.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"
#include "platform/ui/Button.h"

// Records the button's resting scale and makes each click play Punch, which shrinks the object and
// brings it back. The listener id kept here lets OnDestroy remove exactly this subscription.
void AnimButton::Start() {
  originScale = transform().localScale;
  hasOrigin = true;
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Handle<AnimButton> self(this);
    clickListener = button->onClick.AddListener([self] {
      if (AnimButton* anim = self.Get()) anim->Punch();
    });
  }
}

void AnimButton::OnDestroy() {
  // An id of 0 means Start never subscribed.
  if (auto* button = GetComponent<platform::Button>(); button && clickListener)
    button->onClick.RemoveListener(clickListener);
}

void AnimButton::Punch() {
  // A call that comes before Start takes the present scale as the resting one instead of the
  // default (1, 1, 1).
  if (!hasOrigin) {
    originScale = transform().localScale;
    hasOrigin = true;
  }
  platform::Transform& t = transform();
  // A click during the punch starts it again from the button's own size.
  platform::Tweens::Kill(&t);
  t.localScale = originScale;
  platform::Sequence* punch = platform::Tweens::NewSequence();
  punch->Append(platform::DOScale(t, originScale * 0.8f, 0.1f));
  punch->Append(platform::DOScale(t, originScale, 0.1f));
  // Ties the whole sequence to the transform, which is what the Kill above looks for on the next
  // click.
  punch->SetTarget(&t);
}
