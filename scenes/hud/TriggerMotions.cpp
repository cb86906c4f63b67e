// Slides and bounces started by animator triggers.
#include "scenes/hud/TriggerMotions.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/TweenSystem.h"

namespace {

// Takes a fired trigger, as a state machine would when it follows the transition.
bool Take(platform::Animator* animator, const std::string& trigger) {
  // A trigger that is taken is reset, so one firing starts one motion instead of restarting it
  // each frame.
  if (!animator || !animator->IsTriggerSet(trigger)) return false;
  animator->ResetTrigger(trigger);
  return true;
}

}  // namespace

void SlideOnTrigger::Awake() {
  animator = gameObject()->GetComponent<platform::Animator>();
  if (!animator) animator = gameObject()->AddComponent<platform::Animator>();
}

void SlideOnTrigger::Update() {
  // Without a rect nothing is taken, so a fired trigger stays set.
  platform::RectTransform* rect = gameObject()->rectTransform();
  if (!rect) return;
  // Both triggers are taken before either is tested, so the losing one cannot start a slide next
  // frame.
  bool in = Take(animator, "SlideIn");
  bool out = Take(animator, "SlideOut");
  if (!in && !out) return;
  if (in && out) {
    // Both in one frame: the later one wins.
    const auto& fired = animator->firedTriggers();
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. From
    // here on only out decides the direction.
    for (size_t i = fired.size(); i-- > 0;) {
      if (fired[i].name == "SlideIn" || fired[i].name == "SlideOut") {
        out = fired[i].name == "SlideOut";
        break;
      }
    }
  }
  // A slide still running would keep writing the same x as the new one.
  platform::Tweens::Kill(rect);
  platform::DOAnchorPosX(*rect, out ? hiddenX : shownX, seconds)
      ->SetEase(out ? platform::Ease::InBack : platform::Ease::OutBack)
      ->SetUpdate(true);
}

void BounceOnTrigger::Awake() {
  animator = gameObject()->GetComponent<platform::Animator>();
  if (!animator) animator = gameObject()->AddComponent<platform::Animator>();
}

void BounceOnTrigger::Update() {
  platform::Transform& shape = transform();
  if (Take(animator, "StartBounce")) {
    platform::Tweens::Kill(&shape);
    // The swing starts from the current scale, so a restart halfway through would otherwise make
    // that size its low end.
    shape.localScale = platform::Vector3(1);
    platform::DOScale(shape, scale, seconds)
        ->SetEase(platform::Ease::InOutSine)
        ->SetLoops(-1, platform::LoopType::Yoyo)
        ->SetUpdate(true);
  }
  // Tested after the start, so both triggers in one frame end at rest.
  if (Take(animator, "StopBounce")) {
    platform::Tweens::Kill(&shape);
    shape.localScale = platform::Vector3(1);
  }
}
