// Crowd steering of the agents: placement, synchronous planning, stepping and arrival.
#include "platform/navigation/NavigationSystem.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/navigation/NavMeshAgent.h"

namespace platform {
namespace {

// The corridor of a crowd agent holds at most 256 polygons and must stay below that.
constexpr int kMaxPlannedPolygons = 255;
constexpr int kMaxCorners = 32;
// The crowd slows agents down near the end without ever quite reaching it; this close counts.
constexpr float kArriveTolerance = 0.05f;
// Farther than this from where the system put it, the transform was moved by hand.
constexpr float kMovedByHand = 1e-3f;
constexpr float kLongestSlice = 0.05f;
// The crowd takes a wall segment closer than 0.01 m as touching; kept well clear of that here.
constexpr float kTouchingWall = 0.05f;
// Margin on the crowd's neighbour range, so an agent at its edge still counts as near.
constexpr float kNeighbourMargin = 0.1f;

bool IsZero(const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Horizontal distance from point to the segment a-b.
float DistanceToSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
  const Vector2 p(point.x, point.z), s(a.x, a.z), e(b.x, b.z);
  const Vector2 d = e - s;
  const float lengthSquared = glm::dot(d, d);
  const float t = lengthSquared > 1e-12f ? std::clamp(glm::dot(p - s, d) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (s + d * t));
}

}  // namespace

NavigationSystem::NavigationSystem(int maxAgents, float maxAgentRadius)
    : maxAgents(std::max(1, maxAgents)), maxAgentRadius(std::max(0.01f, maxAgentRadius)) {}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* agent : agents) {
    agent->system = nullptr;
    agent->crowdIndex = -1;
  }
  dtFreeCrowd(crowd);
}

NavigationSystem* NavigationSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<NavigationSystem>() : nullptr;
}

bool NavigationSystem::CreateCrowd() {
  dtFreeCrowd(crowd);
  crowd = nullptr;
  crowdFull = false;
  ++crowdsCreated;
  if (!navMesh.IsBuilt()) return false;
  crowd = dtAllocCrowd();
  if (!crowd || !crowd->init(maxAgents, maxAgentRadius, navMesh.detourMesh())) {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    Log::Error("navigation: the crowd could not be created");
    return false;
  }
  *crowd->getEditableFilter(0) = navMesh.filter();
  return true;
}

bool NavigationSystem::BuildMesh(const NavMeshSource& source, const NavMeshSettings& settings) {
  // A farm loaded again (back from the decoration house) stands where it stood.
  if (crowd != nullptr && navMesh.IsBuilt() && navMesh.key() == NavMesh::KeyOf(source, settings)) return true;
  // The crowd points into the old mesh, so it goes first; agents remember where they were going.
  struct Resume {
    NavMeshAgent* agent;
    bool hadPath;
    Vector3 target;
  };
  std::vector<Resume> resume;
  for (NavMeshAgent* agent : agents) {
    resume.push_back({agent, agent->pathActive, agent->target});
    agent->crowdIndex = -1;
    agent->pathActive = false;
    agent->corners.clear();
  }
  dtFreeCrowd(crowd);
  crowd = nullptr;

  const bool built = navMesh.Build(source, settings, cacheFolder) && CreateCrowd();
  if (!built) return false;
  for (const Resume& entry : resume) {
    NavMeshAgent& agent = *entry.agent;
    if (!Place(agent, agent.transform().position() - Vector3(0, agent.baseOffset, 0))) continue;
    if (entry.hadPath) Plan(agent, entry.target);
  }
  return true;
}

void NavigationSystem::Register(NavMeshAgent* agent) {
  if (std::find(agents.begin(), agents.end(), agent) == agents.end()) agents.push_back(agent);
}

void NavigationSystem::Unregister(NavMeshAgent* agent) {
  Remove(*agent);
  agent->pathActive = false;
  agent->corners.clear();
  agent->currentVelocity = Vector3(0);
  agents.erase(std::remove(agents.begin(), agents.end(), agent), agents.end());
}

bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& where) {
  // A full crowd stays full until an agent leaves it.
  if (!crowd || crowdFull) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  const dtNavMeshQuery* query = navMesh.query();
  if (dtStatusFailed(query->findNearestPoly(&where.x, &navMesh.searchExtents.x, &navMesh.filter(), &ref, nearest)) ||
      !ref) {
    return false;
  }
  dtCrowdAgentParams params{};
  FillParams(agent, params);
  const int index = crowd->addAgent(nearest, &params);
  if (index < 0) {
    crowdFull = true;
    Log::Warning("navigation: the crowd is full; agents stay off the mesh until one leaves it");
    return false;
  }
  agent.crowdIndex = index;
  agent.unplaceable = false;
  agent.position = ToVector(crowd->getAgent(index)->npos);
  agent.steering = agent.position;
  agent.currentVelocity = Vector3(0);
  agent.transformAsWritten = false;  // placed from wherever the transform stands now
  WriteTransform(agent, 0);
  return true;
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  if (crowd && agent.crowdIndex >= 0) {
    crowd->removeAgent(agent.crowdIndex);
    crowdFull = false;
  }
  agent.crowdIndex = -1;
}

void NavigationSystem::Sync(NavMeshAgent& agent) {
  if (!crowd) return;
  if (agent.crowdIndex < 0) {
    if (crowdFull) return;
    const Vector3 where = agent.transform().position() - Vector3(0, agent.baseOffset, 0);
    // Nothing walkable was near this spot on this mesh: asked again once the agent moved.
    if (agent.unplaceable && where == agent.unplaceableAt && agent.unplaceableMesh == crowdsCreated) return;
    if (!Place(agent, where) && !crowdFull) {
      agent.unplaceable = true;
      agent.unplaceableAt = where;
      agent.unplaceableMesh = crowdsCreated;
    }
    return;
  }
  const Vector3 now = agent.transform().position();
  agent.transformAsWritten = now == agent.writtenPosition;
  if (glm::length(now - agent.writtenPosition) <= kMovedByHand) return;
  // Moved by hand (a pooled customer put at its spawn point): take up the walk from there.
  const bool hadPath = agent.pathActive;
  const Vector3 goal = agent.target;
  Remove(agent);
  if (Place(agent, now - Vector3(0, agent.baseOffset, 0)) && hadPath && !Plan(agent, goal)) agent.ResetPath();
}

