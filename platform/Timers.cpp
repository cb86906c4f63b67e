// Timer heaps per clock; stale heap entries are skipped by generation.
#include "platform/Timers.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {
namespace {
// Earliest due first; equal times fire in the order they were set.
bool Later(const auto& a, const auto& b) { return a.time != b.time ? a.time > b.time : a.order > b.order; }
}  // namespace

void TimerHandle::Stop() {
  if (timers) timers->Stop(*this);
}

bool TimerHandle::IsActive() const { return timers && timers->IsActive(*this); }

TimerHandle Timers::After(double seconds, std::function<void()> action, GameObject* owner, TimerOptions options) {
  return Add(seconds, 0, 1, std::move(action), owner, options);
}

TimerHandle Timers::Every(double interval, std::function<void()> action, GameObject* owner, TimerOptions options,
                          int repeats) {
  // A negative count never reaches 1 in FireDue, so such a timer repeats until it is stopped or
  // its owner is gone.
  if (repeats == 0) return {};
  // The floor on the interval keeps due moving forward; with 0, FireDue would find the same timer
  // due forever.
  return Add(interval, std::max(interval, 1e-6), repeats, std::move(action), owner, options);
}

TimerHandle Timers::Add(double delay, double interval, int repeats, std::function<void()> action, GameObject* owner,
                        TimerOptions options) {
  uint32_t slot;
  if (freeSlots.empty()) {
    slot = static_cast<uint32_t>(entries.size());
    entries.emplace_back();
  } else {
    slot = freeSlots.back();
    freeSlots.pop_back();
  }
  Entry& entry = entries[slot];
  const TimeState& clocks = Engine::Current().time;
  entry.action = std::move(action);
  // A negative delay counts as 0: at time 10, a delay of 2 is due at 12 and one of -1 at 10.
  entry.due = (options.clock == TimeKind::Game ? clocks.time : clocks.unscaledTime) + std::max(0.0, delay);
  entry.interval = interval;
  entry.repeatsLeft = repeats;
  entry.live = true;
  entry.options = options;
  // Kept apart from the reference, so that an owner that has since vanished isn't mistaken for no
  // owner at all.
  entry.owned = owner != nullptr;
  entry.owner = owner;
  // The count reveals an owner switched off and on again between two ticks, which its active state
  // alone would hide.
  entry.ownerDeactivations = owner ? owner->DeactivationCount() : 0;
  ++active;
  Push(slot);
  return TimerHandle(this, slot, entry.generation);
}

void Timers::Push(uint32_t slot) {
  const Entry& entry = entries[slot];
  auto& heap = entry.options.clock == TimeKind::Game ? gameHeap : realHeap;
  // Each push takes a new order number, so a repeating timer queues behind those already set for
  // the same time.
  heap.push_back({entry.due, nextOrder++, slot, entry.generation});
  std::push_heap(heap.begin(), heap.end(), [](const Due& a, const Due& b) { return Later(a, b); });
}

void Timers::Free(uint32_t slot) {
  Entry& entry = entries[slot];
  if (!entry.live) return;
  entry.live = false;
  entry.owner.Reset();
  // The new generation makes old handles and heap entries stale, so the heap needn't be searched.
  // Zero is skipped when the counter wraps.
  if (++entry.generation == 0) entry.generation = 1;
  --active;
  if (slot == runningSlot) {
    // Its action is running: it is dropped, and the slot reused, once it has returned.
    runningStopped = true;
    return;
  }
  entry.action = nullptr;
  freeSlots.push_back(slot);
}

void Timers::Stop(const TimerHandle& handle) {
  if (handle.timers != this || handle.slot >= entries.size()) return;
  if (entries[handle.slot].generation == handle.generation) Free(handle.slot);
}

bool Timers::IsActive(const TimerHandle& handle) const {
  if (handle.timers != this || handle.slot >= entries.size()) return false;
  const Entry& entry = entries[handle.slot];
  return entry.live && entry.generation == handle.generation && !OwnerGone(entry);
}

bool Timers::OwnerGone(const Entry& entry) const {
  if (!entry.owned) return false;
  const GameObject* owner = entry.owner.Get();
  if (!owner || owner->IsDestroyed()) return true;
  return entry.options.endOnDeactivate &&
         (owner->DeactivationCount() != entry.ownerDeactivations || !owner->activeInHierarchy());
}

void Timers::FireDue(std::vector<Due>& heap, double now) {
  auto later = [](const Due& a, const Due& b) { return Later(a, b); };
  // The tolerance absorbs rounding: three steps of 0.1 add up to slightly more than 0.3, yet still
  // fire at 0.3.
  while (!heap.empty() && heap.front().time <= now + 1e-9) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Due due = heap.back();
    heap.pop_back();
    if (due.slot >= entries.size()) continue;
    Entry& entry = entries[due.slot];
    if (!entry.live || entry.generation != due.generation) continue;
    if (OwnerGone(entry)) {
      Free(due.slot);
      continue;
    }
    const bool last = entry.repeatsLeft == 1;
    if (entry.repeatsLeft > 0) --entry.repeatsLeft;
    if (last) {
      // The action is moved out and the slot freed first, so the action can set a new timer in
      // that same slot and its own handle already reads as inactive.
      std::function<void()> action = std::move(entry.action);
      Free(due.slot);
      action();
      continue;
    }
    // Counting from the old due time avoids drift and catches up: due at 1 with interval 1 and now
    // 3.5, it fires for 1, 2 and 3, and then waits for 4.
    entry.due += entry.interval;
    // Queued before the action runs; if the action stops its own timer, the generation check
    // discards this entry later.
    Push(due.slot);
    // A repeating action runs where it is kept (copying it each time would allocate); a stop from
    // inside it waits until it returns.
    const uint32_t outerSlot = runningSlot;
    // Saved and restored so that an action which itself leads to another FireDue gets its own
    // running state back.
    const bool outerStopped = runningStopped;
    runningSlot = due.slot;
    runningStopped = false;
    entry.action();
    // Finishes what Free put off: only now can the action be destroyed and the slot handed out
    // again.
    if (runningStopped) {
      entries[due.slot].action = nullptr;
      freeSlots.push_back(due.slot);
    }
    runningSlot = outerSlot;
    runningStopped = outerStopped;
  }
}

void Timers::Tick(double gameTime, double realTime) {
  FireDue(gameHeap, gameTime);
  FireDue(realHeap, realTime);
}

void Timers::Clear() {
  // Entries are freed rather than erased, so their generations live on and old handles can't match
  // timers set later.
  for (uint32_t slot = 0; slot < entries.size(); ++slot) Free(slot);
  gameHeap.clear();
  realHeap.clear();
}

}  // namespace platform
