// The falling fruit's extra pull.
#include "farm/accelerationFruit.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void accelerationFruit::Awake() { rb = gameObject()->GetComponent<platform::Rigidbody>(); }

void accelerationFruit::OnEnable() {
  if (platform::Rigidbody* body = rb.Get()) {
    body->velocity = platform::Vector3(0);
    body->angularVelocity = platform::Vector3(0);
    body->WakeUp();
  }
}

void accelerationFruit::Update() {
  platform::Rigidbody* body = rb.Get();
  // A fruit at rest on the ground stays put.
  if (!body || body->IsSleeping()) return;
  body->velocity.y -= extraGravity * platform::Time::deltaTime();
}
