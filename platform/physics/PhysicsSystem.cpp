// The fixed physics step: bodies, the moving and static collider sets, pairs and their callbacks.
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// A collider without a body that moves on this many steps joins the moving set...
constexpr uint16_t kMovesToPromote = 3;
// ...and goes back to the static grid after standing still this many steps (2 s).
constexpr uint16_t kStillStepsToSettle = 100;
// Ground contact slows spinning by this share per second.
constexpr float kGroundSpinDamping = 8.0f;

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* node = object; node; node = node->parent()) {
    if (node == ancestor) return true;
  }
  return false;
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  if (Engine::HasCurrent()) owner = &Engine::Current();
  PhysicsRegistry::Instance().AddListener(this);
}

PhysicsSystem::~PhysicsSystem() { PhysicsRegistry::Instance().RemoveListener(this); }

void PhysicsSystem::ForgetCollider(Collider* collider) {
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                             [collider](const Pair& pair) { return pair.a == collider || pair.b == collider; }),
              pairs.end());
  // The entries still point at it; the registry's new version makes Refresh drop them before use.
}

void PhysicsSystem::Refresh() {
  // Game code run from inside the step (a body's pull) must not reshuffle the lists being walked.
  if (integrating) return;
  Engine* current = Engine::HasCurrent() ? &Engine::Current() : nullptr;
  if (current != owner) {
    owner = current;
    seenVersion = 0;
  }
  if (PhysicsRegistry::Instance().version() != seenVersion) Sync();
  if (staticDirty) RebuildStatics();
}

void PhysicsSystem::Sync() {
  const PhysicsRegistry& registry = PhysicsRegistry::Instance();
  seenVersion = registry.version();
  // What was known of the colliders still there (their static shape and the chain it was taken
  // from) carries over, so a collider coming or going does not reshape all the others.
  previousEntries.swap(entries);
  entries.clear();
  // The nearest body or controller at or above an object; the colliders of one tree share
  // their parents, so each object is looked at once, and only the objects that hold a body or
  // a controller are searched for one.
  struct Carrier {
    Rigidbody* body = nullptr;
    const Object* attachment = nullptr;
  };
  std::unordered_set<const GameObject*> holders;
  for (Rigidbody* body : registry.bodies()) holders.insert(body->gameObject());
  for (Collider* collider : registry.colliders()) {
    if (dynamic_cast<const CharacterController*>(collider)) holders.insert(collider->gameObject());
  }
  std::unordered_map<const GameObject*, Carrier> carriers;
  std::vector<const GameObject*> unresolved;
  for (Collider* collider : registry.colliders()) {
    if (collider->engine != owner || !collider->gameObject()) continue;
    Entry entry;
    entry.collider = collider;
    entry.colliderId = collider->id;
    Carrier carrier;
    unresolved.clear();
    for (const GameObject* node = collider->gameObject(); node; node = node->parent()) {
      if (auto known = carriers.find(node); known != carriers.end()) {
        carrier = known->second;
        break;
      }
      unresolved.push_back(node);
      if (!holders.contains(node)) continue;
      if (Rigidbody* body = node->GetComponent<Rigidbody>()) {
        carrier = {body, body};
        break;
      }
      if (const CharacterController* controller = node->GetComponent<CharacterController>()) {
        carrier = {nullptr, controller};
        break;
      }
    }
    for (const GameObject* node : unresolved) carriers.emplace(node, carrier);
    entry.body = carrier.body;
    entry.attachment = carrier.attachment;
    entry.moving = entry.attachment || collider->promoted;
    if (!entry.moving && collider->entryIndex < previousEntries.size()) {
      const Entry& before = previousEntries[collider->entryIndex];
      if (before.collider == collider && before.colliderId == collider->id && before.captured) {
        entry.hasShape = before.hasShape;
        entry.shape = before.shape;
        entry.box = before.box;
        entry.chainStart = before.chainStart;
        entry.chainCount = before.chainCount;
        entry.center = before.center;
        entry.parameters = before.parameters;
        entry.captured = true;
      }
    }
    collider->entryIndex = entries.size();
    entries.push_back(entry);
  }
  previousEntries.clear();

  bodies.clear();
  std::unordered_map<const Rigidbody*, size_t> bodyIndex;
  for (Rigidbody* body : registry.bodies()) {
    if (body->engine != owner || !body->gameObject()) continue;
    bodyIndex[body] = bodies.size();
    bodies.push_back(BodyEntry{body, {}});
  }
  for (uint32_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].body) continue;
    if (auto found = bodyIndex.find(entries[i].body); found != bodyIndex.end()) {
      bodies[found->second].colliders.push_back(i);
    }
  }
  staticDirty = true;
}

