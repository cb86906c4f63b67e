// A character that walks the navigation mesh towards a destination.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/navigation/NavMesh.h"

namespace platform {

class NavigationSystem;

// Path-finding agent of a customer or an animal. The NavigationSystem moves it after Update on
// game time (so time scale 0 stops it) and writes the object's position, and its heading when
// updateRotation is set. Moving the object's transform by hand places the agent there.
class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;           // metres per second
  float acceleration = 8.0f;    // metres per second squared, for speeding up and turning
  float angularSpeed = 120.0f;  // degrees per second the heading turns towards the movement
  float stoppingDistance = 0;   // the path ends this far from the destination
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0;        // the object's origin sits this far above the mesh
  bool isStopped = false;      // halts at once but keeps the path
  bool updateRotation = true;  // face the moving direction

  // Plans a path to the walkable point nearest the target. False when no walkable point is near
  // it or no path leaves the agent's spot; the agent then has no path. A target cut off from the
  // agent still gives a path, to the nearest reachable point (pathStatus PathPartial).
  bool SetDestination(const Vector3& target);
  // Puts the agent at the walkable point nearest position, without walking; drops the path.
  bool Warp(const Vector3& position);
  // Forgets the path; the agent stops where it is.
  void ResetPath();

  // True from a successful SetDestination until the agent arrives or the path is reset.
  bool hasPath() const { return pathActive; }
  // Paths are planned at once, so this reads true only while the crowd replans on its own.
  bool pathPending() const;
  // Length of the rest of the path (0 without a path).
  float remainingDistance() const { return pathActive ? remaining : 0.0f; }
  // The next corner of the path; the agent's position without a path.
  Vector3 steeringTarget() const { return pathActive ? steering : position; }
  // The end of the planned path (the requested target moved onto the mesh).
  Vector3 destination() const { return target; }
  Vector3 velocity() const { return currentVelocity; }
  NavMeshPathStatus pathStatus() const { return status; }
  // Corners still ahead, the last one being the end of the path.
  const std::vector<Vector3>& pathCorners() const { return corners; }
  bool isOnNavMesh() const { return crowdIndex >= 0; }

  // Joins the navigation system of the engine (placed on the mesh at its next step).
  void OnEnable() override;
  // Leaves the crowd and drops the path.
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* Attached();

  NavigationSystem* system = nullptr;
  int crowdIndex = -1;
  bool pathActive = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  Vector3 target{0, 0, 0};
  Vector3 position{0, 0, 0};  // on the mesh
  Vector3 steering{0, 0, 0};
  Vector3 currentVelocity{0, 0, 0};
  Vector3 writtenPosition{0, 0, 0};  // what the system last wrote to the transform
  Vector3 writtenFrom{0, 0, 0};      // the position on the mesh that write came from
  bool transformAsWritten = false;   // nothing moved the transform since that write
  // Left off the mesh for want of a walkable point near unplaceableAt, on that mesh.
  bool unplaceable = false;
  Vector3 unplaceableAt{0, 0, 0};
  uint32_t unplaceableMesh = 0;
  float remaining = 0;
  std::vector<Vector3> corners;
};

}  // namespace platform
