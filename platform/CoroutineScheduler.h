// Runs the started sequences once per frame at the timers' point of the frame.
#pragma once

#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace platform {

class GameObject;
class Behaviour;

class CoroutineScheduler {
 public:
  ~CoroutineScheduler();

  // Runs the sequence until its first wait. With an owner object, the sequence ends silently
  // when that object is destroyed or deactivated; the starter (if any) can stop it later.
  CoroutineHandle Start(Routine routine, GameObject* owner = nullptr, const Behaviour* starter = nullptr);
  void Stop(CoroutineHandle handle);
  void StopAllStartedBy(const Behaviour* starter);
  void StopOwnedBy(const GameObject* owner);
  bool IsRunning(CoroutineHandle handle) const;
  size_t RunningCount() const;

  // Resumes every sequence whose wait is over.
  void Tick();
  void Clear();

 private:
  struct Entry {
    Routine::Handle root;
    uint64_t id = 0;
    bool owned = false;
    Handle<GameObject> owner;
    uint32_t ownerDeactivations = 0;
    const Behaviour* starter = nullptr;
    bool cancelled = false;
  };
  bool OwnerGone(const Entry& entry) const;
  static bool Ready(const Routine::promise_type& leaf);
  void Finish(Entry& entry);

  std::vector<Entry> entries;
  uint64_t nextId = 1;
  uint64_t resumingId = 0;
};

}  // namespace platform
