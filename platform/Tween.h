// Tweens: a value driven over time along an easing curve, with loops and callbacks; and
// sequences that play tweens, intervals and callbacks on one timeline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class GameObject;
class Sequence;
class TweenSystem;

// How a tween with several loops plays each further loop: from the start again, back and forth,
// or onwards from where the previous loop ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// One running animation, owned by the TweenSystem (or by the sequence it was added to).
// Callers get a Tween* that stays valid until the end of the frame's tween point after the tween
// was killed or completed; to keep one across frames, hold a Handle<Tween>, which reads empty
// once the tween is gone. Setters return the tween so calls chain:
//   DOMove(transform, to, 0.5f)->SetEase(Ease::OutBack)->OnComplete([] { ... });
// A tween bound to a target (every shortcut binds its transform or widget) ends silently, without
// any callback, once that target is destroyed.
class Tween : public Object {
 public:
  using Callback = std::function<void()>;
  ~Tween() override;

  // Tweens come and go every second (a countdown ring's fill, a pulse): their blocks are kept for
  // the next one of the same size, so a steady game makes them without the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // The curve; OutQuad unless set (sequences: Linear, applied to their whole timeline).
  Tween* SetEase(Ease value);
  // By name ("OutBounce"); an unknown name is reported in the log and plays Linear.
  Tween* SetEase(const std::string& name);
  // Seconds to wait before the first step; start values are read when the delay is over.
  Tween* SetDelay(float seconds);
  // count -1 loops forever. Inside a sequence, endless loops play once.
  Tween* SetLoops(int count, LoopType type = LoopType::Restart);
  // true: runs on real time, so it keeps going while the time scale is 0.
  Tween* SetUpdate(bool unscaledTime);
  // The end value is an offset from the start value.
  Tween* SetRelative(bool value = true);
  // Binds the tween to an object: Tweens::Kill(object) finds it, and it ends with the object.
  Tween* SetTarget(Object* value);
  // false keeps a completed tween (it can be restarted) until it is killed.
  Tween* SetAutoKill(bool value);
  Tween* OnStart(Callback action);         // once, at the first step after the delay
  Tween* OnUpdate(Callback action);        // after every step
  Tween* OnStepComplete(Callback action);  // at the end of every loop
  Tween* OnComplete(Callback action);      // when the last loop ends
  Tween* OnKill(Callback action);          // when killed by a call (not when its target died)

  // Ends the tween; with complete it first jumps to the end (running OnComplete). Tweens inside a
  // sequence belong to it and ignore this.
  void Kill(bool complete = false);
  // Jumps to the end, runs OnComplete and (with auto-kill) ends. No effect on endless loops.
  void Complete();
  void Pause() { paused = true; }
  void Play() { paused = false; }
  void TogglePause() { paused = !paused; }
  // Back to the start values, delay included, and playing.
  void Restart();

  bool IsActive() const { return !killed; }
  bool IsPlaying() const { return !killed && !paused && !completed; }
  bool IsComplete() const { return completed; }
  bool IsNested() const { return parent != nullptr; }
  // Seconds played after the delay (with loops, or within the current loop).
  float Elapsed(bool includeLoops = true) const;
  // Length of one loop, or of all loops (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  float Delay() const { return delay; }
  int Loops() const { return loops; }
  int CompletedLoops() const { return reportedLoops; }
  Ease GetEase() const { return ease; }
  // The bound target while it lives.
  Object* Target() const { return target.Get(); }

 protected:
  Tween(float duration, Object* target);

  // Reads start values; runs once, at the first step after the delay.
  virtual void Startup(Object* /*target*/) {}
  // Shows the tween at eased progress `eased` of loop `loop` (target: the bound target, or null
  // when unbound). Returns false when the tween must end silently (a target it needs is gone).
  virtual bool Apply(Object* target, float eased, int loop) = 0;
  // Back to the very start before a restart.
  virtual bool Rewind() { return Render(0); }

  // Progress along the value: incremental loops carry on past 1.
  float Amount(float eased, int loop) const {
    return loopType == LoopType::Incremental ? eased + static_cast<float>(loop) : eased;
  }
  // Length of the whole tween in its parent's timeline: delay and all loops (one for endless).
  double Span() const;

  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool relative = false;
  bool started = false;
  bool killed = false;

 private:
  friend class Sequence;
  friend class TweenSystem;

  // Standalone step of one frame, on the tween's clock.
  void Step(double gameDelta, double realDelta);
  // Shows the tween at `at` seconds after the delay (loops included) and runs its callbacks.
  // Returns false when the tween must end silently.
  bool Render(double at);
  void EndSilently();
  void MarkKilled();
  // Bound to object, or (when gameObject is given) to a component of that game object.
  bool Matches(const Handle<Object>& object, const Handle<GameObject>* gameObject) const;