bool NavigationSystem::Plan(NavMeshAgent& agent, const Vector3& goal) {
  Sync(agent);
  if (!crowd || agent.crowdIndex < 0) return false;
  const dtNavMeshQuery* query = navMesh.query();
  dtPolyRef endRef = 0;
  float end[3];
  if (dtStatusFailed(query->findNearestPoly(&goal.x, &navMesh.searchExtents.x, &navMesh.filter(), &endRef, end)) ||
      !endRef) {
    return false;
  }
  dtCrowdAgent* crowdAgent = crowd->getEditableAgent(agent.crowdIndex);
  const dtPolyRef startRef = crowdAgent->corridor.getFirstPoly();
  if (!startRef) return false;
  dtPolyRef path[kMaxPlannedPolygons];
  int count = 0;
  navMesh.query()->findPath(startRef, endRef, crowdAgent->npos, end, &navMesh.filter(), path, &count,
                            kMaxPlannedPolygons);
  if (count == 0) return false;
  const bool partial = path[count - 1] != endRef;
  float finish[3];
  dtVcopy(finish, end);
  if (partial) query->closestPointOnPoly(path[count - 1], end, finish, nullptr);

  // The path is handed to the crowd as if its own planner had found it, so the agent is ready
  // in the same frame and the crowd does not plan it a second time.
  crowdAgent->corridor.setCorridor(finish, path, count);
  crowdAgent->boundary.reset();
  crowdAgent->partial = partial;
  crowdAgent->targetRef = path[count - 1];
  dtVcopy(crowdAgent->targetPos, finish);
  crowdAgent->targetPathqRef = DT_PATHQ_INVALID;
  crowdAgent->targetReplan = false;
  crowdAgent->targetReplanTime = 0;
  crowdAgent->targetState = DT_CROWDAGENT_TARGET_VALID;

  agent.pathActive = true;
  agent.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  agent.target = ToVector(finish);
  RefreshCorners(agent);
  return true;
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
  if (!crowd || agent.crowdIndex < 0) return false;
  const unsigned char state = crowd->getEditableAgent(agent.crowdIndex)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void NavigationSystem::RefreshCorners(NavMeshAgent& agent) {
  agent.corners.clear();
  agent.remaining = 0;
  agent.steering = agent.position;
  if (!crowd || agent.crowdIndex < 0) return;
  dtCrowdAgent* crowdAgent = crowd->getEditableAgent(agent.crowdIndex);
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const int count =
      crowdAgent->corridor.findCorners(verts, flags, polys, kMaxCorners, navMesh.query(), &navMesh.filter());
  Vector3 from = agent.position;
  // Room for the most corners at once, so a longer path later does not grow the list again.
  if (agent.corners.capacity() < static_cast<size_t>(kMaxCorners)) agent.corners.reserve(kMaxCorners);
  for (int i = 0; i < count; ++i) {
    const Vector3 corner = ToVector(verts + i * 3);
    agent.remaining += glm::length(corner - from);
    agent.corners.push_back(corner);
    from = corner;
  }
  // More corners than fit: the rest of the way is at least the straight line to the end.
  if (count > 0 && !(flags[count - 1] & DT_STRAIGHTPATH_END)) agent.remaining += glm::length(agent.target - from);
  if (count > 0) agent.steering = agent.corners.front();
}

void NavigationSystem::StopCrowdAgent(NavMeshAgent& agent) {
  if (!crowd || agent.crowdIndex < 0) return;
  crowd->resetMoveTarget(agent.crowdIndex);
  dtCrowdAgent* crowdAgent = crowd->getEditableAgent(agent.crowdIndex);
  dtVset(crowdAgent->vel, 0, 0, 0);
  dtVset(crowdAgent->dvel, 0, 0, 0);
  dtVset(crowdAgent->nvel, 0, 0, 0);
}

void NavigationSystem::Arrive(NavMeshAgent& agent) {
  StopCrowdAgent(agent);
  agent.pathActive = false;
  agent.corners.clear();
  agent.remaining = 0;
  agent.steering = agent.position;
  agent.currentVelocity = Vector3(0);
}

void NavigationSystem::FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& params) const {
  params.radius = std::clamp(agent.radius, 0.01f, maxAgentRadius);
  params.height = std::max(0.01f, agent.height);
  params.maxAcceleration = std::max(0.0f, agent.acceleration);
  params.maxSpeed = agent.isStopped ? 0.0f : std::max(0.0f, agent.speed);
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 0;
  params.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  params.userData = nullptr;
}

void NavigationSystem::WriteTransform(NavMeshAgent& agent, float seconds) {
  Transform& transform = agent.transform();
  const Vector3 wanted = agent.position + Vector3(0, agent.baseOffset, 0);
  // A standing agent whose transform is as it was left needs no new write (each costs two walks
  // up the parent chain).
  if (!agent.transformAsWritten || wanted != agent.writtenFrom) {
    transform.SetPosition(wanted);
    agent.writtenPosition = transform.position();
    agent.writtenFrom = wanted;
    agent.transformAsWritten = true;
  }
  if (!agent.updateRotation || seconds <= 0) return;
  const Vector2 heading(agent.currentVelocity.x, agent.currentVelocity.z);
  if (glm::length(heading) < 0.05f) return;
  const Vector3 forward = transform.forward();
  const float currentYaw = glm::degrees(std::atan2(forward.x, forward.z));
  const float wantedYaw = glm::degrees(std::atan2(heading.x, heading.y));
  float turn = std::remainder(wantedYaw - currentYaw, 360.0f);
  const float maxTurn = std::max(0.0f, agent.angularSpeed) * seconds;
  turn = std::clamp(turn, -maxTurn, maxTurn);
  transform.SetRotation(EulerDegrees(Vector3(0, currentYaw + turn, 0)));
}

void NavigationSystem::Step(float seconds) {
  if (!crowd) return;
  for (NavMeshAgent* agent : agents) Sync(*agent);
  // Long frames (a hitch, a fast time scale) are cut into slices the crowd's steering can
  // follow without cutting corners.
  while (seconds > 0) {
    const float slice = std::min(seconds, kLongestSlice);
    StepSlice(slice);
    seconds -= slice;
  }
}

