// Stepping, finding and killing tweens, and the transform and layout shortcuts.
#include "platform/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/KeptStorage.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

namespace platform {

// Keeps a list of owned tweens, steps them once per frame and clears out the ended ones in a
// single pass afterwards. A DO* shortcut or Tweens::To builds a tween and passes it through
// Tweens::Add to the current engine's TweenSystem; the caller gets a raw pointer while the list
// keeps ownership. Plain values run through a small access struct inside ValueTween, while
// rotations, jumps, shakes and punches are Tween subclasses that read their start value in Startup
// and write the new one in Apply. Release empties a slot instead of erasing it, so indices hold
// until Compact closes the gaps.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// The back pointer is set before the tween enters the list, so a listed tween knows its system.
// The push may reallocate the list, which moves the owning pointers but not the tweens, so raw
// Tween pointers held elsewhere stay valid.
void TweenSystem::AddTween(std::unique_ptr<Tween> tween) {
  tween->system = this;
  tweens.push_back(std::move(tween));
}

std::unique_ptr<Tween> TweenSystem::Release(Tween* tween) {
  // Nearly always the tween created just before it is added to a sequence: search from the back.
  for (size_t i = tweens.size(); i-- > 0;) {
    if (tweens[i].get() == tween) {
      // Counts the slot about to be emptied, so the next OnAfterUpdate runs Compact even when no
      // tween was killed.
      ++ended;
      return std::move(tweens[i]);
    }
  }
  // Reached when the tween is not in this list, for instance because it was released before; the
  // caller then owns nothing.
  return nullptr;
}

// Both the scaled and the unscaled frame time go to each tween, which leaves the choice of clock
// to the tween.
void TweenSystem::OnAfterUpdate() {
  const TimeState& clocks = Engine::Current().time;
  stepping = true;
  // By index: callbacks may add tweens (and so move the list); those wait for the next frame.
  const size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = tweens[i].get();
    // The slot can be empty because a callback earlier in this pass released the tween, and a
    // tween killed earlier in the pass must not step again.
    if (tween && !tween->killed) tween->Step(clocks.deltaTime, clocks.unscaledDeltaTime);
  }
  stepping = false;
  if (ended > 0) Compact();
}

// Slides the surviving tweens towards the front in their original order. With [A, empty, B killed,
// C], A stays at 0, B moves to dead, C moves to 1 and the list shrinks to 2.
void TweenSystem::Compact() {
  // Taken out of the member: a destructor reaching back here finds an empty list of its own.
  std::vector<std::unique_ptr<Tween>> dead;
  // The swap also takes over the capacity left from an earlier compaction, so collecting the dead
  // usually needs no allocation.
  dead.swap(dying);
  size_t write = 0;
  for (size_t read = 0; read < tweens.size(); ++read) {
    std::unique_ptr<Tween>& slot = tweens[read];
    if (!slot) continue;
    if (slot->killed) {
      dead.push_back(std::move(slot));
      continue;
    }
    if (write != read) tweens[write] = std::move(slot);
    ++write;
  }
  // The slots cut off here are empty by now: their tweens were moved forward, moved to dead or
  // released earlier.
  tweens.resize(write);
  // Reset before the dead are destroyed, so a tween that a destructor kills or releases is counted
  // towards the next compaction instead of being wiped out by a later reset.
  ended = 0;
  // Freed only now that the list is whole again: a callback captured by a dying tween may own
  // things whose destructors reach back here.
  dead.clear();
  // Hands the emptied buffer back for next time, unless a destructor above left a larger one in
  // the member.
  if (dying.capacity() < dead.capacity()) dying.swap(dead);
}

// Returns how many tweens it killed. A null target kills nothing, so it can't be used to reach
// unbound tweens; KillAll does that.
int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  const Handle<Object> object(target);
  const auto* asGameObject = dynamic_cast<const GameObject*>(target);
  // Built from null when target is not a game object; the cast result, not this handle, decides
  // below whether it is passed to Matches.
  const Handle<GameObject> gameObject(asGameObject);
  int killed = 0;
  // Taken before the loop because completing a tween can run callbacks that add tweens; those are
  // left alive, and the loop can't chase a growing list.
  const size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = tweens[i].get();
    if (!tween || tween->killed || !tween->Matches(object, asGameObject ? &gameObject : nullptr)) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

