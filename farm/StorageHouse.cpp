// The storage building's level rule, its circle and its door zone.
#include "farm/StorageHouse.h"

#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "platform/TweenSystem.h"
#include "platform/physics/Collider.h"

// The circle's scale is taken here, before a trigger can tween it. The level rule is applied by a
// direct call because the listener is registered only in OnEnable, and a loaded game may already
// be at level 3 or above.
void StorageHouse::Awake() {
  if (!posZoom) posZoom = platform::Handle<platform::Transform>(&transform());
  if (platform::GameObject* circle = objCircle.Get()) originScale = circle->transform().localScale;
  OnLevelUp({});
}

void StorageHouse::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnLevelUp,
                                                         Observer::Callback::Bind(this, &StorageHouse::OnLevelUp));
}

void StorageHouse::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnLevelUp,
                                                       Observer::Callback::Bind(this, &StorageHouse::OnLevelUp));
}

// The mission number is polled, so the circle follows a change without an event; SetActive is
// called only when the state differs.
void StorageHouse::Update() {
  platform::GameObject* circle = objCircle.Get();
  const bool show = PlayerPrefSave::IdMissionCurrent() > 8;
  if (circle && circle->activeSelf() != show) circle->SetActive(show);
}

// The payload is ignored and the level read from the save, which lets Awake pass an empty one.
// Scaling to zero instead of deactivating keeps the listener registered: OnDisable would remove
// it, and level 3 would go unnoticed.
void StorageHouse::OnLevelUp(const Observer::Payload&) {
  transform().localScale = PlayerPrefSave::LevelCurrent() < 3 ? platform::Vector3(0) : platform::Vector3(1);
}

// Mission 8 still blocks the door, mission 9 opens it. The circle grows to 1.2 times the stored
// `originScale`, not its current scale, so quick re-entries don't add up.
void StorageHouse::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer") || PlayerPrefSave::IdMissionCurrent() <= 8) return;
  platform::Transform* target = posZoom.Get();
  if (!target) target = &transform();
  Observer::PostEvent(this, Observer::EventID::OnShowUIStorage, target);
  if (platform::GameObject* circle = objCircle.Get()) platform::DOScale(circle->transform(), originScale * 1.2f, 0.2f);
}

// No mission check here: shrinking back to the stored scale is harmless when the circle never
// grew.
void StorageHouse::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  if (platform::GameObject* circle = objCircle.Get()) platform::DOScale(circle->transform(), originScale, 0.2f);
}
