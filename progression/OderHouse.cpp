// The order house's level rule, its ring, its door zone and its order markers.
#include "progression/OderHouse.h"

#include <string>

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "platform/TweenSystem.h"
#include "platform/physics/Collider.h"
#include "progression/UIOder.h"

// Keeps the order house in step with level, mission and orders. OnLevelUp sizes the house,
// OnChangeProduct refreshes the markers from the board's order list, and Update polls the mission
// for the ring. When the player enters and OpensBoard agrees, OnShowUIOder is posted with the
// camera point. Start runs both refresh handlers by hand, so the first picture does not depend on
// an event arriving.
void OderHouse::Start() {
  UIOder = UIOder::instance;
  if (!posZoom) posZoom = platform::Handle<platform::Transform>(&transform());
  OnChangeProduct({});
  if (platform::GameObject* circle = objCircle.Get()) originScale = circle->transform().localScale;
  OnLevelUp({});
}

void OderHouse::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnChangeProduct, Observer::Callback::Bind(this, &OderHouse::OnChangeProduct));
  bus.RegisterListener(Observer::EventID::ViewCameraFollowName,
                       Observer::Callback::Bind(this, &OderHouse::ViewCameraFollowName));
  bus.RegisterListener(Observer::EventID::OnLevelUp, Observer::Callback::Bind(this, &OderHouse::OnLevelUp));
}

void OderHouse::OnDisable() {
  auto& bus = Observer::EventDispatcher::Instance();
  // Removal names the same object and method pairs as OnEnable; a listener added there needs its
  // counterpart here.
  bus.RemoveListener(Observer::EventID::OnChangeProduct, Observer::Callback::Bind(this, &OderHouse::OnChangeProduct));
  bus.RemoveListener(Observer::EventID::ViewCameraFollowName,
                     Observer::Callback::Bind(this, &OderHouse::ViewCameraFollowName));
  bus.RemoveListener(Observer::EventID::OnLevelUp, Observer::Callback::Bind(this, &OderHouse::OnLevelUp));
}

void OderHouse::Update() {
  platform::GameObject* circle = objCircle.Get();
  const bool show = PlayerPrefSave::IdMissionCurrent() > 5;
  if (circle && circle->activeSelf() != show) circle->SetActive(show);
}

void OderHouse::OnLevelUp(const Observer::Payload&) {
  // Level 2 gives scale 0, level 3 gives scale 1. Scaling leaves the object active, so it still
  // hears OnLevelUp; deactivating it would run OnDisable and drop that listener.
  transform().localScale = PlayerPrefSave::LevelCurrent() < 3 ? platform::Vector3(0) : platform::Vector3(1);
}

void OderHouse::OnChangeProduct(const Observer::Payload&) {
  // The board may not have registered itself yet when Start ran, so the lookup is repeated until
  // it succeeds.
  if (!UIOder) UIOder = UIOder::instance;
  // Clearing first keeps surplus markers off: with 4 markers and 3 orders, the fourth stays
  // hidden.
  for (const auto& marker : ItemOder) {
    if (platform::GameObject* object = marker.Get()) object->SetActive(false);
  }
  if (!UIOder) return;
  for (size_t i = 0; i < ItemOder.size() && i < UIOder->oders.size(); ++i) {
    platform::GameObject* marker = ItemOder[i].Get();
    if (!marker) continue;
    marker->SetActive(true);
    if (marker->childCount() > 0) marker->GetChild(0)->SetActive(UIOder::IsDeliverable(UIOder->oders[i]));
  }
}

// Both conditions must hold: mission 6 at level 2 gives false, mission 6 at level 3 gives true.
bool OderHouse::OpensBoard() { return PlayerPrefSave::IdMissionCurrent() > 5 && PlayerPrefSave::LevelCurrent() >= 3; }

void OderHouse::OnTriggerEnter(platform::Collider& other) {
  // Below level 3 the house has no size, so the zone cannot be entered anyway.
  if (!other.CompareTag("MainPlayer") || !OpensBoard()) return;
  platform::Transform* target = posZoom.Get();
  if (!target) target = &transform();
  Observer::PostEvent(this, Observer::EventID::OnShowUIOder, target);
  if (platform::GameObject* circle = objCircle.Get()) platform::DOScale(circle->transform(), originScale * 1.2f, 0.2f);
}

void OderHouse::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  if (platform::GameObject* circle = objCircle.Get()) platform::DOScale(circle->transform(), originScale, 0.2f);
}

void OderHouse::ViewCameraFollowName(const Observer::Payload& payload) {
  const std::string* target = payload.Get<std::string>();
  if (!target || *target != gameObject()->name) return;
  if (CameraService* camera = CameraService::instance) camera->ViewTargetTutorial(transform());
}
