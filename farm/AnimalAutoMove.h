// One animal of a pen: wanders while the pen is fed and sleeps while it is hungry.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/navigation/NavMeshAgent.h"

// Every 4 to 6 seconds the animal picks a spot near itself and walks there: on the navigation
// mesh with its agent when the farm has one, otherwise by plain steering inside its pen.
class AnimalAutoMove : public platform::Behaviour {
 public:
  float _radius = 2;
  platform::Handle<platform::NavMeshAgent> agent;
  bool isPauseMove = false;
  platform::Handle<platform::GameObject> fxSleep;
  // The pen floor the animal keeps to, with or without a mesh: centre and half extents on the
  // ground in world units (zero extents: no bound), and its walking speed without a mesh.
  platform::Vector3 areaCenter{0, 0, 0};
  platform::Vector2 areaHalfSize{0, 0};
  float walkSpeed = 1.2f;

  // Runs when the animal is first active: takes its agent.
  void Awake() override;
  // Runs each time the animal becomes active: (re)starts the wander cycle, which deactivation ends.
  void OnEnable() override;
  // Runs every frame: the agent's turning acceleration, or the plain steering step.
  void Update() override;

  void ChangeStatusIdle();
  void ChangeStatusMove();

  // The spot the animal is walking to (the agent's destination or the steering target).
  platform::Vector3 Destination() const;
  bool IsWalking() const;

 private:
  platform::Routine WanderCycle();
  void PickDestination();
  bool MeshReady() const;
  platform::Vector3 ClampToArea(platform::Vector3 point) const;
  bool InsideArea(const platform::Vector3& point) const;

  bool steering = false;
  platform::Vector3 steerTarget{0, 0, 0};
};
