// A locked facility plot bought by standing on it, and the kinds of facility it can open.
#pragma once

#include <string>
#include <vector>

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Timers.h"

namespace platform {
class Collider;
}

// What the plot unlocks; only the unlock sound depends on it.
enum class TypeUnlock : int32_t { Field = 0, Factory = 1, Animal = 2, Tree = 3 };

// The plot shows its price from its level on (its lock sign one level early) and takes gold from
// the wallet ten times a second while the player stands on it. A part payment is saved under
// the plot's object name, so the price can be paid over several visits.
class UnlockItem : public platform::Behaviour {
 public:
  platform::Collider* collider = nullptr;
  TypeUnlock typeUnlock = TypeUnlock::Field;
  // Scene value: the full price; at run time the price still to pay.
  float price = 0;
  int levelUnlock = 1;
  platform::Handle<platform::GameObject> objUnlock;
  // The lock sign: child 1 the price text, child 2 the required-level text.
  platform::Handle<platform::GameObject> objLock;
  std::vector<platform::Handle<platform::GameObject>> listUnlockFollow;
  std::vector<platform::Handle<platform::GameObject>> listLockFollow;
  platform::TimerHandle disposable;
  int originPrice = 0;
  bool isTut = false;
  // The gold reward popup was offered during this visit already.
  bool isShowReward = false;

  // Creation: the tutorial's plot is owned, the saved part payment is read back, the sign is set.
  void Awake() override;
  // Listens to level-ups and camera requests while active.
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Shows the facility or the lock as the saved state says.
  void CheckUnlock();
  // The sign follows the level: hidden, the required level, or the price.
  void OnLevelUp(const Observer::Payload& payload);
  void ViewCameraFollowName(const Observer::Payload& payload);

  bool IsUnlocked() const;

 private:
  // One payment step of the running timer.
  void PayStep();
  void Unlock();
  void SetPriceText();
  const std::string& PlotName() const;
};
