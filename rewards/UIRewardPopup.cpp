// Showing, hiding and the ad button's pulse of the reward popups.
#include "rewards/UIRewardPopup.h"

#include "core/GameServices.h"
#include "platform/Engine.h"
#include "platform/TweenSystem.h"
#include "presentation/BaseUI.h"

// Common open and close handling for the reward popups. Show and Hide go through the BaseUI found
// in Awake and do nothing without it. Subclasses set isOpen and start the pulse in OnOpenPopup,
// and OnClosePopup undoes both.
void UIRewardPopup::Awake() { popup = gameObject()->GetComponent<BaseUI>(); }

void UIRewardPopup::Show() {
  if (!popup) return;
  // An offer made before the popup's first frame must not be hidden by that frame.
  popup->isShow = true;
  popup->ShowPopup(true);
}

void UIRewardPopup::Hide() {
  if (popup) popup->HidePopup(true);
}

void UIRewardPopup::OnClosePopup() {
  if (!isOpen) return;
  isOpen = false;
  StopPulse();
  if (AdService* ads = AdService::instance) ads->HideMRecAds();
}

void UIRewardPopup::StartPulse() {
  StopPulse();
  platform::Handle<platform::GameObject> button = btnAds;
  disposable = platform::Engine::Current().timers.Every(
      kPulseSeconds,
      [button] {
        platform::GameObject* object = button.Get();
        if (!object) return;
        platform::Transform& target = object->transform();
        // Ends a pulse still running, so two sequences do not fight over one scale; a pulse lasts
        // 1 s of each 3.5 s.
        platform::Tweens::Kill(&target);
        platform::Sequence* pulse = platform::Tweens::NewSequence();
        pulse->Append(platform::DOScale(target, 1.1f, 0.5f)->SetEase(platform::Ease::OutBounce));
        pulse->Append(platform::DOScale(target, 1.0f, 0.5f));
        pulse->SetTarget(&target);
      },
      gameObject());
}

void UIRewardPopup::StopPulse() {
  disposable.Stop();
  if (platform::GameObject* object = btnAds.Get()) {
    platform::Tweens::Kill(&object->transform());
    // A pulse cut short would leave the button at an in-between size.
    object->transform().localScale = platform::Vector3(1);
  }
}