void PhysicsSystem::CaptureChain(Entry& entry) {
  chainWalk.clear();
  for (const GameObject* node = entry.collider->gameObject(); node; node = node->parent()) {
    chainWalk.push_back(&node->transform());
  }
  // Colliders are captured in the order of the scene, so siblings and cousins follow each other:
  // counted from the root, the ancestors this chain shares with the last one are its nodes too.
  const size_t count = chainWalk.size();
  size_t shared = 0;
  while (shared < count && shared < lastChainCount &&
         chain[chainLinks[lastChainStart + lastChainCount - 1 - shared]].transform == chainWalk[count - 1 - shared]) {
    ++shared;
  }
  entry.chainStart = static_cast<uint32_t>(chainLinks.size());
  entry.chainCount = static_cast<uint32_t>(count);
  for (size_t k = 0; k < count; ++k) {
    const size_t fromRoot = count - 1 - k;
    if (fromRoot < shared) {
      chainLinks.push_back(chainLinks[lastChainStart + lastChainCount - 1 - fromRoot]);
      continue;
    }
    const Transform& transform = *chainWalk[k];
    chainLinks.push_back(static_cast<uint32_t>(chain.size()));
    chain.push_back({&transform, transform.localPosition, transform.localRotation, transform.localScale});
  }
  lastChainStart = entry.chainStart;
  lastChainCount = entry.chainCount;
  entry.center = entry.collider->center;
  entry.parameters = entry.collider->ShapeParameters();
}

bool PhysicsSystem::ChainChanged(const Entry& entry) const {
  const Collider* collider = entry.collider;
  if (collider->center != entry.center || collider->ShapeParameters() != entry.parameters) return true;
  // Comparing the local values up the parent chain is far cheaper than building world matrices.
  const Transform* transform = &collider->transform();
  // Marks the nodes walked as unchanged, together with all above them, for this round.
  const auto verified = [&](uint32_t walked) {
    for (uint32_t k = 0; k < walked; ++k) chain[chainLinks[entry.chainStart + k]].verifiedInRound = checkRound;
    return false;
  };
  for (uint32_t k = 0; k < entry.chainCount; ++k, transform = transform->parent()) {
    if (!transform) return true;
    const ChainNode& seen = chain[chainLinks[entry.chainStart + k]];
    if (transform != seen.transform) return true;
    // Shared nodes are shared up to the root, so above a node verified in this round (by a
    // collider that shares it) the chain is the one verified.
    if (seen.verifiedInRound == checkRound) return verified(k);
    if (transform->localPosition != seen.position || transform->localRotation != seen.rotation ||
        transform->localScale != seen.scale) {
      return true;
    }
  }
  return transform != nullptr || verified(entry.chainCount);
}

