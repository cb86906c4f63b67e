// The common panel behaviour.
#include "presentation/BaseUI.h"

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/TweenSystem.h"
#include "platform/ui/UiTweens.h"

// Shows and hides a panel through its canvas group: input blocking switches at once, while opacity
// either jumps or fades over half a second. Awake finds or adds that group and remembers the
// popup's scale, so it has to run before ShowPopup or HidePopup. Start sets the first state
// through these same two methods, which means their actions and sounds run then too.
void BaseUI::Awake() {
  canvasGroup = gameObject()->GetComponent<platform::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<platform::CanvasGroup>();
  if (platform::GameObject* popup = PopupShow.Get()) originScalePopup = popup->transform().localScale;
}

void BaseUI::Start() {
  if (isShow) ShowPopup(false);
  else HidePopup(true);
}

void BaseUI::ShowPopup(bool smooth) {
  if (GameManager::instance && isChangeControl) GameManager::instance->pauseControl = true;
  canvasGroup->blocksRaycasts = true;
  canvasGroup->interactable = true;
  // A fade left over from an earlier call would go on changing alpha, so it ends before the new
  // value or fade is set.
  platform::Tweens::Kill(canvasGroup);
  if (smooth) platform::DOFade(*canvasGroup, 1, 0.5f);
  else canvasGroup->alpha = 1;
  for (const ActionList& actions : eventShow) {
    for (const auto& action : actions) {
      if (action) action();
    }
  }
  if (isAutoHide) {
    // Showing the panel again restarts the two seconds; the earlier timer would otherwise close it
    // too soon.
    autoHide.Stop();
    autoHide = platform::Engine::Current().timers.After(2, [this] { HidePopup(true); }, gameObject());
  }
  if (soundOpen && AudioService::instance) AudioService::instance->PlaySound(4);
  if (platform::GameObject* popup = PopupShow.Get()) {
    // Grows from nothing to the scale kept in Awake. The current scale would not do as the target,
    // since a second show during the pop-in would read a half-grown value.
    popup->transform().localScale = platform::Vector3(0);
    platform::DOScale(popup->transform(), originScalePopup, 0.5f)->SetEase(platform::Ease::OutElastic);
  }
  if (platform::GameObject* slide = popupSlide.Get()) {
    if (platform::RectTransform* rect = slide->rectTransform()) {
      // Only the height jumps to the start of the slide; x stays as laid out.
      rect->SetAnchoredPosition({rect->anchoredPosition.x, fromY});
      platform::DOAnchorPosY(*rect, toY, 0.5f);
    }
  }
}

// The object stays active and is only made transparent and open to clicks. IsShown therefore turns
// false at once, even while a fade is still running.
void BaseUI::HidePopup(bool smooth) {
  if (GameManager::instance && isChangeControl) GameManager::instance->pauseControl = false;
  canvasGroup->blocksRaycasts = false;
  canvasGroup->interactable = false;
  platform::Tweens::Kill(canvasGroup);
  if (smooth) platform::DOFade(*canvasGroup, 0, 0.5f);
  else canvasGroup->alpha = 0;
  for (const ActionList& actions : eventHide) {
    for (const auto& action : actions) {
      if (action) action();
    }
  }
  if (soundClose && AudioService::instance) AudioService::instance->PlaySound(3);
}