// Follows the same rules as Kill without the match: tweens added while it runs survive, and those
// already killed are not counted twice.
int TweenSystem::KillAll(bool complete) {
  int killed = 0;
  const size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = tweens[i].get();
    if (!tween || tween->killed) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

// Matches the same way as Kill, so true means that Kill with this target would find at least one
// tween.
bool TweenSystem::IsTweening(const Object* target) const {
  if (!target) return false;
  const Handle<Object> object(target);
  const auto* asGameObject = dynamic_cast<const GameObject*>(target);
  const Handle<GameObject> gameObject(asGameObject);
  for (const auto& tween : tweens) {
    if (tween && !tween->killed && tween->Matches(object, asGameObject ? &gameObject : nullptr)) return true;
  }
  return false;
}

// Counts by scanning, since the list's size still includes killed tweens and empty slots until the
// next compaction.
size_t TweenSystem::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) { return tween && !tween->killed; }));
}

// ---------------------------------------------------------------------------------------------

namespace {

// An unchecked cast: the target must really be a Transform. The shortcuts guarantee this by
// binding the tween to the Transform& they are given.
Transform& AsTransform(Object* target) { return *static_cast<Transform*>(target); }
RectTransform& AsRect(Object* target) { return *static_cast<RectTransform*>(target); }

// The access structs share one shape that ValueTween builds on: a Value type, a Get that reads the
// property and a Set that writes it. They hold no object themselves; the target is passed in on
// each call.
struct PositionAccess {
  using Value = Vector3;
  Vector3 Get(Object* t) const { return AsTransform(t).position(); }
  void Set(Object* t, const Vector3& v) const { AsTransform(t).SetPosition(v); }
};

struct PositionAxisAccess {
  using Value = float;
  // Index into the vector: 0 is x, 1 is y, 2 is z.
  int axis;
  float Get(Object* t) const { return AsTransform(t).position()[axis]; }
  void Set(Object* t, float v) const {
    // The other axes keep their current values, so tweens of different axes combine.
    Vector3 p = AsTransform(t).position();
    p[axis] = v;
    AsTransform(t).SetPosition(p);
  }
};

struct LocalPositionAccess {
  using Value = Vector3;
  Vector3 Get(Object* t) const { return AsTransform(t).localPosition; }
  void Set(Object* t, const Vector3& v) const { AsTransform(t).localPosition = v; }
};

struct LocalPositionAxisAccess {
  using Value = float;
  int axis;
  float Get(Object* t) const { return AsTransform(t).localPosition[axis]; }
  // Writes one component in place, so the other axes need no read and write back as they do for
  // the world position.
  void Set(Object* t, float v) const { AsTransform(t).localPosition[axis] = v; }
};

struct ScaleAccess {
  using Value = Vector3;
  Vector3 Get(Object* t) const { return AsTransform(t).localScale; }
  void Set(Object* t, const Vector3& v) const { AsTransform(t).localScale = v; }
};

struct ScaleAxisAccess {
  using Value = float;
  int axis;
  float Get(Object* t) const { return AsTransform(t).localScale[axis]; }
  void Set(Object* t, float v) const { AsTransform(t).localScale[axis] = v; }
};

// Reads the field but writes through SetAnchoredPosition, unlike the local position and scale
// structs, which assign their fields directly.
struct AnchorPosAccess {
  using Value = Vector2;
  Vector2 Get(Object* t) const { return AsRect(t).anchoredPosition; }
  void Set(Object* t, const Vector2& v) const { AsRect(t).SetAnchoredPosition(v); }
};

struct AnchorPosAxisAccess {
  using Value = float;
  int axis;
  float Get(Object* t) const { return AsRect(t).anchoredPosition[axis]; }
  void Set(Object* t, float v) const {
    // The setter takes both axes, so the other one is read afresh on each write; an x tween and a
    // y tween can run on one rect together.
    Vector2 position = AsRect(t).anchoredPosition;
    position[axis] = v;
    AsRect(t).SetAnchoredPosition(position);
  }
};

struct SizeDeltaAccess {
  using Value = Vector2;
  Vector2 Get(Object* t) const { return AsRect(t).sizeDelta; }
  void Set(Object* t, const Vector2& v) const { AsRect(t).SetSizeDelta(v); }
};

// The caller's own getter and setter (Tweens::To).
template <class V>
struct FunctionAccess {
  using Value = V;
  std::function<V()> getter;
  std::function<void(V)> setter;
  // Without a getter the tween starts from a value-initialised V, which is 0 for float. The object
  // is ignored, as the functions carry their own state.
  V Get(Object*) const { return getter ? getter() : V{}; }
  void Set(Object*, const V& v) const {
    if (setter) setter(v);
  }
};

// Joins an access struct to a ValueTween and registers it. The value type comes from Access, so
// the end value converts to it at the call.
template <class Access>
Tween* AddValue(Object* target, Access access, const typename Access::Value& to, float duration) {
  return Tweens::Add(std::make_unique<ValueTween<Access>>(target, std::move(access), to, duration));
}

// Turns to Euler angles: the short way as a rotation (Fast), or by the angle differences per axis
// (FastBeyond360 and relative turns, which may spin several times).
class RotateTween final : public Tween {
 public:
  RotateTween(Transform& transform, const Vector3& to, float seconds, RotateMode mode, bool local)
      : Tween(seconds, &transform), to(to), mode(mode), local(local) {}