void PhysicsSystem::RebuildStatics() {
  // A static collider whose chain and shape numbers are still as they were taken keeps its
  // shape: one walker joining or leaving the moving set need not reshape all the others.
  shapeKept.assign(entries.size(), 0);
  ++checkRound;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    shapeKept[i] = !entry.moving && entry.captured && entry.hasShape && !ChainChanged(entry);
  }
  staticEntries.clear();
  movingEntries.clear();
  chain.clear();
  chainLinks.clear();
  lastChainStart = lastChainCount = 0;
  staticBounds.clear();
  for (uint32_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    entry.captured = false;
    if (entry.moving) {
      movingEntries.push_back(i);
      continue;
    }
    if (!shapeKept[i]) {
      entry.shape = entry.collider->worldShape();
      entry.box = entry.shape.bounds();
    }
    entry.hasShape = true;
    CaptureChain(entry);
    entry.captured = true;
    staticEntries.push_back(i);
    staticBounds.push_back(entry.box);
  }
  grid.Build(staticBounds);
  staticDirty = false;
  ++rebuilds;
}

void PhysicsSystem::CheckStaticsMoved() {
  ++checkRound;
  for (size_t n = 0; n < staticEntries.size(); ++n) {
    // Colliders and transforms lie apart on the heap: ask for those a few entries ahead now, so
    // their loads overlap instead of each waiting in turn.
    if (n + 4 < staticEntries.size()) {
      const Entry& ahead = entries[staticEntries[n + 4]];
      __builtin_prefetch(ahead.collider);
      if (ahead.chainCount > 0) __builtin_prefetch(chain[chainLinks[ahead.chainStart]].transform);
    }
    Entry& entry = entries[staticEntries[n]];
    if (!ChainChanged(entry)) continue;
    staticDirty = true;
    Collider* collider = entry.collider;
    if (++collider->moves >= kMovesToPromote) {
      collider->promoted = true;
      collider->stillSteps = 0;
      entry.moving = true;
    }
  }
}

void PhysicsSystem::UpdateMovingShapes() {
  for (uint32_t index : movingEntries) {
    Entry& entry = entries[index];
    Collider* collider = entry.collider;
    if (!collider->IsLive()) {
      entry.hasShape = false;
      continue;
    }
    const WorldShape shape = collider->worldShape();
    if (!entry.attachment && collider->promoted) {
      if (entry.hasShape && shape == entry.shape) {
        if (++collider->stillSteps >= kStillStepsToSettle) {
          collider->promoted = false;
          collider->moves = 0;
          collider->stillSteps = 0;
          entry.moving = false;
          staticDirty = true;  // joins the grid at the next step
        }
      } else {
        collider->stillSteps = 0;
      }
    }
    entry.shape = shape;
    entry.box = shape.bounds();
    entry.hasShape = true;
  }
}

void PhysicsSystem::IntegrateBodies(float step) {
  integrating = true;
  for (BodyEntry& entry : bodies) IntegrateBody(entry, step);
  integrating = false;
}

