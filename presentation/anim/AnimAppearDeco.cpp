// Decoration drop-in.
#include "presentation/anim/AnimAppearDeco.h"

#include "core/GameServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"

// Drops a decoration into place on every activation. Awake stores the resting place before
// OnEnable lifts the object, and both OnEnable and OnDisable work from that stored value, so
// repeated or interrupted drops do not shift it. OnEnable replaces any running fall and burst
// timer; OnDisable cancels both.
void AnimAppearDeco::Awake() { posOrigin = transform().localPosition; }

void AnimAppearDeco::OnEnable() {
  platform::Transform& t = transform();
  platform::Tweens::Kill(&t);
  t.localPosition = posOrigin + platform::Vector3(0, 20, 0);
  platform::DOLocalMove(t, posOrigin, 1)->SetEase(platform::Ease::OutBounce);
  burst.Stop();
  platform::Handle<AnimAppearDeco> self(this);
  burst = platform::Engine::Current().timers.After(
      0.8,
      [self] {
        // The component may be gone by the time the timer fires, so it is reached through a
        // handle.
        AnimAppearDeco* deco = self.Get();
        if (!deco) return;
        // The burst plays where the decoration lands, in the world.
        const platform::Transform* parent = deco->transform().parent();
        // posOrigin is relative to the parent and has to be converted; without a parent it is
        // already a world position. The current position would not do, as the 1 s fall is still
        // running at 0.8 s.
        const platform::Vector3 at = parent ? parent->TransformPoint(deco->posOrigin) : deco->posOrigin;
        if (EffectService* effects = EffectService::instance) effects->SpawnFx(0, at, nullptr);
      },
      gameObject(), {platform::TimeKind::Game, true});
}

void AnimAppearDeco::OnDisable() {
  burst.Stop();
  platform::Tweens::Kill(&transform());
  transform().localPosition = posOrigin;
}
