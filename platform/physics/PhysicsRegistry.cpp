// Sign-in and sign-out of colliders and bodies.
#include "platform/physics/PhysicsRegistry.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

PhysicsRegistry& PhysicsRegistry::Instance() {
  static PhysicsRegistry registry;
  return registry;
}

void PhysicsRegistry::Add(Collider* collider) {
  // Ids keep counting up and are not handed back on removal, unlike registryIndex, which changes
  // as the list is compacted.
  collider->id = nextId++;
  collider->registryIndex = colliderList.size();
  colliderList.push_back(collider);
  ++changes;
}

void PhysicsRegistry::Remove(Collider* collider) {
  const size_t index = collider->registryIndex;
  // A collider that is not at its recorded slot is not listed, so a second removal does nothing.
  if (index >= colliderList.size() || colliderList[index] != collider) return;
  // The last entry fills the gap, so removal needs no search but does not keep order: taking B
  // from [A, B, C] leaves [A, C], with C's index now 1.
  colliderList[index] = colliderList.back();
  colliderList[index]->registryIndex = index;
  colliderList.pop_back();
  ++changes;
  // Pairs are dropped at once, while entries wait for the new version to trigger Sync.
  for (PhysicsSystem* system : listeners) system->ForgetCollider(collider);
}

void PhysicsRegistry::Add(Rigidbody* body) {
  body->registryIndex = bodyList.size();
  bodyList.push_back(body);
  ++changes;
}

void PhysicsRegistry::Remove(Rigidbody* body) {
  const size_t index = body->registryIndex;
  if (index >= bodyList.size() || bodyList[index] != body) return;
  bodyList[index] = bodyList.back();
  bodyList[index]->registryIndex = index;
  bodyList.pop_back();
  ++changes;
}

void PhysicsRegistry::AddListener(PhysicsSystem* system) { listeners.push_back(system); }

void PhysicsRegistry::RemoveListener(PhysicsSystem* system) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), system), listeners.end());
}

}  // namespace platform
