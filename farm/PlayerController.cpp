// The farmer's movement, work statuses, speed booster and effects.
#include "farm/PlayerController.h"

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "farm/Joystick.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventID;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

void Show(const platform::Handle<GameObject>& object, bool state) {
  if (GameObject* target = object.Get()) target->SetActive(state);
}

}  // namespace

void PlayerController::Awake() {
  _speed = speed + speedIncrease;
  Show(colliderAction, false);
  for (const auto& tool : FarmTools) Show(tool, false);
  Show(fxSleep, false);
  Show(fxRain, false);
}

void PlayerController::OnEnable() {
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.RegisterListener(EventID::OnChangeAnimPlayer, Callback::Bind(this, &PlayerController::ChangeStatus));
  bus.RegisterListener(EventID::OnBoostSpeed, Callback::Bind(this, &PlayerController::OnBoostSpeed));
  bus.RegisterListener(EventID::OnActiveRainvfx, Callback::Bind(this, &PlayerController::OnRainWaterVfx));
}

void PlayerController::OnDisable() {
  if (!EventDispatcher::HasInstance()) return;
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.RemoveListener(EventID::OnChangeAnimPlayer, Callback::Bind(this, &PlayerController::ChangeStatus));
  bus.RemoveListener(EventID::OnBoostSpeed, Callback::Bind(this, &PlayerController::OnBoostSpeed));
  bus.RemoveListener(EventID::OnActiveRainvfx, Callback::Bind(this, &PlayerController::OnRainWaterVfx));
}

void PlayerController::Start() {
  if (joystick) return;
  if (GameObject* object = GameObject::Find("Joystick")) joystick = object->GetComponent<Joystick>();
}

void PlayerController::Update() {
  const Joystick* stick = joystick.Get();
  const Vector2 d = stick ? stick->direction : Vector2(0, 0);
  const float dt = platform::Time::deltaTime();
  const float now = platform::Time::time();
  platform::CharacterController* motor = controller.Get();

  // In the air the character keeps drifting the way it walked when it left the ground.
  float vy;
  if (motor && motor->isGrounded()) {
    moveDirection = Vector3(d.x, 0, d.y);
    vy = 0;
  } else {
    vy = moveDirection.y;
  }
  vy += gravity * dt;
  moveDirection.y = vy;
  // The vertical part is scaled by the speed as well: the fall is tuned with it.
  if (motor) motor->Move(Vector3(moveDirection.x * _speed * dt, vy * _speed * dt, moveDirection.z * _speed * dt));

  const bool moving = glm::dot(d, d) >= 1e-10f;
  if (moving) {
    const Vector3 here = transform().position();
    transform().LookAt(here + Vector3(d.x, 0, d.y), Vector3(0, 1, 0));
  }

  platform::Animator* animator = anim.Get();
  if (moving) {
    if (smoothMove < 1)
      smoothMove += 5 * dt;
    else
      smoothMove = 1;
    if (animator) animator->SetFloat("velocity", smoothMove);
    smoothIdle = 1;
    hasWalked = true;
    Show(fxSleep, false);
  } else {
    smoothMove = 0;
    if (smoothIdle > 0) {
      smoothIdle -= dt;
      timeTemp = now;
    }
    if (animator) animator->SetFloat("velocity", smoothIdle);
    Show(fxSleep, hasWalked && now - timeTemp > timeSleep);
  }

  if (testAnim != StatusPlayer::none) ChangeStatus(testAnim);
}

void PlayerController::ChangeStatus(const Observer::Payload& obj) {
  // Crop fields post a StatusPlayer; anything else is a mistake of the poster.
  if (const StatusPlayer* status = obj.Get<StatusPlayer>()) ChangeStatus(*status);
}

void PlayerController::ChangeStatus(StatusPlayer status) {
  for (const auto& tool : FarmTools) Show(tool, false);
  if (status != currentStatusPlayer) {
    if (platform::Animator* animator = anim.Get()) animator->SetTrigger(StatusPlayerName(status));
    const StatusPlayer previous = currentStatusPlayer;
    currentStatusPlayer = status;
    if (previous == StatusPlayer::tuoinuoc) {
      if (auto* audio = AudioService::instance) audio->StopSound();
    }
  }
  // The tool and the speed are set again even when the status did not change.
  switch (status) {
    case StatusPlayer::none:
    case StatusPlayer::free: _speed = speed + speedIncrease; break;
    case StatusPlayer::gieohat:
      Show(FarmTools[0], true);
      _speed = (speed + speedIncrease) * 0.5f;
      break;
    case StatusPlayer::thuhoach:
      Show(FarmTools[1], true);
      _speed = (speed + speedIncrease) * 0.5f;
      break;
    case StatusPlayer::tuoinuoc:
      if (auto* audio = AudioService::instance) audio->PlaySound(14);
      Show(FarmTools[2], true);
      _speed = (speed + speedIncrease) * 0.5f;
      break;
  }
}

void PlayerController::OnBoostSpeed(const Observer::Payload&) { DoubleSpeed(BoosterFactors::Speed()); }

// The work status is not consulted: a booster change while working gives the full speed until
// the next change of status brings the half speed back.
void PlayerController::DoubleSpeed(bool _x2) {
  if (_x2) {
    speedIncrease = speed * 0.5f;
    _speed = speed * 1.5f;
  } else {
    speedIncrease = 0;
    _speed = speed;
  }
}

void PlayerController::OnRainWaterVfx(const Observer::Payload&) {
  if (GameObject* rain = fxRain.Get()) rain->SetActive(!rain->activeSelf());
}

void PlayerController::SidePos() {
  if (platform::CharacterController* motor = controller.Get()) motor->Move(Vector3(2.5f, 0, 0));
}
