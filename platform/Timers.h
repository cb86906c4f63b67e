// One-shot and repeating timers on game or real time, bound to an owner object.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Object.h"

namespace platform {

class GameObject;
class Timers;

enum class TimeKind : uint8_t { Game, Real };

struct TimerOptions {
  TimeKind clock = TimeKind::Game;
  // End silently when the owner is deactivated (not only when it is destroyed).
  bool endOnDeactivate = false;
};

// Stops a timer; reading it after the timer ended is harmless.
class TimerHandle {
 public:
  TimerHandle() = default;
  void Stop();
  bool IsActive() const;

 private:
  friend class Timers;
  TimerHandle(Timers* owner, uint32_t slot, uint32_t generation) : timers(owner), slot(slot), generation(generation) {}
  Timers* timers = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;
};

class Timers {
 public:
  // Calls action once after the delay. With an owner it never fires once the owner is gone.
  TimerHandle After(double seconds, std::function<void()> action, GameObject* owner = nullptr,
                    TimerOptions options = {});
  // Calls action every interval (first after one interval); repeats < 0 means forever.
  TimerHandle Every(double interval, std::function<void()> action, GameObject* owner = nullptr,
                    TimerOptions options = {}, int repeats = -1);
  void Stop(const TimerHandle& handle);
  bool IsActive(const TimerHandle& handle) const;
  size_t ActiveCount() const { return active; }

  // Fires every due timer of both clocks, in due order.
  void Tick(double gameTime, double realTime);
  void Clear();

 private:
  struct Entry {
    std::function<void()> action;
    double due = 0;
    double interval = 0;
    int repeatsLeft = 0;  // < 0: forever
    uint32_t generation = 1;
    bool live = false;
    bool owned = false;
    TimerOptions options;
    Handle<GameObject> owner;
    uint32_t ownerDeactivations = 0;
  };
  struct Due {
    double time;
    uint64_t order;
    uint32_t slot;
    uint32_t generation;
  };
  TimerHandle Add(double delay, double interval, int repeats, std::function<void()> action, GameObject* owner,
                  TimerOptions options);
  void Push(uint32_t slot);
  void Free(uint32_t slot);
  bool OwnerGone(const Entry& entry) const;
  void FireDue(std::vector<Due>& heap, double now);

  // A deque: an action runs in place while it adds timers, which must not move it.
  std::deque<Entry> entries;
  std::vector<uint32_t> freeSlots;
  std::vector<Due> gameHeap, realHeap;
  uint64_t nextOrder = 0;
  size_t active = 0;
  // The repeating timer whose action is running: stopping it then frees its slot only afterwards.
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t runningSlot = kNone;
  bool runningStopped = false;
};

}  // namespace platform
