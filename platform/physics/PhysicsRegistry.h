// Process-wide list of the live colliders and rigid bodies, which physics systems read.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class PhysicsSystem;
class Rigidbody;

// Colliders and bodies are plain components with no lifecycle hooks of their own, so they sign
// in here when made and out when freed. A physics system compares `version` to learn that its
// copy is stale; each system keeps only the components of its own engine.
class PhysicsRegistry {
 public:
  static PhysicsRegistry& Instance();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void AddListener(PhysicsSystem* system);
  void RemoveListener(PhysicsSystem* system);

  // Changes whenever a collider or body comes or goes.
  uint64_t version() const { return changes; }
  const std::vector<Collider*>& colliders() const { return colliderList; }
  const std::vector<Rigidbody*>& bodies() const { return bodyList; }

 private:
  std::vector<Collider*> colliderList;
  std::vector<Rigidbody*> bodyList;
  std::vector<PhysicsSystem*> listeners;
  uint64_t changes = 1;
  uint32_t nextId = 1;
};

}  // namespace platform
