// Agent requests, answered by the navigation system that moves the agent.
#include "platform/navigation/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include "platform/navigation/NavigationSystem.h"

namespace platform {

// Passes an agent's requests to the navigation system, which does the planning, placing and crowd
// work. Requests that need a system call Attached, which finds and registers with the current one
// if none is held yet, so an agent enabled before the system existed still joins later.
NavigationSystem* NavMeshAgent::Attached() {
  if (!system && isActiveAndEnabled()) {
    system = NavigationSystem::Current();
    if (system) system->Register(this);
  }
  return system;
}

void NavMeshAgent::OnEnable() { Attached(); }

void NavMeshAgent::OnDisable() {
  if (system) system->Unregister(this);
  system = nullptr;
}

bool NavMeshAgent::SetDestination(const Vector3& goal) {
  NavigationSystem* navigation = Attached();
  if (!navigation) return false;
  if (navigation->Plan(*this, goal)) return true;
  // Otherwise the agent would keep walking to its previous goal.
  ResetPath();
  return false;
}

bool NavMeshAgent::Warp(const Vector3& where) {
  NavigationSystem* navigation = Attached();
  if (!navigation) return false;
  // ResetPath needs the crowd index that Remove clears, and Place adds a new crowd agent, so the
  // old one must be gone first.
  ResetPath();
  navigation->Remove(*this);
  return navigation->Place(*this, where);
}

void NavMeshAgent::ResetPath() {
  if (system && crowdIndex >= 0) system->StopCrowdAgent(*this);
  pathActive = false;
  status = NavMeshPathStatus::PathInvalid;
  corners.clear();
  remaining = 0;
  currentVelocity = Vector3(0);
}

bool NavMeshAgent::pathPending() const {
  if (!system || crowdIndex < 0 || !pathActive) return false;
  return system->PathPending(*this);
}

}  // namespace platform