 protected:
  // Reads relative here and not in the constructor, so the caller can still set it on the returned
  // tween before it starts.
  void Startup(Object* target) override {
    Transform& t = AsTransform(target);
    fromRotation = local ? t.localRotation : t.rotation();
    fromEuler = ToEulerDegrees(fromRotation);
    // Going by angles keeps full turns that a quaternion can't hold. From zero to (0, 360, 0),
    // FastBeyond360 stands at 90 degrees when the amount is 0.25, while in Fast mode both end
    // rotations are the same orientation and nothing turns.
    byAngles = relative || mode == RotateMode::FastBeyond360;
    // A relative turn adds the given angles to the start: from a yaw of 30 with 720 asked for, an
    // amount of 0.5 gives 390.
    change = relative ? to : to - fromEuler;
    toRotation = EulerDegrees(to);
  }
  bool Apply(Object* target, float eased, int loop) override {
    const float amount = Amount(eased, loop);
    Quaternion q;
    if (byAngles) {
      q = EulerDegrees(fromEuler + change * amount);
    } else if (amount == 1) {
      // Uses the stored end rotation as it is, so a finished turn carries no rounding from slerp.
      q = toRotation;
    } else {
      // glm::slerp flips the sign of one quaternion when their dot product is negative, which is
      // what makes it take the shorter arc.
      q = glm::slerp(fromRotation, toRotation, amount);
    }
    Transform& t = AsTransform(target);
    if (local) {
      t.localRotation = q;
    } else {
      t.SetRotation(q);
    }
    return true;
  }

 private:
  Vector3 to;
  RotateMode mode;
  bool local;
  bool byAngles = false;
  Vector3 fromEuler{0}, change{0};
  Quaternion fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
};

// Moves to an end point while hopping: each hop is a parabola over an equal share of the
// eased time, so it lands exactly on the end.
class JumpTween final : public Tween {
 public:
  // At least one jump is enforced, so zero or a negative count still makes a single hop.
  JumpTween(Transform& transform, const Vector3& end, float power, int jumps, float seconds, bool local)
      : Tween(seconds, &transform), end(end), power(power), jumps(std::max(1, jumps)), local(local) {}

 protected:
  void Startup(Object* target) override {
    from = local ? AsTransform(target).localPosition : AsTransform(target).position();
    // Turns the offset into an absolute end by changing the member itself, which relies on Startup
    // running once per tween.
    if (relative) end += from;
  }
  bool Apply(Object* target, float eased, int /*loop*/) override {
    Vector3 p = TweenLerp(from, end, eased);
    const float hops = eased * static_cast<float>(jumps);
    // The position inside the current hop, from 0 up to 1. With 2 jumps, eased 0.25 gives 0.5, the
    // top of the first hop, and eased 0.5 gives 0, the landing between the hops.
    const float within = hops - std::floor(hops);
    // 4 * w * (1 - w) peaks at 1 when w is 0.5, so power is the full height of a hop above the
    // straight line from start to end. It is 0 at whole hops, which puts the last frame on the end
    // point.
    p.y += power * 4 * within * (1 - within);
    if (local) {
      AsTransform(target).localPosition = p;
    } else {
      AsTransform(target).SetPosition(p);
    }
    return true;
  }

