// The main house's ring, its door zone and the way into the decoration house.
#include "progression/MainHouse.h"

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"
#include "platform/TweenSystem.h"
#include "platform/physics/Collider.h"

// Shows the door ring from mission 8 on and turns the player's entry into a switch to the
// decoration house. On mission 8 the entry first posts OnUpdateMission and the switch waits on a
// timer; on later missions it happens at once. The ring's scale is captured at the start, because
// entering enlarges it from that value and leaving returns it there.
void MainHouse::Start() {
  if (platform::GameObject* circle = objCircle.Get()) originScale = circle->transform().localScale;
}

void MainHouse::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(
      Observer::EventID::ViewCameraFollowName, Observer::Callback::Bind(this, &MainHouse::ViewCameraFollowName));
}

void MainHouse::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(
      Observer::EventID::ViewCameraFollowName, Observer::Callback::Bind(this, &MainHouse::ViewCameraFollowName));
}

void MainHouse::Update() {
  platform::GameObject* circle = objCircle.Get();
  // Mission 7 keeps the ring hidden and mission 8 shows it; SetActive runs only when the state
  // differs from the wanted one.
  const bool show = PlayerPrefSave::IdMissionCurrent() > 7;
  if (circle && circle->activeSelf() != show) circle->SetActive(show);
}

void MainHouse::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  const int mission = PlayerPrefSave::IdMissionCurrent();
  if (mission <= 7) return;
  if (mission == 8) {
    // The tutorial's last mission is this visit: it completes, then the house opens.
    Observer::PostEvent(this, Observer::EventID::OnUpdateMission, MessageMission{8, 1});
    // The mission was read before the post, so a handler that advances it cannot also send this
    // entry into the direct branch below.
    platform::Engine::Current().timers.After(
        1, [this] { ChangeSceneDecor(); }, gameObject());
  } else {
    ChangeSceneDecor();
  }
}

void MainHouse::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  if (platform::GameObject* circle = objCircle.Get()) platform::DOScale(circle->transform(), originScale, 0.2f);
}

void MainHouse::ViewCameraFollowName(const Observer::Payload& payload) {
  const std::string* target = payload.Get<std::string>();
  // The event carries a bare object name, so renaming this object in the scene breaks the match.
  if (!target || *target != gameObject()->name) return;
  if (CameraService* camera = CameraService::instance) camera->ViewTargetTutorial(transform());
}

void MainHouse::ChangeSceneDecor() {
  if (platform::GameObject* circle = objCircle.Get()) platform::DOScale(circle->transform(), originScale * 1.2f, 0.2f);
  GameStateManager::SceneDecoRoom();
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_Decor();
}
