// Enabling, disabling and sequences of behaviours.
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

// Turns a behaviour on or off and passes its sequences to the engine's coroutine runner. While the
// object is inactive or the behaviour not yet awake, SetEnabled only records the flag; otherwise
// it keeps `running`, the hooks and the frame lists in step.
void Behaviour::SetEnabled(bool value) {
  if (isEnabled == value) return;
  isEnabled = value;
  GameObject* object = gameObject();
  if (!object || !object->activeInHierarchy() || !awoken) return;
  Engine& engine = Engine::Current();
  if (value && !running) {
    running = true;
    OnEnable();
    // A behaviour whose Start is still due is queued for it instead of joining the frame lists
    // here.
    if (!started) engine.QueueStart(this);
    else engine.frameLists.Add(this);
  } else if (!value && running) {
    running = false;
    engine.frameLists.Remove(this);
    OnDisable();
  }
}

bool Behaviour::isActiveAndEnabled() const { return running; }

CoroutineHandle Behaviour::StartCoroutine(Routine routine) {
  return Engine::Current().coroutines.Start(std::move(routine), gameObject(), this);
}

void Behaviour::StopCoroutine(CoroutineHandle& handle) {
  Engine::Current().coroutines.Stop(handle);
  handle = {};
}

void Behaviour::StopAllCoroutines() { Engine::Current().coroutines.StopAllStartedBy(this); }

}  // namespace platform
