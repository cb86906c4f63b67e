// The tween timeline (delay, loops, curve, callbacks) and sequences of tweens.
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/GameObject.h"
#include "platform/KeptStorage.h"
#include "platform/Log.h"
#include "platform/TweenSystem.h"

namespace platform {

namespace {
// Freed tweens kept per size class of 16 bytes up to 768 bytes. A class keeps as many as were ever
// alive at once, up to a bound far above that: a big farm's harvest starts several hundred at
// once, and each one more than kept would come from the heap at every harvest. Sanitiser builds
// use the heap throughout, so a tween used after its end is still caught.
using KeptTweens = KeptBlocks<16, 48, 4096>;
}  // namespace

void* Tween::operator new(std::size_t size) { return KeptTweens::Take(size); }

void Tween::operator delete(void* block, std::size_t size) noexcept { KeptTweens::Give(block, size); }

namespace {
// Frame times are summed in doubles; without this slack a 1 s tween at 60 Hz could need a 61st
// frame because sixty 1/60 steps add up to a hair under 1.
constexpr double kSlack = 1e-9;
}  // namespace

Tween::Tween(float seconds, Object* boundTarget) : duration(std::max(0.0f, seconds)) { SetTarget(boundTarget); }

Tween::~Tween() = default;

Tween* Tween::SetEase(Ease value) {
  ease = value;
  return this;
}

Tween* Tween::SetEase(const std::string& name) {
  bool ok = false;
  ease = ParseEase(name, &ok);
  if (!ok) Log::Warning("Tween: unknown ease \"" + name + "\", playing Linear");
  return this;
}

Tween* Tween::SetDelay(float seconds) {
  delay = std::max(0.0f, seconds);
  return this;
}

Tween* Tween::SetLoops(int count, LoopType type) {
  loops = count < 0 ? -1 : std::max(1, count);
  loopType = type;
  return this;
}

Tween* Tween::SetUpdate(bool unscaledTime) {
  unscaled = unscaledTime;
  return this;
}

Tween* Tween::SetRelative(bool value) {
  relative = value;
  return this;
}

Tween* Tween::SetTarget(Object* value) {
  target = Handle<Object>(value);
  bound = value != nullptr;
  if (auto* component = dynamic_cast<Component*>(value)) {
    targetObject = Handle<GameObject>(component->gameObject());
  } else {
    targetObject = Handle<GameObject>(dynamic_cast<GameObject*>(value));
  }
  return this;
}

Tween* Tween::SetAutoKill(bool value) {
  autoKill = value;
  return this;
}

Tween* Tween::OnStart(Callback action) {
  onStart = std::move(action);
  return this;
}

Tween* Tween::OnUpdate(Callback action) {
  onUpdate = std::move(action);
  return this;
}

Tween* Tween::OnStepComplete(Callback action) {
  onStepComplete = std::move(action);
  return this;
}

Tween* Tween::OnComplete(Callback action) {
  onComplete = std::move(action);
  return this;
}

Tween* Tween::OnKill(Callback action) {
  onKill = std::move(action);
  return this;
}

void Tween::MarkKilled() {
  if (killed) return;
  killed = true;
  if (system) system->NoteEnded();
}

void Tween::EndSilently() { MarkKilled(); }

void Tween::Kill(bool complete) {
  if (killed || parent) return;
  if (complete && !completed) {
    Complete();
    if (killed) return;
  }
  MarkKilled();
  if (onKill) onKill();
}

void Tween::Complete() {
  if (killed || parent || loops < 0) return;
  if (!completed && !Render(Span() - delay)) {
    EndSilently();
    return;
  }
  if (completed && autoKill) Kill();
}

void Tween::Restart() {
  if (killed || parent) return;
  if (started && !Rewind()) {
    EndSilently();
    return;
  }
  elapsed = 0;
  completed = false;
  paused = false;
  reportedLoops = 0;
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops || duration <= 0) return static_cast<float>(position);
  const double within = position - std::floor(position / duration + kSlack) * duration;
  return static_cast<float>(completed ? duration : std::max(0.0, within));
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration;
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return duration * static_cast<float>(loops);
}

double Tween::Span() const {
  return static_cast<double>(delay) + static_cast<double>(duration) * (loops < 0 ? 1 : loops);
}

