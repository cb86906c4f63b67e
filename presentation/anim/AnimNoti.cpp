// Badge wobble: a hop, a shake and a drop on a repeating timer.
#include "presentation/anim/AnimNoti.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"

using platform::Vector3;

// Reads the same coordinate that SetPosition writes: anchored position for UI badges, with z as 0,
// local position for the others. The two must stay a pair, or posOrigin would be restored in the
// wrong space.
Vector3 AnimNoti::Position() const {
  if (const platform::RectTransform* rect = gameObject()->rectTransform()) {
    return Vector3(rect->anchoredPosition, 0);
  }
  return transform().localPosition;
}

void AnimNoti::SetPosition(const Vector3& position) {
  if (platform::RectTransform* rect = gameObject()->rectTransform()) {
    rect->SetAnchoredPosition(platform::Vector2(position));
  } else {
    transform().localPosition = position;
  }
}

void AnimNoti::Start() {
  // An origin that was already set is kept and not read again.
  if (!isSetPos) {
    posOrigin = Position();
    isSetPos = true;
  }
  StartWobble();
}

void AnimNoti::OnEnable() {
  // The first activation waits for Start, which knows the origin.
  if (isSetPos) StartWobble();
}

void AnimNoti::OnDisable() {
  repeat.Stop();
  // Finds the wobble by the game object, the target Wobble gives its sequence.
  platform::Tweens::Kill(gameObject());
  // Before Start has run the origin is unknown, and restoring it would send the badge to (0, 0,
  // 0).
  if (isSetPos) {
    SetPosition(posOrigin);
    transform().localRotation = platform::Quaternion(1, 0, 0, 0);
  }
}

// Clears the old timer and tweens and returns the badge to rest before starting a new timer, so
// two wobbles never run from two timers.
void AnimNoti::StartWobble() {
  repeat.Stop();
  platform::Tweens::Kill(gameObject());
  SetPosition(posOrigin);
  transform().localRotation = platform::Quaternion(1, 0, 0, 0);
  // Even the shortest period, 5 s, is longer than the longest wobble: 0.7 s pause, then hop, shake
  // and drop of 0.3 s each, 1.6 s in all.
  const float period = platform::Random::Range(5.0f, 10.0f);
  platform::Handle<AnimNoti> self(this);
  repeat = platform::Engine::Current().timers.Every(period,
                                                    [self] {
                                                      if (AnimNoti* noti = self.Get()) noti->Wobble();
                                                    },
                                                    gameObject(), {platform::TimeKind::Game, true});
}

void AnimNoti::Wobble() {
  platform::Transform& t = transform();
  platform::Sequence* wobble = platform::Tweens::NewSequence();
  // Drawn anew for each wobble, so the hop does not come at an even beat.
  wobble->AppendInterval(platform::Random::Range(0.3f, 0.7f));
  if (platform::RectTransform* rect = gameObject()->rectTransform()) {
    // The goal is computed from posOrigin, not from the present height, so hops cannot add up.
    wobble->Append(platform::DOAnchorPosY(*rect, posOrigin.y + 5, 0.3f));
  } else {
    wobble->Append(platform::DOLocalMoveY(t, posOrigin.y + 5, 0.3f));
  }
  // A flat badge only turns in its own plane.
  const Vector3 strength = gameObject()->rectTransform() ? Vector3(0, 0, 90) : Vector3(90);
  wobble->Append(platform::DOShakeRotation(t, 0.3f, strength, 10, 90, true));
  platform::Handle<AnimNoti> self(this);
  // Sets the rotation straight after the shake, before the drop, so no leftover tilt stays until
  // the next round.
  wobble->AppendCallback([self] {
    if (AnimNoti* noti = self.Get()) noti->transform().localRotation = platform::Quaternion(1, 0, 0, 0);
  });
  if (platform::RectTransform* rect = gameObject()->rectTransform()) {
    wobble->Append(platform::DOAnchorPos(*rect, platform::Vector2(posOrigin), 0.3f));
  } else {
    wobble->Append(platform::DOLocalMove(t, posOrigin, 0.3f));
  }
  // StartWobble and OnDisable kill by this target; without it a running wobble would go on moving
  // a badge that was just put back.
  wobble->SetTarget(gameObject());
}
