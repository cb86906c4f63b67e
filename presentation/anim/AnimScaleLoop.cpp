// Offer pulse on a repeating timer.
#include "presentation/anim/AnimScaleLoop.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"

// Makes an object swell and settle on a repeating timer. Awake stores the resting scale before any
// pulse can change it, and each pulse is computed from that value. OnEnable draws one period and
// starts the timer; OnDisable stops the timer, kills a pulse in progress and writes the resting
// scale back.
void AnimScaleLoop::Awake() { originScale = transform().localScale; }

void AnimScaleLoop::OnEnable() {
  repeat.Stop();
  const float period = platform::Random::Range(3.0f, 4.0f);
  platform::Handle<AnimScaleLoop> self(this);
  repeat = platform::Engine::Current().timers.Every(period,
                                                    [self] {
                                                      if (AnimScaleLoop* loop = self.Get()) loop->Pulse();
                                                    },
                                                    gameObject(), {platform::TimeKind::Game, true});
}

void AnimScaleLoop::OnDisable() {
  repeat.Stop();
  platform::Tweens::Kill(&transform());
  transform().localScale = originScale;
}

void AnimScaleLoop::Pulse() {
  platform::Transform& t = transform();
  platform::Sequence* pulse = platform::Tweens::NewSequence();
  // 0.5 s up and 0.3 s down make 0.8 s, well inside the shortest period of 3 s, so pulses do not
  // overlap.
  pulse->Append(platform::DOScale(t, originScale * 1.2f, 0.5f)->SetEase(platform::Ease::OutBounce));
  pulse->Append(platform::DOScale(t, originScale, 0.3f));
  // Lets OnDisable find and kill the sequence through the transform.
  pulse->SetTarget(&t);
}