void PhysicsSystem::IntegrateBody(BodyEntry& entry, float step) {
  Rigidbody& body = *entry.body;
  const GameObject* object = body.gameObject();
  if (body.isKinematic || !object || !object->activeInHierarchy() || object->IsDestroyed()) return;
  if (body.extraForce) body.extraForce(body, step);

  const bool still = glm::length(body.velocity) < sleepSpeed && glm::length(body.angularVelocity) < sleepSpeed &&
                     body.pendingAcceleration == Vector3(0);
  if (body.sleeping && still) {
    body.velocity = Vector3(0);
    body.angularVelocity = Vector3(0);
    return;
  }
  // Something moved it. The rest count goes on: a nudge into the ground should not restart it.
  body.sleeping = false;

  Vector3 acceleration = body.pendingAcceleration;
  body.pendingAcceleration = Vector3(0);
  if (body.useGravity) acceleration += gravity;
  body.velocity += acceleration * step;
  if (body.drag > 0) body.velocity *= 1.0f / (1.0f + body.drag * step);
  if (body.angularDrag > 0) body.angularVelocity *= 1.0f / (1.0f + body.angularDrag * step);

  Transform& transform = body.transform();
  Vector3 position = transform.position() + body.velocity * step;
  const float spin = glm::length(body.angularVelocity);
  if (spin > 1e-6f) {
    const Quaternion turn = glm::angleAxis(spin * step, body.angularVelocity / spin);
    transform.SetRotation(glm::normalize(turn * transform.rotation()));
  }
  transform.SetPosition(position);

  body.grounded = false;
  if (groundPlane) {
    // Colliders on children follow the body, so place the body first and read them after.
    float lowest = 0;
    bool solid = false;
    for (uint32_t index : entry.colliders) {
      const Collider* collider = entries[index].collider;
      if (collider->isTrigger || !collider->IsLive()) continue;
      const float bottom = collider->worldShape().LowestPoint();
      lowest = solid ? std::min(lowest, bottom) : bottom;
      solid = true;
    }
    if (!solid) lowest = position.y;
    if (lowest < groundHeight + 1e-4f) {
      if (lowest < groundHeight) {
        position.y += groundHeight - lowest;
        transform.SetPosition(position);
      }
      if (body.velocity.y < 0) body.velocity.y = 0;
      body.grounded = true;
      // Sliding friction takes a fixed amount of speed per second until the body stops.
      Vector3 sliding(body.velocity.x, 0, body.velocity.z);
      const float speed = glm::length(sliding);
      const float loss = body.friction * glm::length(gravity) * step;
      sliding = speed > loss ? sliding * ((speed - loss) / speed) : Vector3(0);
      body.velocity.x = sliding.x;
      body.velocity.z = sliding.z;
      body.angularVelocity *= std::max(0.0f, 1.0f - kGroundSpinDamping * step);
    }
  }

  if (body.grounded && glm::length(body.velocity) < sleepSpeed && glm::length(body.angularVelocity) < sleepSpeed) {
    if (++body.restSteps >= stepsToSleep) body.Sleep();
  } else {
    body.restSteps = 0;
  }
}

bool PhysicsSystem::Qualifies(const Entry& a, const Entry& b) const {
  const Collider* first = a.collider;
  const Collider* second = b.collider;
  if (!first->isTrigger && !second->isTrigger) return false;
  if (first->gameObject() == second->gameObject()) return false;
  if (a.attachment && a.attachment == b.attachment) return false;
  if (!a.hasShape || !b.hasShape) return false;
  return first->IsLive() && second->IsLive();
}

void PhysicsSystem::Consider(uint32_t first, uint32_t second) {
  const Entry& a = entries[first];
  const Entry& b = entries[second];
  if (!a.box.Intersects(b.box) || !Qualifies(a, b) || !Overlaps(a.shape, b.shape)) return;
  Collider* x = a.collider;
  Collider* y = b.collider;
  if (x->id > y->id) std::swap(x, y);
  found.push_back({PairKey(x->id, y->id), x, y});
}

void PhysicsSystem::FindPairs() {
  found.clear();
  for (size_t k = 0; k < movingEntries.size(); ++k) {
    const uint32_t index = movingEntries[k];
    const Entry& entry = entries[index];
    if (!entry.hasShape) continue;
    grid.Query(entry.box, [&](uint32_t item) { Consider(index, staticEntries[item]); });
    for (size_t other = k + 1; other < movingEntries.size(); ++other) Consider(index, movingEntries[other]);
  }
  std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  found.erase(std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              found.end());

  merged.clear();
  events.clear();
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < found.size()) {
    if (i < pairs.size() && j < found.size() && pairs[i].key == found[j].key) {
      merged.push_back(found[j]);
      events.push_back({Phase::Stay, found[j].a, found[j].b});
      ++i;
      ++j;
    } else if (j < found.size() && (i == pairs.size() || found[j].key < pairs[i].key)) {
      merged.push_back(found[j]);
      events.push_back({Phase::Enter, found[j].a, found[j].b});
      ++j;
    } else {
      // A pair the broad phase did not offer (both sides standing still, or one left the moving
      // set): test it directly so it ends only when the two really part.
      const Pair& pair = pairs[i];
      ++i;
      // A side marked for destruction is gone already as far as its pairs go.
      if (pair.a->gameObject()->IsDestroyed() || pair.b->gameObject()->IsDestroyed()) continue;
      const Entry& a = entries[pair.a->entryIndex];
      const Entry& b = entries[pair.b->entryIndex];
      if (Qualifies(a, b) && Overlaps(a.shape, b.shape)) {
        merged.push_back(pair);
        events.push_back({Phase::Stay, pair.a, pair.b});
      } else {
        events.push_back({Phase::Exit, pair.a, pair.b});
      }
    }
  }
  pairs.swap(merged);
}