bool Tween::Matches(const Handle<Object>& object, const Handle<GameObject>* gameObject) const {
  if (!bound) return false;
  return target == object || (gameObject && targetObject == *gameObject);
}

void Tween::Step(double gameDelta, double realDelta) {
  if (paused || completed) {
    // Not shown this frame, but a tween whose target died must still go.
    if (bound && !target.Get()) EndSilently();
    return;
  }
  elapsed += unscaled ? realDelta : gameDelta;
  if (elapsed < delay - kSlack) {
    if (bound && !target.Get()) EndSilently();
    return;
  }
  if (!Render(std::max(0.0, elapsed - delay))) {
    EndSilently();
    return;
  }
  if (completed && autoKill && !killed) Kill();
}

bool Tween::Render(double at) {
  Object* object = nullptr;
  if (bound) {
    object = target.Get();
    if (!object) return false;
  }
  if (!started) {
    started = true;
    Startup(object);
    if (onStart) {
      onStart();
      if (killed) return true;
    }
  }

  // Nested endless loops play once; standalone ones never end.
  const bool endless = loops < 0 && !parent;
  const int loopCount = loops < 0 ? 1 : loops;
  bool ends;
  int loop;
  double t;
  if (duration <= 0) {
    ends = true;
    loop = loopCount - 1;
    t = 1;
    position = 0;
  } else {
    const double total = static_cast<double>(duration) * loopCount;
    ends = !endless && at >= total - kSlack;
    if (ends) {
      loop = loopCount - 1;
      t = 1;
      position = total;
    } else {
      const double whole = std::floor(at / duration + kSlack);
      loop = whole > 1e9 ? 1000000000 : static_cast<int>(whole);
      t = std::clamp((at - whole * duration) / duration, 0.0, 1.0);
      position = at;
    }
  }
  // Backwards on every second loop, so the curve plays mirrored on the way back.
  if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;

  if (!Apply(object, EvaluateEase(ease, static_cast<float>(t)), loop)) return false;
  if (killed) return true;
  if (onUpdate) {
    onUpdate();
    if (killed) return true;
  }
  const int doneLoops = ends ? loopCount : loop;
  if (doneLoops < reportedLoops) reportedLoops = doneLoops;  // shown again from an earlier loop
  while (reportedLoops < doneLoops) {
    ++reportedLoops;
    if (onStepComplete) {
      onStepComplete();
      if (killed) return true;
    }
  }
  if (!ends) {
    completed = false;
  } else if (!completed) {
    completed = true;
    if (onComplete) onComplete();
  }
  return true;
}

// ---------------------------------------------------------------------------------------------

// The item list's room is kept from an ended sequence for the next: a hop or a pulse every few
// seconds then builds its sequence without the heap.
Sequence::Sequence() : Tween(0, nullptr), items(KeptVectors<Item>::Take()) { ease = Ease::Linear; }

Sequence::~Sequence() { KeptVectors<Item>::Give(items); }

bool Sequence::CanAdd(const char* what) const {
  if (started || killed) {
    Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence has already started or ended");
    return false;
  }
  return true;
}

std::unique_ptr<Tween> Sequence::Adopt(Tween* tween) {
  if (!tween || tween == this || !CanAdd("adding a tween")) return nullptr;
  if (tween->parent || tween->killed || tween->started || !tween->system || tween->system != system) {
    Log::Warning("Sequence: a tween that is nested, running, ended or from another engine cannot be added");
    return nullptr;
  }
  std::unique_ptr<Tween> owned = system->Release(tween);
  if (owned) owned->parent = this;
  return owned;
}

void Sequence::Place(Item item) {
  // After every item of the same start, so equal starts keep the order they were added in.
  auto at = std::upper_bound(items.begin(), items.end(), item.start,
                             [](double start, const Item& other) { return start < other.start; });
  lastPlaced = item.start;
  duration = std::max(duration, static_cast<float>(item.start + item.span));
  items.insert(at, std::move(item));
}

Sequence* Sequence::Append(Tween* tween) { return Insert(duration, tween); }

Sequence* Sequence::Join(Tween* tween) { return Insert(static_cast<float>(lastPlaced), tween); }

