// The customer spawn loop and the claiming of waiting spots.
#include "progression/CustomerManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "platform/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "progression/CustomerController.h"
#include "progression/UIMission.h"

// Set in Awake and cleared in OnDestroy, so a customer that reaches home checks it for null before
// reporting.
CustomerManager* CustomerManager::instance = nullptr;

namespace {

constexpr int kTutorialCustomerMission = 7;  // the mission "serve a customer"

// Puts the customer on the point at once, without walking.
void PlaceAt(platform::GameObject* customer, const platform::Vector3& point) {
  customer->transform().SetPosition(point);
  if (auto* agent = customer->GetComponent<platform::NavMeshAgent>()) agent->Warp(point);
}

}  // namespace

void CustomerManager::Start() { StartCoroutine(SpawnLoop()); }

void CustomerManager::OnDestroy() {
  // Clears the pointer only if it is still its own, so a manager that has since taken over is left
  // in place.
  if (instance == this) instance = nullptr;
}

// Each round waits first and then tries to spawn. The mission is read before the wait, so a change
// during it affects the limit only from the next round.
platform::Routine CustomerManager::SpawnLoop() {
  while (true) {
    // The tutorial's customer comes quickly and alone.
    if (PlayerPrefSave::IdMissionCurrent() <= 7) {
      co_await platform::Wait(2);
      MaxCustomer = 1;
    } else {
      co_await platform::Wait(static_cast<float>(platform::Random::Range(10, 15)));
      MaxCustomer = 3;
    }
    // Below level 4 the loop keeps turning without spawning, so customers start coming without
    // anything having to restart it.
    if (PlayerPrefSave::LevelCurrent() >= 4) SpawnCustomer();
  }
}

platform::Transform* CustomerManager::RandomSpawn() const {
  if (posSpawn.empty()) return nullptr;
  return posSpawn[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(posSpawn.size())))].Get();
}

// Checks for room, wakes a customer, places it, claims a spot and only then starts the visit.
void CustomerManager::SpawnCustomer() {
  // The pointers lead into ListPosWait and are good only for this call, so they are collected
  // afresh.
  freeSpots.clear();
  for (PosWait& spot : ListPosWait) {
    if (!spot.customerWait) freeSpots.push_back(&spot);
  }
  // Has to come before FreeCustomer, which wakes a copy that would otherwise stand about without a
  // spot.
  if (static_cast<int>(customerControllers.size()) >= MaxCustomer || freeSpots.empty() || !prefCustomer) return;

  platform::GameObject* customer = FreeCustomer();
  if (!customer) return;
  customer->name = "customer" + std::to_string(tempX);
  customerControllers.emplace_back(customer);

  PosWait* spot = nullptr;
  const int mission = PlayerPrefSave::IdMissionCurrent();
  if (mission < 8) {
    spot = freeSpots.front();
    // Standing on its waiting spot already, the customer counts as arrived at its next update.
    if (platform::Transform* at = spot->posWait.Get()) PlaceAt(customer, at->position());
    if (mission == kTutorialCustomerMission && UIMission::instance) UIMission::instance->target = spot->posWait;
    if (mission == kTutorialCustomerMission && GameManager::instance) {
      auto& targets = GameManager::instance->targetArrowLookat;
      // Only ever grows the list: slot 7 needs at least 8 entries.
      if (targets.size() <= static_cast<size_t>(kTutorialCustomerMission)) targets.resize(kTutorialCustomerMission + 1);
      targets[kTutorialCustomerMission] = spot->posWait;
    }
  } else {
    spot = freeSpots[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(freeSpots.size())))];
    if (platform::Transform* from = RandomSpawn()) PlaceAt(customer, from->position());
  }
  // Claims the spot; it stays taken until RemoveCustomer resets the handle.
  spot->customerWait = platform::Handle<platform::GameObject>(customer);

  if (auto* controller = customer->GetComponent<CustomerController>()) {
    // The way home is drawn apart from the way in.
    controller->InitCustomer(RandomSpawn(), spot->posWait.Get(), tempX);
  }
  // Moves on only after a successful spawn, so a round without room does not skip a demand window.
  tempX = tempX >= 2 ? 0 : tempX + 1;
}

// Goes through the customers built ahead first and turns to the pool only when all of them are
// gone or in use. SpawnCustomer has already made sure that prefCustomer is set.
platform::GameObject* CustomerManager::FreeCustomer() {
  for (CustomerAhead& ahead : customersAhead) {
    platform::GameObject* copy = ahead.customer.Get();
    if (!copy || copy->IsDestroyed() || copy->activeSelf()) continue;
    if (!ahead.dressed) {
      // Never out before: it draws its colours now, where a new copy would draw them.
      if (dressCustomer) dressCustomer(copy);
      ahead.dressed = true;
    }
    // Woken after dressing, so it is not active before its colours are drawn.
    copy->SetActive(true);
    return copy;
  }
  return SCR_Pool::GetFreeObject(*prefCustomer);
}

// A customer that is not listed changes nothing, so a second call does no harm.
void CustomerManager::RemoveCustomer(platform::GameObject* customer) {
  const platform::Handle<platform::GameObject> gone(customer);
  customerControllers.erase(std::remove(customerControllers.begin(), customerControllers.end(), gone),
                            customerControllers.end());
  for (PosWait& spot : ListPosWait) {
    if (spot.customerWait == gone) spot.customerWait.Reset();
  }
}
