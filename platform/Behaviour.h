// Base of scripted components with the engine's lifecycle hooks.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace platform {

class Collider;

// A component with lifecycle hooks. The hooks are public so the engine can tell at compile time
// which per-frame hooks a class overrides; only those are visited each frame.
class Behaviour : public Component {
 public:
  // Hook flags: which per-frame hooks the concrete class overrides.
  enum HookBits : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

  bool enabled() const { return isEnabled; }
  // Enabling runs OnEnable (and later Start) when the object is active; disabling runs OnDisable.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs once, when the object is first active in the hierarchy (at once for an active object).
  // Set up own state here; other objects may not be awake yet.
  virtual void Awake() {}
  // Runs each time the behaviour becomes enabled and active. Register event listeners here.
  virtual void OnEnable() {}
  // Runs once, before the first Update (or FixedUpdate) of this behaviour. Others are awake now.
  virtual void Start() {}
  // Runs every frame while enabled and active, after the fixed steps.
  virtual void Update() {}
  // Runs every frame after Update, timers, coroutines and tweens. Follow-ups (cameras) go here.
  virtual void LateUpdate() {}
  // Runs every fixed step of 0.02 s of game time, after the physics step.
  virtual void FixedUpdate() {}
  // Runs when the behaviour stops being enabled and active. Remove listeners here.
  virtual void OnDisable() {}
  // Runs once before the behaviour is freed, for behaviours that were awake. Game objects may
  // still be read here but nothing new should be started.
  virtual void OnDestroy() {}
  // Trigger callbacks from the physics step; the other collider may belong to either object.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Application notices from the backend: pause (true) / resume (false), focus, quit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Starts a sequence bound to this behaviour's object: it runs at once until its first wait,
  // and ends silently when the object is deactivated or destroyed.
  CoroutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(CoroutineHandle& handle);
  void StopAllCoroutines();

  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) bits |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) bits |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) bits |= kFixedUpdate;
    return bits;
  }

 private:
  friend class GameObject;
  friend class Engine;
  friend class FrameLists;

  bool isEnabled = true;
  bool awoken = false;
  bool started = false;
  bool running = false;  // OnEnable ran and OnDisable has not
  uint8_t hooks = 0;
  int32_t listIndex[3] = {-1, -1, -1};
};

}  // namespace platform