  Handle<Object> target;
  Handle<GameObject> targetObject;  // the object of a component target, for Kill(gameObject)
  bool bound = false;
  bool unscaled = false;
  bool autoKill = true;
  bool paused = false;
  bool completed = false;
  int reportedLoops = 0;
  double elapsed = 0;   // own clock, delay included (standalone tweens)
  double position = 0;  // last shown time after the delay
  Sequence* parent = nullptr;
  TweenSystem* system = nullptr;
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
};

// Tweens, intervals and callbacks on one timeline, played as one tween (loops, curve and
// callbacks apply to the whole). A tween added to a sequence is driven by it from then on and
// ends with it; a later tween reads its start values when the timeline reaches it, so
//   seq->Append(DOMove(t, a, 1))->Append(DOMove(t, b, 1));
// moves to a, then from a to b. Items can be added until the sequence has started.
// If a tween it reaches has lost its target, the whole sequence ends silently.
class Sequence final : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  // At the end of the timeline.
  Sequence* Append(Tween* tween);
  // At the start of the previously added tween or callback.
  Sequence* Join(Tween* tween);
  // At the given second of the timeline.
  Sequence* Insert(float atSeconds, Tween* tween);
  // At the start, moving everything else later by the tween's length.
  Sequence* Prepend(Tween* tween);
  Sequence* AppendInterval(float seconds);
  Sequence* PrependInterval(float seconds);
  Sequence* AppendCallback(Callback action);
  Sequence* InsertCallback(float atSeconds, Callback action);
  Sequence* PrependCallback(Callback action);

  // The common setters again, returning the sequence so chains keep their type.
  Sequence* SetEase(Ease value) { return Self(Tween::SetEase(value)); }
  Sequence* SetEase(const std::string& name) { return Self(Tween::SetEase(name)); }
  Sequence* SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence* SetLoops(int count, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(count, type)); }
  Sequence* SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
  Sequence* SetTarget(Object* value) { return Self(Tween::SetTarget(value)); }
  Sequence* SetAutoKill(bool value) { return Self(Tween::SetAutoKill(value)); }
  Sequence* OnStart(Callback action) { return Self(Tween::OnStart(std::move(action))); }
  Sequence* OnUpdate(Callback action) { return Self(Tween::OnUpdate(std::move(action))); }
  Sequence* OnStepComplete(Callback action) { return Self(Tween::OnStepComplete(std::move(action))); }
  Sequence* OnComplete(Callback action) { return Self(Tween::OnComplete(std::move(action))); }
  Sequence* OnKill(Callback action) { return Self(Tween::OnKill(std::move(action))); }

 protected:
  bool Apply(Object* target, float eased, int loop) override;
  bool Rewind() override;

 private:
  struct Item {
    double start = 0;
    double span = 0;
    std::unique_ptr<Tween> tween;  // null: a callback
    Callback callback;
    bool fired = false;
    double shown = -1;  // tween time last shown; -1: not reached yet
  };
  Sequence* Self(Tween*) { return this; }
  bool CanAdd(const char* what) const;
  std::unique_ptr<Tween> Adopt(Tween* tween);
  void Place(Item item);
  // Moves the timeline from `from` to `to` seconds (either direction).
  bool Advance(double from, double to);
  bool Show(Item& item, double local);

  std::vector<Item> items;  // by start time; equal starts in the order they were added
  double lastPlaced = 0;    // start of the latest item, where Join places the next
  double shownTime = 0;
  int shownLoop = 0;
};

// Steps between two values of the kinds tweens animate. Written as a weighted sum so that amount
// 1 gives exactly `to` (from + (to - from) can miss it by a rounding step).
template <class V>
V TweenLerp(const V& from, const V& to, float amount) {
  return from * (1 - amount) + to * amount;
}
inline Color TweenLerp(const Color& from, const Color& to, float amount) {
  const float keep = 1 - amount;
  return Color(from.r * keep + to.r * amount, from.g * keep + to.g * amount, from.b * keep + to.b * amount,
               from.a * keep + to.a * amount);
}
template <class V>
V TweenAdd(const V& a, const V& b) {
  return a + b;
}
inline Color TweenAdd(const Color& a, const Color& b) { return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a); }

// A tween of one value of its target, from the value it has at start-up to `to`. Access reads
// and writes that value: `Value Get(Object* target)` and `void Set(Object* target, const Value&)`;
// the built-in accesses are plain field reads, so a step costs no call beyond the one Apply.
template <class Access>
class ValueTween final : public Tween {
 public:
  using Value = typename Access::Value;
  ValueTween(Object* boundTarget, Access access, const Value& to, float seconds)
      : Tween(seconds, boundTarget), access(std::move(access)), to(to) {}

 protected:
  void Startup(Object* boundTarget) override {
    from = access.Get(boundTarget);
    if (relative) to = TweenAdd(from, to);
  }
  bool Apply(Object* boundTarget, float eased, int loop) override {
    access.Set(boundTarget, TweenLerp(from, to, Amount(eased, loop)));
    return true;
  }

 private:
  Access access;
  Value from{};
  Value to;
};

}  // namespace platform
