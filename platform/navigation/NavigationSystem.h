// The engine subsystem that owns the navigation mesh and moves the agents on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/navigation/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace platform {

class NavMeshAgent;

// Owns the mesh and a Detour crowd that steers every enabled NavMeshAgent: path following,
// avoidance of other agents, and staying on the walkable area. Agents move once a frame after
// Update (OnAfterUpdate), by the frame's game time.
class NavigationSystem final : public EngineSystem {
 public:
  explicit NavigationSystem(int maxAgents = 64, float maxAgentRadius = 1.5f);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The system of the current engine, or null when none was added.
  static NavigationSystem* Current();

  // Builds or rebuilds the mesh. Agents are placed again where they stand and keep their
  // destinations. The mesh built last is kept across scene loads: asked for the same source
  // and settings again, it is used as it is.
  bool BuildMesh(const NavMeshSource& source, const NavMeshSettings& settings = {});

  // Where built meshes are kept between runs (see NavMesh::Build); empty: nowhere.
  std::string cacheFolder;
  const NavMesh& mesh() const { return navMesh; }

  // Moves every agent by the given seconds of game time.
  void Step(float seconds);
  void OnAfterUpdate() override;

  size_t AgentCount() const { return agents.size(); }

 private:
  friend class NavMeshAgent;
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  bool Place(NavMeshAgent& agent, const Vector3& where);
  void Remove(NavMeshAgent& agent);
  // Places an agent that is not on the mesh yet, and follows moves of its transform by hand.
  void Sync(NavMeshAgent& agent);
  bool Plan(NavMeshAgent& agent, const Vector3& target);
  void Arrive(NavMeshAgent& agent);
  bool PathPending(const NavMeshAgent& agent) const;
  void StopCrowdAgent(NavMeshAgent& agent);
  void RefreshCorners(NavMeshAgent& agent);
  void WriteTransform(NavMeshAgent& agent, float seconds);
  void FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& params) const;
  bool CreateCrowd();
  void StepSlice(float seconds);
  void NoteMovingAgents();
  bool AvoidanceChangesNothing(const dtCrowdAgent& crowdAgent, const dtCrowdAgentParams& params) const;

  NavMesh navMesh;
  dtCrowd* crowd = nullptr;
  bool crowdFull = false;      // an agent was turned away since the last one left
  uint32_t crowdsCreated = 0;  // one for each mesh built
  std::vector<NavMeshAgent*> agents;
  // Where each agent stood before a step (kept so a step allocates nothing).
  std::vector<Vector3> positionsBefore;
  // Crowd agents that move at the start of a step (kept so a step allocates nothing).
  std::vector<const dtCrowdAgent*> movingAgents;
  int maxAgents;
  float maxAgentRadius;
};

}  // namespace platform