Sequence* Sequence::Insert(float atSeconds, Tween* tween) {
  std::unique_ptr<Tween> owned = Adopt(tween);
  if (!owned) return this;
  Item item;
  item.start = std::max(0.0f, atSeconds);
  item.span = owned->Span();
  item.tween = std::move(owned);
  Place(std::move(item));
  return this;
}

Sequence* Sequence::Prepend(Tween* tween) {
  std::unique_ptr<Tween> owned = Adopt(tween);
  if (!owned) return this;
  const double span = owned->Span();
  for (Item& other : items) other.start += span;
  duration += static_cast<float>(span);
  Item item;
  item.span = span;
  item.tween = std::move(owned);
  items.insert(items.begin(), std::move(item));
  lastPlaced = 0;
  return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
  if (CanAdd("AppendInterval")) duration += std::max(0.0f, seconds);
  return this;
}

Sequence* Sequence::PrependInterval(float seconds) {
  if (!CanAdd("PrependInterval")) return this;
  const float gap = std::max(0.0f, seconds);
  for (Item& other : items) other.start += gap;
  duration += gap;
  return this;
}

Sequence* Sequence::AppendCallback(Callback action) { return InsertCallback(duration, std::move(action)); }

Sequence* Sequence::InsertCallback(float atSeconds, Callback action) {
  if (!CanAdd("adding a callback")) return this;
  Item item;
  item.start = std::max(0.0f, atSeconds);
  item.callback = std::move(action);
  Place(std::move(item));
  return this;
}

Sequence* Sequence::PrependCallback(Callback action) {
  if (!CanAdd("PrependCallback")) return this;
  Item item;
  item.callback = std::move(action);
  items.insert(items.begin(), std::move(item));
  lastPlaced = 0;
  return this;
}

bool Sequence::Show(Item& item, double local) {
  Tween& child = *item.tween;
  item.shown = local;
  const double at = local - child.delay;
  if (at < 0) {
    // Before the child's own delay: only a child that already ran needs its start values back.
    return child.started ? child.Render(0) : true;
  }
  return child.Render(at);
}

bool Sequence::Advance(double from, double to) {
  // Callbacks may kill the sequence; nothing may be added once it runs, so `items` is stable.
  if (to >= from) {
    for (Item& item : items) {
      if (item.start > to) break;
      if (!item.tween) {
        if (!item.fired) {
          item.fired = true;
          if (item.callback) item.callback();
          if (killed) return true;
        }
        continue;
      }
      const double local = std::min(to - item.start, item.span);
      if (local != item.shown && !Show(item, local)) return false;
      if (killed) return true;
    }
    return true;
  }
  // Backwards (yoyo loops): last item first, so earlier tweens on the same value win.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Item& item = *it;
    if (!item.tween) {
      const bool crossed = item.start > to && item.start < from;
      const bool backAtStart = item.start == 0 && to == 0;
      if (item.fired && (crossed || backAtStart)) {
        if (item.callback) item.callback();
        if (killed) return true;
      }
      item.fired = item.start <= to;
      continue;
    }
    if (item.shown < 0) continue;
    const double local = std::clamp(to - item.start, 0.0, item.span);
    if (local != item.shown && !Show(item, local)) return false;
    if (killed) return true;
  }
  return true;
}

bool Sequence::Rewind() {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    it->fired = false;
    if (it->tween && it->shown > 0 && !Show(*it, 0)) return false;
  }
  shownTime = 0;
  shownLoop = 0;
  return true;
}

bool Sequence::Apply(Object* /*target*/, float eased, int loop) {
  const double now = static_cast<double>(eased) * duration;
  if (loop != shownLoop) {
    if (loopType == LoopType::Yoyo) {
      // The previous loop first runs out to the end it was heading for.
      const double turn = (shownLoop & 1) ? 0.0 : static_cast<double>(duration);
      if (!Advance(shownTime, turn)) return false;
      shownTime = turn;
    } else {
      if (loop > shownLoop && !Advance(shownTime, duration)) return false;
      if (killed) return true;
      if (!Rewind()) return false;
    }
    if (killed) return true;
    shownLoop = loop;
  }
  if (!Advance(shownTime, now)) return false;
  shownTime = now;
  return true;
}

}  // namespace platform
