// The tween engine: the system that steps tweens each frame, engine-wide tween operations, and
// the DO* shortcuts that tween transforms and layout boxes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace platform {

class RectTransform;
class Transform;

// Steps every standalone tween (sequences step their own) at the frame's timers-and-tweens point,
// after Update. Tweens added during a step start stepping on the next frame; tweens killed during
// a step are freed when the step ends.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  void OnAfterUpdate() override;

  // Takes a new tween; it is stepped from the next tween point on.
  template <class T>
  T* Add(std::unique_ptr<T> tween) {
    T* raw = tween.get();
    AddTween(std::move(tween));
    return raw;
  }
  // Kills the tweens bound to target, or to a component of target when it is a game object.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  // Standalone tweens (sequences count as one) that have not ended.
  size_t ActiveCount() const;

 private:
  friend class Tween;
  friend class Sequence;
  void AddTween(std::unique_ptr<Tween> tween);
  // Hands a tween over to a sequence; its slot stays empty until the next compaction.
  std::unique_ptr<Tween> Release(Tween* tween);
  void NoteEnded() { ++ended; }
  void Compact();

  std::vector<std::unique_ptr<Tween>> tweens;
  size_t ended = 0;  // killed or released since the last compaction
  // Tweens on their way out at a compaction, kept as a list so compacting does not allocate.
  std::vector<std::unique_ptr<Tween>> dying;
  bool stepping = false;
};

// Engine-wide tween operations, on the current engine's TweenSystem.
class Tweens {
 public:
  // The current engine's system. Without one (the engine was set up without it) the error is
  // logged once and tweens go to a system that never runs.
  static TweenSystem& System();

  // Tweens any value through a getter and a setter, bound to target when it is not null.
  static Tween* To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration);
  static Tween* To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                   float duration);
  static Tween* To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                   float duration);
  static Tween* To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                   float duration);
  // Calls action once after the delay (game time unless unscaledTime); a tween, so it loops,
  // pauses and is killed like one.
  static Tween* DelayedCall(float delay, Tween::Callback action, bool unscaledTime = false);
  static Sequence* NewSequence();

  static int Kill(Object* target, bool complete = false) { return System().Kill(target, complete); }
  static int KillAll(bool complete = false) { return System().KillAll(complete); }
  static bool IsTweening(Object* target) { return System().IsTweening(target); }

  // Hands a tween built elsewhere (widget shortcuts) to the current system.
  template <class T>
  static T* Add(std::unique_ptr<T> tween) {
    return System().Add(std::move(tween));
  }
};

// How rotation tweens turn: the short way per axis, or by the full angle asked for (360 spins).
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

// Transform shortcuts. Each is bound to the transform (it ends when the object is destroyed and
// Tweens::Kill(&transform) or Tweens::Kill(gameObject) finds it) and reads its start value when
// it starts, after any delay.
Tween* DOMove(Transform& transform, const Vector3& to, float duration);
Tween* DOMoveX(Transform& transform, float to, float duration);
Tween* DOMoveY(Transform& transform, float to, float duration);
Tween* DOMoveZ(Transform& transform, float to, float duration);
Tween* DOLocalMove(Transform& transform, const Vector3& to, float duration);
Tween* DOLocalMoveX(Transform& transform, float to, float duration);
Tween* DOLocalMoveY(Transform& transform, float to, float duration);
Tween* DOLocalMoveZ(Transform& transform, float to, float duration);
// Moves to end in world space while hopping numJumps times jumpPower high.
Tween* DOJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration);
Tween* DOLocalJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration);
Tween* DOScale(Transform& transform, const Vector3& to, float duration);
Tween* DOScale(Transform& transform, float to, float duration);
Tween* DOScaleX(Transform& transform, float to, float duration);
Tween* DOScaleY(Transform& transform, float to, float duration);
Tween* DOScaleZ(Transform& transform, float to, float duration);
// To Euler angles in degrees.
Tween* DORotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween* DOLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);

// Shakes around the start value and comes back to it exactly at the end. vibrato: shakes per
// second; randomness 0..180: how far each shake turns from the opposite of the previous one;
// fadeOut: the shakes shrink to nothing towards the end. Draws come from platform::Random.
Tween* DOShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
Tween* DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
// strength in degrees per axis.
Tween* DOShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
Tween* DOShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
Tween* DOShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween* DOShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Punches towards punch and springs back to the start value: vibrato swings per second, each
// swing back elasticity (0..1) as far as the one before it, shrinking to nothing at the end.
Tween* DOPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1);
Tween* DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
// punch in degrees.
Tween* DOPunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1);

// Layout box shortcuts (UI objects).
Tween* DOAnchorPos(RectTransform& rect, const Vector2& to, float duration);
Tween* DOAnchorPosX(RectTransform& rect, float to, float duration);
Tween* DOAnchorPosY(RectTransform& rect, float to, float duration);
Tween* DOSizeDelta(RectTransform& rect, const Vector2& to, float duration);

}  // namespace platform
