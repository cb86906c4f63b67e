// Awaitables of sequences and the scheduler that resumes them once per frame.
#include "platform/Coroutine.h"

#include <algorithm>
#include <exception>

#include "platform/CoroutineScheduler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/KeptStorage.h"
#include "platform/Log.h"

namespace platform {

namespace {
// Ended frames kept per size class of 16 bytes up to 1 KiB, as many as were ever alive at once.
using KeptFrames = KeptBlocks<16, 64, 1024>;
}  // namespace

// The size is that of the whole coroutine frame, promise included, and one sequence function
// normally asks for the same size on each call, so a block left by an ended run fits the next one.
void* Routine::promise_type::operator new(std::size_t size) { return KeptFrames::Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { KeptFrames::Give(frame, size); }

// Returning a handle instead of calling resume() passes control on without deepening the stack,
// however many nested sequences end in a row. The ended frame stays suspended here, so done() and
// the stored failure can still be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
  // A nested sequence hands control straight back to the one that awaited it.
  if (Handle parent = done.promise().parent) {
    // The link is cut before the parent runs, because the parent's awaiter destroys this frame
    // once its co_await expression ends. Otherwise Tick would follow child into a freed frame.
    parent.promise().child = {};
    return parent;
  }
  // A root has no parent, so control returns to the resume() call in Start or Tick, which then
  // looks at done() and at the failure.
  return std::noop_coroutine();
}

// The deadline is fixed on suspension: at game time 10.0, a wait of 0.5 ends on the first pass
// that sees 10.5 or more. A wait of 0 begun in Update can end in the same frame's pass.
void Wait::await_suspend(Routine::Handle self) const {
  auto& promise = self.promise();
  promise.wait = Routine::WaitKind::GameTime;
  promise.until = Engine::Current().time.time + seconds;
  promise.frame = Engine::Current().time.frameCount;
}

void WaitRealtime::await_suspend(Routine::Handle self) const {
  auto& promise = self.promise();
  promise.wait = Routine::WaitKind::RealTime;
  promise.until = Engine::Current().time.unscaledTime + seconds;
  promise.frame = Engine::Current().time.frameCount;
}

// Ready asks for a larger frame count than the one stored here, so a sequence that suspends during
// Update is not resumed by the scheduler pass later in that same frame.
void NextFrame::await_suspend(Routine::Handle self) const {
  auto& promise = self.promise();
  promise.wait = Routine::WaitKind::NextFrame;
  promise.frame = Engine::Current().time.frameCount;
}

void WaitUntil::await_suspend(Routine::Handle self) {
  auto& promise = self.promise();
  promise.wait = Routine::WaitKind::Predicate;
  // The predicate moves into the promise because Ready sees only the promise, not this awaiter.
  promise.predicate = std::move(predicate);
  promise.predicateMeansWhile = false;
  promise.frame = Engine::Current().time.frameCount;
}

void WaitWhile::await_suspend(Routine::Handle self) {
  auto& promise = self.promise();
  promise.wait = Routine::WaitKind::Predicate;
  promise.predicate = std::move(predicate);
  promise.predicateMeansWhile = true;
  promise.frame = Engine::Current().time.frameCount;
}

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

CoroutineHandle CoroutineScheduler::Start(Routine routine, GameObject* owner, const Behaviour* starter) {
  // Release empties the routine, so its destructor no longer frees the frame. From here on the
  // frame belongs to the entry, or is destroyed below if the sequence ends at once.
  Routine::Handle root = routine.Release();
  if (!root) return {};
  Entry entry;
  entry.root = root;
  entry.id = nextId++;
  entry.owned = owner != nullptr;
  entry.owner = owner;
  // OwnerGone compares this count later, so an owner that was switched off and on again between
  // two passes still ends the sequence.
  entry.ownerDeactivations = owner ? owner->DeactivationCount() : 0;
  entry.starter = starter;
  // Like engines do, a started sequence runs at once up to its first wait.
  const uint64_t outer = resumingId;
  // The outer id is kept because a running sequence may start another one. Once the inner run
  // returns, the outer one counts as running again, and a Stop aimed at it leaves its frame alone
  // until it suspends.
  resumingId = entry.id;
  root.resume();
  resumingId = outer;
  if (root.done()) {
    if (root.promise().failure) {
      try {
        std::rethrow_exception(root.promise().failure);
      } catch (const std::exception& error) {
        Log::Error(std::string("sequence failed: ") + error.what());
      } catch (...) {
        Log::Error("sequence failed");
      }
    }
    root.destroy();
    return {};
  }
  entries.push_back(std::move(entry));
  return CoroutineHandle{entries.back().id};
}

// A stopped entry loses its frame but keeps its place in the list until Tick erases it, so the
// indices of a pass under way stay valid. Ids begin at 1, so an empty handle matches nothing.
void CoroutineScheduler::Stop(CoroutineHandle handle) {
  for (Entry& entry : entries) {
    if (entry.id == handle.id && !entry.cancelled) {
      entry.cancelled = true;
      // A sequence that stops itself is freed once it has suspended.
      if (entry.id != resumingId) Finish(entry);
      return;
    }
  }
}

void CoroutineScheduler::StopAllStartedBy(const Behaviour* starter) {
  for (Entry& entry : entries) {
    if (entry.starter == starter && !entry.cancelled) {
      entry.cancelled = true;
      if (entry.id != resumingId) Finish(entry);
    }
  }
}

void CoroutineScheduler::StopOwnedBy(const GameObject* owner) {
  for (Entry& entry : entries) {
    if (entry.owned && entry.owner.Get() == owner && !entry.cancelled) {
      entry.cancelled = true;
      if (entry.id != resumingId) Finish(entry);
    }
  }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  for (const Entry& entry : entries) {
    if (entry.id == handle.id) return !entry.cancelled && entry.root && !OwnerGone(entry);
  }
  return false;
}

size_t CoroutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [this](const Entry& entry) {
    return !entry.cancelled && entry.root && !OwnerGone(entry);
  }));
}

