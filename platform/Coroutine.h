// Sequences written as C++20 coroutines, resumed by the frame loop and bound to an owner.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// The return type of a sequence: `Routine Blink() { co_await Wait(0.5f); ... }`.
// It owns the coroutine frame until it is started (or awaited by another sequence).
class Routine {
 public:
  enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Predicate };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> predicate;
    bool predicateMeansWhile = false;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr failure;

    // Frames come from blocks that ended sequences left, so a sequence started again and again
    // (a harvest's flight, a booster's stars) starts without the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : frame(h) {}
  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (frame) frame.destroy();
      frame = std::exchange(other.frame, {});
    }
    return *this;
  }
  ~Routine() {
    if (frame) frame.destroy();
  }

  Handle Release() { return std::exchange(frame, {}); }

  // Awaiting another sequence runs it at once and resumes this one when it ends.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  Handle frame;
};

// Keeps the awaited frame alive for the duration of the co_await expression.
struct Routine::Awaiter {
  Routine owned;
  bool await_ready() const noexcept { return !owned.frame || owned.frame.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    parent.promise().child = owned.frame;
    owned.frame.promise().parent = parent;
    return owned.frame;
  }
  void await_resume() {
    if (owned.frame && owned.frame.promise().failure) std::rethrow_exception(owned.frame.promise().failure);
  }
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

// Waits the given seconds of game time (stops while the time scale is 0).
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const;
  void await_resume() const noexcept {}
};

// Waits the given seconds of real time, whatever the time scale.
struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const;
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const;
  void await_resume() const noexcept {}
};

// Predicates of WaitUntil / WaitWhile capture only pointers and references: GCC 12 destroys a
// capturing temporary twice when it stands inside a co_await expression, so a predicate that
// owns something (a shared_ptr, a string) would free it early. The check below refuses those.
template <class F>
constexpr bool kSafeWaitPredicate = std::is_trivially_destructible_v<std::decay_t<F>>;

// Resumes on the first later frame on which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  template <class F>
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafeWaitPredicate<F>, "capture pointers or references in a wait predicate");
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self);
  void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate no longer holds.
struct WaitWhile {
  std::function<bool()> predicate;
  template <class F>
  explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafeWaitPredicate<F>, "capture pointers or references in a wait predicate");
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self);
  void await_resume() const noexcept {}
};

// Names a running sequence so that it can be stopped.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace platform
