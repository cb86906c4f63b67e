// The farmer character: joystick walking, work statuses with their tools, booster and effects.
#pragma once

#include <array>

#include "core/Payload.h"
#include "farm/StatusPlayer.h"
#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/physics/CharacterController.h"

class Joystick;

// Moves the character with its motor in the joystick's direction, turns it to face the way it
// walks, blends walk and idle, shows the sleep effect after a spell of idleness, and plays the
// seeding / harvesting / watering statuses that crop fields post with the matching tool in hand.
// Crop plots read `currentStatusPlayer`; crop fields switch `colliderAction` on and off.
class PlayerController : public platform::Behaviour {
 public:
  platform::Handle<Joystick> joystick;
  platform::Handle<platform::CharacterController> controller;
  platform::Handle<platform::Animator> anim;
  // The small trigger child that crop plots react to; inactive at start.
  platform::Handle<platform::GameObject> colliderAction;
  float smoothIdle = 1;
  float smoothMove = 0;
  float speed = 5;
  float gravity = -9.8f;
  float _speed = 0;
  float speedIncrease = 0;
  // x and z: walking direction taken while grounded; y: vertical velocity.
  platform::Vector3 moveDirection{0, 0, 0};
  // Debugging override: when not none, the character is forced into that status every frame.
  StatusPlayer testAnim = StatusPlayer::none;
  StatusPlayer currentStatusPlayer = StatusPlayer::none;
  // Tool models held in the hand: [0] seeding, [1] harvesting, [2] watering.
  std::array<platform::Handle<platform::GameObject>, 3> FarmTools;
  platform::Handle<platform::GameObject> fxSleep;
  platform::Handle<platform::GameObject> fxRain;
  float timeSleep = 5;
  float timeTemp = 0;
  // The farmer only dozes off after having walked once this run: a new game opens with the
  // farmer waiting for the player's first drag, not asleep.
  bool hasWalked = false;

  // Runs once when the character is created, before its first frame: hides the tools, the
  // action collider and the effects, and sets the full speed.
  void Awake() override;
  // Runs each time the character becomes active: registers the three listeners.
  void OnEnable() override;
  // Runs before the first frame: finds the HUD's joystick (on the start-up scene) when the
  // scene did not hand one over.
  void Start() override;
  // Runs every frame: motor, facing, animation blend, sleep effect.
  void Update() override;
  // Runs when the character becomes inactive: removes the listeners registered in OnEnable.
  void OnDisable() override;

  // OnChangeAnimPlayer: the payload is a StatusPlayer.
  void ChangeStatus(const Observer::Payload& obj);
  void ChangeStatus(StatusPlayer status);
  // OnBoostSpeed: applies the speed booster's flag.
  void OnBoostSpeed(const Observer::Payload& obj);
  // OnActiveRainvfx: toggles the rain effect.
  void OnRainWaterVfx(const Observer::Payload& obj);
  // Applies or removes the booster bonus directly, as OnBoostSpeed does with the given flag.
  void DoubleSpeed(bool _x2);
  // Steps the character 2.5 units along world +X through the motor.
  void SidePos();
};