void PhysicsSystem::Deliver(Phase phase, Collider& self, Collider& other) {
  listeners.clear();
  auto collect = [this](const GameObject* object) {
    if (object->IsDestroyed()) return;
    for (const auto& component : object->Components()) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && behaviour->isActiveAndEnabled()) {
        listeners.emplace_back(behaviour);
      }
    }
  };
  const GameObject* object = self.gameObject();
  collect(object);
  if (const Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != object) {
    collect(body->gameObject());
  }
  // Callbacks may switch later listeners off; each is asked again just before its call. They
  // cannot reach Deliver again (no step runs inside a step), so the list stays as it is.
  for (const Handle<Behaviour>& handle : listeners) {
    Behaviour* behaviour = handle.Get();
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Enter: behaviour->OnTriggerEnter(other); break;
      case Phase::Stay: behaviour->OnTriggerStay(other); break;
      case Phase::Exit: behaviour->OnTriggerExit(other); break;
    }
  }
}

void PhysicsSystem::Dispatch() {
  // Handles, since a callback may switch things off; nothing is freed before the frame ends.
  for (const Event& event : events) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) continue;
    Deliver(event.phase, *a, *b);
    a = event.a.Get();
    b = event.b.Get();
    if (!a || !b) continue;
    Deliver(event.phase, *b, *a);
  }
}

void PhysicsSystem::OnFixedStep(double step) {
  Refresh();
  IntegrateBodies(static_cast<float>(step));
  Refresh();  // a body's pull may have made colliders
  CheckStaticsMoved();
  if (staticDirty) RebuildStatics();
  UpdateMovingShapes();
  FindPairs();
  Dispatch();
}

void PhysicsSystem::CollectSolidContacts(const Vector3& a, const Vector3& b, float radius, float margin,
                                         const Collider* self, std::vector<SolidContact>& out) {
  Refresh();
  const Bounds area = Bounds{glm::min(a, b), glm::max(a, b)}.Expanded(radius + margin);
  const GameObject* selfObject = self ? self->gameObject() : nullptr;
  auto consider = [&](const Entry& entry) {
    const Collider* collider = entry.collider;
    if (collider == self || collider->isTrigger || entry.attachment || !entry.hasShape || !collider->IsLive()) return;
    if (selfObject && IsWithin(collider->gameObject(), selfObject)) return;
    ShapeContact contact;
    if (!CapsuleContact(a, b, radius, entry.shape, margin, contact)) return;
    out.push_back({contact, entry.box.max.y, collider});
  };
  grid.Query(area, [&](uint32_t item) { consider(entries[staticEntries[item]]); });
  for (uint32_t index : movingEntries) {
    if (entries[index].hasShape && entries[index].box.Intersects(area)) consider(entries[index]);
  }
}

bool PhysicsSystem::AreTouching(const Collider& a, const Collider& b) const {
  const uint64_t key = a.id < b.id ? PairKey(a.id, b.id) : PairKey(b.id, a.id);
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const Pair& pair, uint64_t wanted) { return pair.key < wanted; });
  return it != pairs.end() && it->key == key;
}

}  // namespace platform
