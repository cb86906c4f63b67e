// Base of every engine object and the weak handles that refer to them.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Anything a handle can point at: game objects and their components.
// Each live object holds one slot of a process-wide table; the slot's generation
// changes when the object dies, so stale handles read empty.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t HandleSlot() const { return slot; }
  uint32_t HandleGeneration() const;

 private:
  uint32_t slot;
};

// Looks up the object a slot holds when its generation still matches.
Object* ResolveHandle(uint32_t slot, uint32_t generation);

// Weak reference: Get() returns null once the target has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* target) {
    if (target) {
      slot = target->HandleSlot();
      generation = target->HandleGeneration();
    }
  }

  T* Get() const { return generation == 0 ? nullptr : static_cast<T*>(ResolveHandle(slot, generation)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return slot == other.slot && generation == other.generation; }
  bool operator==(const T* other) const { return Get() == other; }
  // Forgets the target.
  void Reset() { generation = 0; }

 private:
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 never names a live object
};

}  // namespace platform
