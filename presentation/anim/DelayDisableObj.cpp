// Self-hiding after a delay.
#include "presentation/anim/DelayDisableObj.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

// Starts a countdown at each activation that deactivates the object when it ends, replacing one
// still pending. The object is held by handle, so nothing happens if it is gone by then.
void DelayDisableObj::OnEnable() {
  pending.Stop();
  platform::Handle<platform::GameObject> self(gameObject());
  pending = platform::Engine::Current().timers.After(kDelay,
                                                     [self] {
                                                       if (platform::GameObject* object = self.Get())
                                                         object->SetActive(false);
                                                     },
                                                     gameObject(), {platform::TimeKind::Game, true});
}

// An old countdown must not run on into the next activation and hide the object early.
void DelayDisableObj::OnDisable() { pending.Stop(); }