bool CoroutineScheduler::OwnerGone(const Entry& entry) const {
  if (!entry.owned) return false;
  const GameObject* owner = entry.owner.Get();
  // Sequences end when their object is deactivated, as engines stop them there.
  return !owner || owner->IsDestroyed() || owner->DeactivationCount() != entry.ownerDeactivations ||
         !owner->activeInHierarchy();
}

// The slack of 1e-9 absorbs rounding in summed frame times: fifty steps of 0.02 may end a hair
// below 1.0. For predicates, WaitUntil is ready when true != false and WaitWhile when false !=
// true.
bool CoroutineScheduler::Ready(const Routine::promise_type& leaf) {
  const Engine& engine = Engine::Current();
  switch (leaf.wait) {
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::NextFrame: return engine.time.frameCount > leaf.frame;
    case Routine::WaitKind::GameTime: return engine.time.time >= leaf.until - 1e-9;
    case Routine::WaitKind::RealTime: return engine.time.unscaledTime >= leaf.until - 1e-9;
    case Routine::WaitKind::Predicate:
      if (engine.time.frameCount <= leaf.frame) return false;
      return leaf.predicate && (leaf.predicate() != leaf.predicateMeansWhile);
  }
  return true;
}

void CoroutineScheduler::Finish(Entry& entry) {
  if (entry.root) {
    // Destroying the root frame frees the nested frames it owns.
    entry.root.destroy();
    entry.root = {};
  }
  entry.cancelled = true;
}

void CoroutineScheduler::Tick() {
  // Sequences started during the pass land beyond this count and are first looked at in the next
  // pass.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].cancelled || !entries[i].root) continue;
    if (OwnerGone(entries[i])) {
      Finish(entries[i]);
      continue;
    }
    // Only the innermost sequence holds a wait; those above it are suspended on their child. When
    // the leaf ends, its final awaiter continues the parent within the same resume() call.
    Routine::Handle leaf = entries[i].root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise())) continue;
    // The wait is cleared before resuming, because the leaf writes its next wait while it runs,
    // and a leaf that ends may already be freed when resume() returns.
    leaf.promise().wait = Routine::WaitKind::None;
    leaf.promise().predicate = nullptr;
    const uint64_t id = entries[i].id;
    const uint64_t outer = resumingId;
    resumingId = id;
    leaf.resume();
    resumingId = outer;
    // The vector may have grown while the sequence ran; index again.
    Entry& entry = entries[i];
    // A nested failure is rethrown in the awaiting sequence, so only one that no sequence caught
    // arrives at the root and is logged here.
    if (entry.root && entry.root.done()) {
      if (entry.root.promise().failure) {
        try {
          std::rethrow_exception(entry.root.promise().failure);
        } catch (const std::exception& error) {
          Log::Error(std::string("sequence failed: ") + error.what());
        } catch (...) {
          Log::Error("sequence failed");
        }
      }
      Finish(entry);
    } else if (entry.cancelled) {
      Finish(entry);
    }
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& entry) { return !entry.root; }),
                entries.end());
}

void CoroutineScheduler::Clear() {
  for (Entry& entry : entries) Finish(entry);
  entries.clear();
}

}  // namespace platform
