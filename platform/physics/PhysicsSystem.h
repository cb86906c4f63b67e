// The physics step: rigid bodies, trigger pairs and their callbacks, and the motor's world queries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/StaticGrid.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class Behaviour;
class Collider;
class Rigidbody;
class Transform;

// A solid collider touched by a capsule, as the character motor sees it.
struct SolidContact {
  ShapeContact contact;
  float top = 0;  // height of the obstacle's highest point (for stepping onto ledges)
  const Collider* collider = nullptr;
};

// Plugged into the engine by the app (and by tests). Each fixed step, before the behaviours'
// FixedUpdate, it moves the rigid bodies and then reports trigger overlaps:
//
// - A pair counts when the two colliders overlap, at least one is a trigger, both are enabled and
//   their objects active (and not being destroyed), and they are not on the same object or body.
// - OnTriggerEnter goes out on the first step of a pair, OnTriggerStay on every step after it
//   while it lasts, OnTriggerExit on the step it ends: when the shapes part, or when a side is
//   disabled, deactivated or stops being a trigger. Each callback reaches the enabled behaviours
//   of both objects (and of a rigid body's object when the collider sits on a child of it), each
//   given the other side's collider. Behaviours of an inactive object hear nothing, so when one
//   side is deactivated only the other side gets the exit; re-enabling brings a fresh enter.
// - Destroying an object (or removing a collider) ends its pairs without callbacks, since the
//   collider is gone by the next step; deactivate it first to have the other side told.
//
// Colliders fall in two sets. Moving ones: those on an object with a Rigidbody or a
// CharacterController (on itself or a parent), and those without that were seen moving on a few
// steps (walkers, tweened zones) until they stand still for a while. Static ones sit in a grid on
// the ground plane that is rebuilt only when one of them moves, is edited, or colliders come and
// go. New pairs are looked for between a moving collider and anything else; two colliders that
// both stand still don't start a pair (as engines need a body on one side), though a pair that
// began while one of them moved lasts as long as they touch.
class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  Vector3 gravity{0, -9.81f, 0};
  // The ground: bodies rest on it and the motor stands on it.
  bool groundPlane = true;
  float groundHeight = 0;
  // A grounded body slower than this (linear and angular) for `stepsToSleep` steps falls asleep.
  float sleepSpeed = 0.05f;
  int stepsToSleep = 10;

  void OnFixedStep(double step) override;

  // Brings the collider lists and the static grid up to date with what was added or removed
  // (the motor calls it before moving, since it may move between steps).
  void Refresh();
  // Solid colliders of the world (no body, not triggers) within `margin` of the capsule; those
  // on `self`'s object or its children are skipped.
  void CollectSolidContacts(const Vector3& a, const Vector3& b, float radius, float margin, const Collider* self,
                            std::vector<SolidContact>& out);

  // Whether the two colliders are in a reported pair now.
  bool AreTouching(const Collider& a, const Collider& b) const;
  size_t PairCount() const { return pairs.size(); }
  size_t StaticCount() const { return staticEntries.size(); }
  size_t MovingCount() const { return movingEntries.size(); }
  // How often the static grid was built (tests check that standing still costs no rebuild).
  int StaticRebuilds() const { return rebuilds; }

 private:
  friend class PhysicsRegistry;

  struct Entry {
    Collider* collider = nullptr;
    uint32_t colliderId = 0;             // its registration, told apart from a later one at the same address
    const Object* attachment = nullptr;  // the body or controller it moves with
    Rigidbody* body = nullptr;           // its rigid body, if any
    bool moving = false;
    bool hasShape = false;
    WorldShape shape;
    Bounds box;
    // Static ones: their transform chain (chainLinks from chainStart, its own transform first)
    // and shape numbers as last seen.
    uint32_t chainStart = 0, chainCount = 0;
    bool captured = false;  // the chain above was taken at the last rebuild of the statics
    Vector3 center{0, 0, 0};
    std::array<float, 4> parameters{};
  };
  // A transform of some static collider's chain, as last seen. Colliders under one parent share
  // its node and all above it, so a round of checks walks each shared part of a chain once.
  struct ChainNode {
    const Transform* transform = nullptr;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    mutable uint64_t verifiedInRound = 0;  // this node and all above it were found unchanged
  };
  struct BodyEntry {
    Rigidbody* body = nullptr;
    std::vector<uint32_t> colliders;  // entries of the colliders that move with it
  };
  struct Pair {
    uint64_t key = 0;
    Collider* a = nullptr;  // the one registered first
    Collider* b = nullptr;
  };
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    Handle<Collider> a;
    Handle<Collider> b;
  };

  void ForgetCollider(Collider* collider);
  void Sync();
  void RebuildStatics();
  void CaptureChain(Entry& entry);
  bool ChainChanged(const Entry& entry) const;
  void CheckStaticsMoved();
  void UpdateMovingShapes();
  void IntegrateBodies(float step);
  void IntegrateBody(BodyEntry& entry, float step);
  bool Qualifies(const Entry& a, const Entry& b) const;
  void Consider(uint32_t first, uint32_t second);
  void FindPairs();
  void Dispatch();
  void Deliver(Phase phase, Collider& self, Collider& other);

  Engine* owner = nullptr;
  uint64_t seenVersion = 0;
  bool staticDirty = true;
  bool integrating = false;
  int rebuilds = 0;
  std::vector<Entry> entries;
  std::vector<Entry> previousEntries;   // the list before the latest change, while it is redone
  std::vector<uint32_t> staticEntries;  // grid item i is entries[staticEntries[i]]
  std::vector<uint32_t> movingEntries;
  std::vector<ChainNode> chain;
  std::vector<uint32_t> chainLinks;                 // each static entry's nodes in chain, from its own up
  std::vector<const Transform*> chainWalk;          // scratch: a chain being captured, from the collider up
  uint32_t lastChainStart = 0, lastChainCount = 0;  // the chain captured last, to share nodes with
  uint64_t checkRound = 0;
  std::vector<Bounds> staticBounds;
  std::vector<uint8_t> shapeKept;  // per entry, while the statics are rebuilt
  StaticGrid grid;
  std::vector<BodyEntry> bodies;
  std::vector<Pair> pairs;  // sorted by key
  std::vector<Pair> found;
  std::vector<Pair> merged;
  std::vector<Event> events;
  std::vector<Handle<Behaviour>> listeners;
};

}  // namespace platform