 private:
  Vector3 end;
  float power;
  int jumps;
  bool local;
  Vector3 from{0};
};

// Selects which local property OffsetTween::Put writes.
enum class OffsetKind : uint8_t { Position, Rotation, Scale };

// Shakes and punches: an offset from the start value that runs through a path of points drawn
// at start-up and ends at zero, so the value comes back exactly to where it started.
class OffsetTween final : public Tween {
 public:
  // Settings for both effects in one struct: punch decides which branch of Startup runs, and that
  // branch ignores the fields meant for the other.
  struct Shape {
    bool punch = false;
    Vector3 strength{0};
    int vibrato = 10;
    float randomness = 90;  // shakes
    float elasticity = 1;   // punches
    bool fadeOut = true;
  };
  // The path's room is kept from an ended shake for the next one.
  OffsetTween(Transform& transform, float seconds, OffsetKind kind, const Shape& shape)
      : Tween(seconds, &transform), kind(kind), shape(shape), points(KeptVectors<Vector3>::Take()) {}
  // Gives the buffer back to the pool the constructor took it from; the two calls must stay paired
  // for the room to be reused.
  ~OffsetTween() override { KeptVectors<Vector3>::Give(points); }

 protected:
  // Builds the whole path up front, so Apply only interpolates and the random draws happen once
  // per start.
  void Startup(Object* target) override {
    Transform& t = AsTransform(target);
    startPosition = t.localPosition;
    startRotation = t.localRotation;
    startScale = t.localScale;
    // The number of path segments. A vibrato of 10 over 0.5 seconds gives 5; the minimum of 2
    // leaves one inner point, without which a very short tween would not move at all.
    const int count = std::max(2, static_cast<int>(static_cast<float>(std::max(1, shape.vibrato)) * duration));
    // One more point than segments, all zero. This overwrites whatever the reused buffer held, and
    // the loops below skip the first and last points so that the path starts and ends at no
    // offset.
    points.assign(static_cast<size_t>(count) + 1, Vector3(0));
    if (shape.punch) {
      for (int k = 1; k < count; ++k) {
        const float decay = static_cast<float>(count - k) / static_cast<float>(count);
        // Odd points go towards the punch and even ones back past the start, scaled by elasticity.
        // With 5 segments and elasticity 0.5 the factors are 0.8, -0.3, 0.4, -0.1; with elasticity
        // 0 the even points rest on the start value.
        const float swing = (k & 1) ? 1.0f : -std::clamp(shape.elasticity, 0.0f, 1.0f);
        points[static_cast<size_t>(k)] = shape.strength * (decay * swing);
      }
      return;
    }
    const float spread = std::clamp(shape.randomness, 0.0f, 180.0f);
    Vector3 direction = RandomDirection();
    for (int k = 1; k < count; ++k) {
      if (k > 1) {
        // Roughly back the way it came, turned by up to `randomness` degrees.
        const Vector3 turn(Random::Range(-spread, spread), Random::Range(-spread, spread),
                           Random::Range(-spread, spread));
        const Vector3 turned = EulerDegrees(turn) * -direction;
        // Keeps the direction at unit length, so rounding does not build up over many points; if
        // the vector has collapsed, the plain opposite is used.
        direction = glm::length(turned) > 1e-6f ? glm::normalize(turned) : -direction;
      }
      const float fade = shape.fadeOut ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
      // Strength multiplies per axis, so a zero component keeps that axis still. With fadeOut and
      // 5 segments the fades are 0.8, 0.6, 0.4 and 0.2; without it the last segment alone brings
      // the value home.
      points[static_cast<size_t>(k)] = direction * shape.strength * fade;
    }
  }

  bool Apply(Object* target, float eased, int /*loop*/) override {
    Transform& t = AsTransform(target);
    // Pins both ends to the exact start value, and covers eases that overshoot below 0 or above 1,
    // which would index outside the path.
    if (eased <= 0 || eased >= 1) {
      Put(t, Vector3(0));
      return true;
    }
    const float along = eased * static_cast<float>(points.size() - 1);
    // Just below 1, rounding can bring along up to the last point's index; the cap keeps index + 1
    // inside the vector. With 6 points, eased 0.5 gives along 2.5, halfway between points 2 and 3.
    const size_t index = std::min(static_cast<size_t>(along), points.size() - 2);
    const float within = along - static_cast<float>(index);
    Put(t, TweenLerp(points[index], points[index + 1], within));
    return true;
  }

 private:
  // Draws points in a cube and keeps those inside the unit sphere, so directions are even instead
  // of leaning towards the corners. Very short vectors are rejected before the division. About
  // half the draws pass, so eight misses in a row, which fall back to the x axis, are rare.
  static Vector3 RandomDirection() {
    for (int attempt = 0; attempt < 8; ++attempt) {
      const Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
      const float length = glm::length(v);
      if (length > 0.1f && length <= 1) return v / length;
    }
    return Vector3(1, 0, 0);
  }