void NavigationSystem::NoteMovingAgents() {
  movingAgents.clear();
  for (const NavMeshAgent* agent : agents) {
    if (agent->crowdIndex < 0) continue;
    const dtCrowdAgent* crowdAgent = crowd->getAgent(agent->crowdIndex);
    if (!IsZero(crowdAgent->vel)) movingAgents.push_back(crowdAgent);
  }
}

// The crowd steers each agent by scoring sampled velocities against its neighbours and the
// walls near it, which is most of what a step costs. Where the outcome is known beforehand the
// sampling is left out: an agent that cannot accelerate keeps its velocity whatever is picked,
// and an agent without a goal that stands still, with nothing near it moving and no wall
// touching it, scores standing still best (the first sample, and the only one with no cost for
// leaving its wanted and current velocity, both zero).
bool NavigationSystem::AvoidanceChangesNothing(const dtCrowdAgent& crowdAgent, const dtCrowdAgentParams& params) const {
  if (params.maxAcceleration == 0) return true;
  if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_NONE || !IsZero(crowdAgent.vel) || !IsZero(crowdAgent.dvel)) {
    return false;
  }
  // The walls are looked up again once the agent is a quarter of its query range from where
  // they were last found; then they are not known yet. (They never go stale otherwise: a new
  // mesh comes with a new crowd.)
  const float wallRefresh = params.collisionQueryRange * 0.25f * 0.9f;
  if (dtVdist2DSqr(crowdAgent.npos, crowdAgent.boundary.getCenter()) > wallRefresh * wallRefresh) return false;
  for (int i = 0; i < crowdAgent.boundary.getSegmentCount(); ++i) {
    const float* segment = crowdAgent.boundary.getSegment(i);
    float t = 0;
    if (dtDistancePtSegSqr2D(crowdAgent.npos, segment, segment + 3, t) < kTouchingWall * kTouchingWall) return false;
  }
  const float range = params.collisionQueryRange + kNeighbourMargin;
  for (const dtCrowdAgent* other : movingAgents) {
    if (other != &crowdAgent && dtVdist2DSqr(crowdAgent.npos, other->npos) <= range * range) return false;
  }
  return true;
}

void NavigationSystem::StepSlice(float seconds) {
  std::vector<Vector3>& before = positionsBefore;
  before.resize(agents.size());
  NoteMovingAgents();
  for (size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& agent = *agents[i];
    before[i] = agent.position;
    if (agent.crowdIndex < 0) continue;
    dtCrowdAgentParams params{};
    FillParams(agent, params);
    if (AvoidanceChangesNothing(*crowd->getAgent(agent.crowdIndex), params)) {
      params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    crowd->updateAgentParameters(agent.crowdIndex, &params);
  }

  crowd->update(seconds, nullptr);

  for (size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& agent = *agents[i];
    if (agent.crowdIndex < 0) continue;
    dtCrowdAgent* crowdAgent = crowd->getEditableAgent(agent.crowdIndex);
    if (agent.isStopped) dtVset(crowdAgent->vel, 0, 0, 0);
    agent.position = ToVector(crowdAgent->npos);
    agent.currentVelocity = ToVector(crowdAgent->vel);
    if (agent.pathActive) {
      RefreshCorners(agent);
      // Arrived once only the end is left and it is within reach, also when this slice's move
      // carried the agent past it (a low acceleration cannot brake in time).
      if (agent.corners.size() <= 1) {
        const Vector3 end = agent.corners.empty() ? agent.target : agent.corners.back();
        const float reach = agent.stoppingDistance + kArriveTolerance;
        if (HorizontalDistance(agent.position, end) <= reach ||
            DistanceToSegment(end, before[i], agent.position) <= reach) {
          Arrive(agent);
        }
      }
    }
    WriteTransform(agent, seconds);
  }
}

void NavigationSystem::OnAfterUpdate() { Step(static_cast<float>(Engine::Current().time.deltaTime)); }

}  // namespace platform
