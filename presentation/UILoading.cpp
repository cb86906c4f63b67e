// Loading screen progress, logo pulse and the end-of-loading notice.
#include "presentation/UILoading.h"

#include "core/EventDispatcher.h"
#include "core/SceneController.h"
#include "platform/Engine.h"
#include "platform/TweenSystem.h"
#include "presentation/BaseUI.h"

// Runs the loading screen from OnShowLoading events. A show message opens the popup, starts the
// counting coroutine and a repeating logo pulse; a hide message only raises loadComplete. The
// coroutine counts to 100 at its own pace, waits for that flag, hides the popup, posts
// OnAnimationEndLoading and stops the pulse, so the screen closes when both the count and the load
// are over, whichever ends later.
void UILoading::Awake() { popup = gameObject()->GetComponent<BaseUI>(); }

void UILoading::Start() {
  if (platform::Transform* mark = logo.Get()) originScaleLogo = mark->localScale;
}

void UILoading::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnShowLoading,
                                                         Observer::Callback::Bind(this, &UILoading::OnShowLoading));
}

void UILoading::OnDisable() {
  // Must bind the same object and method as the registration in OnEnable; change the two together.
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnShowLoading,
                                                       Observer::Callback::Bind(this, &UILoading::OnShowLoading));
}

void UILoading::OnShowLoading(const Observer::Payload& payload) {
  const MessageUILoading* message = payload.Get<MessageUILoading>();
  if (!message) return;
  if (message->isShow) {
    if (popup) popup->ShowPopup(false);
    StartCoroutine(FakeProgress());
    // Ends the pulse of an earlier show before its handle is overwritten.
    disposable.Stop();
    disposable = platform::Engine::Current().timers.Every(1.5, [this] { PulseLogo(); }, gameObject());
  } else {
    // The popup stays up for now: FakeProgress may still be counting and looks at the flag only
    // after step 100.
    loadComplete = true;
  }
}

void UILoading::PulseLogo() {
  platform::Transform* mark = logo.Get();
  if (!mark) return;
  // Up and back take 0.5 s each, so one pulse fits in the 1.5 s period. The logo is looked up
  // again because it may be gone when the swell ends.
  platform::DOScale(*mark, originScaleLogo * 1.2f, 0.5f)->SetEase(platform::Ease::OutBounce)->OnComplete([this] {
    if (platform::Transform* again = logo.Get()) platform::DOScale(*again, originScaleLogo, 0.5f);
  });
}

platform::Routine UILoading::FakeProgress() {
  // A flag left raised by the previous load would let the wait below pass at once.
  loadComplete = false;
  valueLoad = 0;
  // 100 waits of 0.02 s make the count last at least about 2 s; after the 37th the text reads
  // "37%" and the fill is 0.37.
  for (int step = 0; step < 100; ++step) {
    co_await platform::Wait(0.02);
    valueLoad += 1;
    if (txtProgress) txtProgress->text = std::to_string(static_cast<int>(valueLoad)) + "%";
    if (imgFill) imgFill->fillAmount = valueLoad / 100.0f;
  }
  co_await platform::WaitUntil([this] { return loadComplete; });
  if (popup) popup->HidePopup(false);
  Observer::PostEvent(this, Observer::EventID::OnAnimationEndLoading);
  disposable.Stop();
}