  // Computes from the stored start value, not the current one, so offsets never add up; anything
  // else that writes the same property meanwhile is overwritten.
  void Put(Transform& t, const Vector3& offset) const {
    // A zero offset writes the start value back untouched, which avoids rounding from the sum or
    // the quaternion product.
    const bool zero = offset == Vector3(0);
    switch (kind) {
      case OffsetKind::Position: t.localPosition = zero ? startPosition : startPosition + offset; break;
      // Multiplying on the right applies the offset in the object's own rotated axes.
      case OffsetKind::Rotation: t.localRotation = zero ? startRotation : startRotation * EulerDegrees(offset); break;
      case OffsetKind::Scale: t.localScale = zero ? startScale : startScale + offset; break;
    }
  }

  OffsetKind kind;
  Shape shape;
  std::vector<Vector3> points;
  Vector3 startPosition{0}, startScale{1};
  Quaternion startRotation{1, 0, 0, 0};
};

// A tween with no value: the timeline of a delayed call.
class IdleTween final : public Tween {
 public:
  explicit IdleTween(float seconds) : Tween(seconds, nullptr) { ease = Ease::Linear; }

 protected:
  bool Apply(Object*, float, int) override { return true; }
};

Tween* AddOffset(Transform& transform, float duration, OffsetKind kind, const OffsetTween::Shape& shape) {
  return Tweens::Add(std::make_unique<OffsetTween>(transform, duration, kind, shape));
}

// Leaves punch false, so Startup takes the random path and elasticity goes unused.
OffsetTween::Shape ShakeShape(const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  OffsetTween::Shape shape;
  shape.strength = strength;
  shape.vibrato = vibrato;
  shape.randomness = randomness;
  shape.fadeOut = fadeOut;
  return shape;
}

// Leaves randomness and fadeOut at their defaults, as a punch draws nothing at random and always
// decays.
OffsetTween::Shape PunchShape(const Vector3& punch, int vibrato, float elasticity) {
  OffsetTween::Shape shape;
  shape.punch = true;
  shape.strength = punch;
  shape.vibrato = vibrato;
  shape.elasticity = elasticity;
  return shape;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TweenSystem& Tweens::System() {
  // Looked up on every call instead of cached, so new tweens follow a change of the current
  // engine. HasCurrent is asked before Current is used.
  if (Engine::HasCurrent()) {
    if (auto* system = Engine::Current().GetSystem<TweenSystem>()) return *system;
  }
  // Never freed: tweens parked here may outlive every engine.
  static TweenSystem* parked = new TweenSystem();
  // Static, so the error is logged once per process and not once per tween.
  static bool told = false;
  if (!told) {
    told = true;
    Log::Error("Tweens: the engine has no TweenSystem (AddSystem it at start-up); tweens will not run");
  }
  return *parked;
}

// The functions are moved into the tween and live as long as it does, so whatever they capture
// must stay valid until then. The target serves for binding alone; the value goes through the
// functions.
Tween* Tweens::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration) {
  return AddValue(target, FunctionAccess<float>{std::move(getter), std::move(setter)}, to, duration);
}

Tween* Tweens::To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                  float duration) {
  return AddValue(target, FunctionAccess<Vector2>{std::move(getter), std::move(setter)}, to, duration);
}

Tween* Tweens::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                  float duration) {
  return AddValue(target, FunctionAccess<Vector3>{std::move(getter), std::move(setter)}, to, duration);
}

Tween* Tweens::To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                  float duration) {
  return AddValue(target, FunctionAccess<Color>{std::move(getter), std::move(setter)}, to, duration);
}

// The wait is the tween's duration, not a start delay, so a looping call waits the full time again
// in each round.
Tween* Tweens::DelayedCall(float delay, Tween::Callback action, bool unscaledTime) {
  Tween* tween = Add(std::make_unique<IdleTween>(delay));
  return tween->SetUpdate(unscaledTime)->OnComplete(std::move(action));
}

// Add is a template that returns the type it was given, so the caller gets a Sequence* without a
// cast.
Sequence* Tweens::NewSequence() { return Add(std::make_unique<Sequence>()); }

// The DOMove group works on the world position through SetPosition, the DOLocalMove group below on
// localPosition.
Tween* DOMove(Transform& t, const Vector3& to, float duration) { return AddValue(&t, PositionAccess{}, to, duration); }
Tween* DOMoveX(Transform& t, float to, float duration) { return AddValue(&t, PositionAxisAccess{0}, to, duration); }
Tween* DOMoveY(Transform& t, float to, float duration) { return AddValue(&t, PositionAxisAccess{1}, to, duration); }
Tween* DOMoveZ(Transform& t, float to, float duration) { return AddValue(&t, PositionAxisAccess{2}, to, duration); }

