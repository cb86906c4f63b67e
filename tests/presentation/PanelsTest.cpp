// Panels, toasts and the loading screen: show/hide rules, auto hide, toast timings, fake progress.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/SceneController.h"
#include "platform/TweenSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/AudioManager.h"
#include "presentation/BaseUI.h"
#include "presentation/NotiManager.h"
#include "presentation/UILoading.h"

using platform::GameObject;

namespace {

// Checks how panels, toasts and the loading screen change over simulated time. PanelsTest adds the
// tween system and a canvas to the game fixture; the toast and loading fixtures derive from it,
// hang their objects under that canvas and run one frame before the test body starts. The tests
// set state or post an event, advance by frames or seconds, then read alpha, scale, text or fill.
// Checks with no Frames or Seconds call between them see the same instant.
class PanelsTest : public GameFixture {
 protected:
  PanelsTest() {
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
  }
  // Runs no frame itself, because the first frame acts on isShow: the test can still set other
  // fields, such as isAutoHide, before calling Frames.
  BaseUI* Panel(bool isShow = false) {
    GameObject* object = GameObject::Create("Panel", canvas, true);
    auto* popup = object->AddComponent<BaseUI>();
    popup->isShow = isShow;
    return popup;
  }
  GameObject* canvas = nullptr;
};

TEST_F(PanelsTest, FirstFrameShowsAtOnceOrFadesOutAndRunsHideActions) {
  BaseUI* shown = Panel(true);
  BaseUI* hidden = Panel(false);
  int hideActions = 0;
  hidden->eventHide.push_back({[&] { ++hideActions; }, nullptr});
  Frames(1);
  EXPECT_FLOAT_EQ(shown->canvasGroup->alpha, 1);
  EXPECT_TRUE(shown->canvasGroup->blocksRaycasts);
  // Input is cut off in the first frame, while the alpha gets 0.6 s to fade, so a panel that is
  // still visible no longer takes clicks.
  EXPECT_FALSE(hidden->canvasGroup->blocksRaycasts);
  EXPECT_FALSE(hidden->canvasGroup->interactable);
  EXPECT_EQ(hideActions, 1);
  Seconds(0.6);
  EXPECT_NEAR(hidden->canvasGroup->alpha, 0, 1e-4);
}

TEST_F(PanelsTest, AutoHideCountsFromTheLatestShow) {
  BaseUI* panel = Panel();
  panel->isAutoHide = true;
  Frames(1);
  panel->ShowPopup(false);
  Seconds(1.5);
  panel->ShowPopup(false);
  // Now 3.4 s after the first show but 1.9 s after the second. The panel goes between 1.9 and 2.1
  // s after a show, so a timer left from the first one would already have hidden it.
  Seconds(1.9);
  EXPECT_TRUE(panel->IsShown());
  Seconds(0.2);
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(PanelsTest, ControlsAreTakenAndGivenBackAndThePopupPopsIn) {
  GameObject* farm = GameObject::Create("Farm");
  auto* gameManager = farm->AddComponent<GameManager>();
  BaseUI* panel = Panel();
  panel->isChangeControl = true;
  GameObject* inner = GameObject::Create("Inner", panel->gameObject(), true);
  // A scale other than 1 proves that the pop-in grows back to the panel's own size and not to a
  // fixed one.
  inner->transform().localScale = platform::Vector3(2);
  panel->PopupShow = platform::Handle<GameObject>(inner);
  // Hiding gives the controls back even when the panel was never shown.
  gameManager->pauseControl = true;
  panel->Awake();  // take the inner panel's scale again now that it is set
  Frames(1);
  EXPECT_FALSE(gameManager->pauseControl);
  panel->ShowPopup(true);
  EXPECT_TRUE(gameManager->pauseControl);
  EXPECT_EQ(inner->transform().localScale, platform::Vector3(0));
  Seconds(0.6);
  EXPECT_NEAR(inner->transform().localScale.x, 2, 1e-3);
  EXPECT_NEAR(panel->canvasGroup->alpha, 1, 1e-4);
}

// Adds a toast whose glide runs from y 0 to y 100, so the label's height tells how far the glide
// has come.
class ToastTest : public PanelsTest {
 protected:
  ToastTest() {
    GameObject* toast = GameObject::Create("Toast", canvas, true);
    GameObject* from = GameObject::Create("From", canvas, true);
    GameObject* to = GameObject::Create("To", canvas, true);
    from->transform().localPosition = {0, 0, 0};
    to->transform().localPosition = {0, 100, 0};
    GameObject* label = GameObject::Create("Text", toast, true);
    noti = toast->AddComponent<NotiManager>();
    noti->txtDes = label->AddComponent<platform::Text>();
    noti->posFrom = platform::Handle<platform::Transform>(&from->transform());
    noti->posTo = platform::Handle<platform::Transform>(&to->transform());
    Frames(1);
  }
  NotiManager* noti = nullptr;
};

TEST_F(ToastTest, OneGlideAtATimeAndTheNewTextShowsAtOnce) {
  ASSERT_EQ(NotiManager::instance, noti);
  noti->ShowNoti("first");
  Seconds(0.5);
  noti->ShowNoti("second");
  EXPECT_EQ(noti->txtDes->text, "second");
  // Taken after the second call with no frame in between, so a restarted glide would show as a
  // lower height half a second later.
  const float heightAtHalf = noti->txtDes->transform().position().y;
  Seconds(0.5);
  EXPECT_GT(noti->txtDes->transform().position().y, heightAtHalf);  // the same glide goes on
  EXPECT_NEAR(noti->txtDes->color.a, 1, 1e-3);
  Seconds(0.45);  // 1.45 s: faded out
  EXPECT_NEAR(noti->txtDes->color.a, 0, 0.02);
  Seconds(0.15);  // 1.6 s: the glide is over, a new one starts from the beginning
  EXPECT_FALSE(noti->isShowNoti);
  noti->ShowNoti("third");
  Frames(1);
  // One frame into a 100 unit glide the label is still near the start; carrying on from the old
  // glide would leave it far higher.
  EXPECT_LT(noti->txtDes->transform().position().y, 10);
  EXPECT_NEAR(noti->txtDes->color.a, 1, 1e-3);
}

// Puts the panel and the progress on one object, as the tests expect the same OnShowLoading event
// to drive both. The end event is counted, not just flagged, so a repeated one would fail the
// tests.
class LoadingTest : public PanelsTest {
 protected:
  LoadingTest() {
    GameObject* root = GameObject::Create("Loading", canvas, true);
    popup = root->AddComponent<BaseUI>();
    loading = root->AddComponent<UILoading>();
    loading->txtProgress = GameObject::Create("Percent", root, true)->AddComponent<platform::Text>();
    loading->imgFill = GameObject::Create("Fill", root, true)->AddComponent<platform::Image>();
    Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnAnimationEndLoading,
                                                           Observer::Callback::Bind(this, &LoadingTest::OnEnd));
    Frames(1);
  }
  void OnEnd(const Observer::Payload&) { ++ends; }
  void Post(bool show) { Observer::PostEvent(this, Observer::EventID::OnShowLoading, MessageUILoading{show, 0}); }

  BaseUI* popup = nullptr;
  UILoading* loading = nullptr;
  int ends = 0;
};

TEST_F(LoadingTest, AFastLoadStillRunsTheProgressToTheEnd) {
  Post(true);
  EXPECT_TRUE(popup->IsShown());
  Post(false);  // the load is already done
  Seconds(1);
  // The load was reported done at once, yet the end event waits for the shown progress, which is
  // still short of 100 after one second.
  EXPECT_EQ(ends, 0);
  EXPECT_LT(loading->valueLoad, 100);
  Seconds(3);
  EXPECT_EQ(loading->txtProgress->text, "100%");
  EXPECT_FLOAT_EQ(loading->imgFill->fillAmount, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(LoadingTest, ASlowLoadHoldsAtOneHundredAndGameTimeDrivesIt) {
  Post(true);
  // Stopped before any frame has run, so the value must stay at exactly 0 through all 300 frames.
  platform::Time::SetTimeScale(0);
  Frames(300);
  EXPECT_EQ(loading->valueLoad, 0);
  platform::Time::SetTimeScale(1);
  Seconds(5);
  EXPECT_EQ(loading->txtProgress->text, "100%");
  // Full progress alone does not end the loading; the event also needs the message that the load
  // is done.
  EXPECT_EQ(ends, 0);
  Post(false);
  Frames(2);
  EXPECT_EQ(ends, 1);
}

}  // namespace