Tween* DOLocalMove(Transform& t, const Vector3& to, float duration) {
  return AddValue(&t, LocalPositionAccess{}, to, duration);
}
Tween* DOLocalMoveX(Transform& t, float to, float duration) {
  return AddValue(&t, LocalPositionAxisAccess{0}, to, duration);
}
Tween* DOLocalMoveY(Transform& t, float to, float duration) {
  return AddValue(&t, LocalPositionAxisAccess{1}, to, duration);
}
Tween* DOLocalMoveZ(Transform& t, float to, float duration) {
  return AddValue(&t, LocalPositionAxisAccess{2}, to, duration);
}

// The last argument picks the space: false for world here, true for local in DOLocalJump.
Tween* DOJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float duration) {
  return Tweens::Add(std::make_unique<JumpTween>(t, end, jumpPower, numJumps, duration, false));
}
Tween* DOLocalJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float duration) {
  return Tweens::Add(std::make_unique<JumpTween>(t, end, jumpPower, numJumps, duration, true));
}

Tween* DOScale(Transform& t, const Vector3& to, float duration) { return AddValue(&t, ScaleAccess{}, to, duration); }
// Spreads the number over x, y and z, so a non-uniform scale ends up uniform.
Tween* DOScale(Transform& t, float to, float duration) { return AddValue(&t, ScaleAccess{}, Vector3(to), duration); }
Tween* DOScaleX(Transform& t, float to, float duration) { return AddValue(&t, ScaleAxisAccess{0}, to, duration); }
Tween* DOScaleY(Transform& t, float to, float duration) { return AddValue(&t, ScaleAxisAccess{1}, to, duration); }
Tween* DOScaleZ(Transform& t, float to, float duration) { return AddValue(&t, ScaleAxisAccess{2}, to, duration); }

Tween* DORotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  return Tweens::Add(std::make_unique<RotateTween>(t, eulerDegrees, duration, mode, false));
}
Tween* DOLocalRotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  return Tweens::Add(std::make_unique<RotateTween>(t, eulerDegrees, duration, mode, true));
}

Tween* DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                       bool fadeOut) {
  return AddOffset(t, duration, OffsetKind::Position, ShakeShape(strength, vibrato, randomness, fadeOut));
}
// The single strength applies to all three axes, z included; pass a vector with a zero component
// to hold an axis still.
Tween* DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakePosition(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween* DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                       bool fadeOut) {
  return AddOffset(t, duration, OffsetKind::Rotation, ShakeShape(strength, vibrato, randomness, fadeOut));
}
Tween* DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
// The offset is added to the scale, not multiplied: strength 1 on a scale of 1 keeps each axis
// between 0 and 2.
Tween* DOShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
  return AddOffset(t, duration, OffsetKind::Scale, ShakeShape(strength, vibrato, randomness, fadeOut));
}
Tween* DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween* DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return AddOffset(t, duration, OffsetKind::Position, PunchShape(punch, vibrato, elasticity));
}
// Also additive. A punch of 0.2 on a scale of 1 over 0.5 seconds with vibrato 10 and elasticity 1
// first reaches 1.16, then 0.88.
Tween* DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return AddOffset(t, duration, OffsetKind::Scale, PunchShape(punch, vibrato, elasticity));
}
Tween* DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return AddOffset(t, duration, OffsetKind::Rotation, PunchShape(punch, vibrato, elasticity));
}

// These bind the tween to the RectTransform itself, which the cast in AsRect depends on.
Tween* DOAnchorPos(RectTransform& rect, const Vector2& to, float duration) {
  return AddValue(&rect, AnchorPosAccess{}, to, duration);
}
Tween* DOAnchorPosX(RectTransform& rect, float to, float duration) {
  return AddValue(&rect, AnchorPosAxisAccess{0}, to, duration);
}
Tween* DOAnchorPosY(RectTransform& rect, float to, float duration) {
  return AddValue(&rect, AnchorPosAxisAccess{1}, to, duration);
}
Tween* DOSizeDelta(RectTransform& rect, const Vector2& to, float duration) {
  return AddValue(&rect, SizeDeltaAccess{}, to, duration);
}

}  // namespace platform
