// Wandering of pen animals.
#include "farm/AnimalAutoMove.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

// Makes a pen animal wander. A coroutine, restarted on each activation, picks a random spot near
// the animal every few seconds; with a built navigation mesh the spot goes to the agent, otherwise
// it becomes steerTarget. Update then either tunes the agent's acceleration or moves the body
// itself, depending on whether the agent stands on the mesh. The status methods only set the pause
// flag and the sleep effect, and the cycle reads that flag at its next turn.
platform::Vector3 InsideUnitSphere() {
  while (true) {
    const platform::Vector3 point(platform::Random::Range(-1.0f, 1.0f), platform::Random::Range(-1.0f, 1.0f),
                                  platform::Random::Range(-1.0f, 1.0f));
    // Points are drawn from a cube and those outside the sphere are drawn again, which keeps the
    // spread even: (0.9, 0.9, 0) has a squared length of 1.62 and is rejected.
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

}  // namespace

void AnimalAutoMove::Awake() {
  if (!agent) agent = platform::Handle<platform::NavMeshAgent>(GetComponent<platform::NavMeshAgent>());
}

void AnimalAutoMove::OnEnable() { StartCoroutine(WanderCycle()); }

bool AnimalAutoMove::MeshReady() const {
  platform::NavigationSystem* navigation = platform::NavigationSystem::Current();
  return agent && navigation && navigation->mesh().IsBuilt();
}

platform::Routine AnimalAutoMove::WanderCycle() {
  while (true) {
    // A pause skips only the choice of a new spot. A walk already begun runs to its end, and after
    // a resume the animal may wait up to six seconds.
    if (!isPauseMove) PickDestination();
    co_await platform::Wait(platform::Random::Range(4.0f, 6.0f));
  }
}

void AnimalAutoMove::PickDestination() {
  const platform::Vector3 here = transform().position();
  platform::Vector3 spot = here + InsideUnitSphere() * _radius;
  const bool fenced = areaHalfSize.x > 0 && areaHalfSize.y > 0;
  // A fenced animal picks its spots inside the fence only.
  if (fenced) spot = ClampToArea(spot);
  if (MeshReady()) {
    platform::Vector3 hit;
    const platform::NavMesh& mesh = platform::NavigationSystem::Current()->mesh();
    const bool found = mesh.SamplePosition(spot, _radius, &hit);
    if (fenced) {
      // The nearest walkable point may lie beyond the fence: then the animal stays where it is.
      if (found && InsideArea(hit)) agent->SetDestination(hit);
      return;
    }
    // Without a walkable point nearby the animal heads for the world origin.
    agent->SetDestination(found ? hit : platform::Vector3(0));
    return;
  }
  // Plain steering stays on the ground plane, so the random height is dropped.
  spot.y = here.y;
  steerTarget = spot;
  steering = true;
}

// The y of areaHalfSize is the extent along world z. With centre x 10 and half extent 3, an x of
// 14.2 becomes 13; the height is left alone.
platform::Vector3 AnimalAutoMove::ClampToArea(platform::Vector3 point) const {
  point.x = std::clamp(point.x, areaCenter.x - areaHalfSize.x, areaCenter.x + areaHalfSize.x);
  point.z = std::clamp(point.z, areaCenter.z - areaHalfSize.y, areaCenter.z + areaHalfSize.y);
  return point;
}

bool AnimalAutoMove::InsideArea(const platform::Vector3& point) const {
  // The 0.05 margin accepts a mesh point that lies just over the edge the spot was clamped to.
  return std::abs(point.x - areaCenter.x) <= areaHalfSize.x + 0.05f &&
         std::abs(point.z - areaCenter.z) <= areaHalfSize.y + 0.05f;
}

void AnimalAutoMove::Update() {
  platform::NavMeshAgent* walker = agent.Get();
  if (walker && walker->isOnNavMesh()) {
    if (!walker->hasPath() || walker->remainingDistance() < 0.5f) return;
    // The sharper the turn ahead, the harder the animal accelerates into it.
    platform::Vector3 ahead = walker->steeringTarget() - transform().position();
    platform::Vector3 facing = transform().forward();
    ahead.y = 0;
    facing.y = 0;
    // A vector with no length on the ground cannot be normalized, so the acceleration keeps its
    // last value.
    if (glm::length(ahead) < 1e-4f || glm::length(facing) < 1e-4f) return;
    const float cosine = std::clamp(glm::dot(glm::normalize(ahead), glm::normalize(facing)), -1.0f, 1.0f);
    // A right-angle turn at speed 2 gives 90 * 2 = 180, and straight ahead gives 0. The clamp
    // above keeps rounding from pushing the cosine past 1, where acos has no result.
    walker->acceleration = glm::degrees(std::acos(cosine)) * walker->speed;
    return;
  }
  if (!steering) return;
  platform::Transform& body = transform();
  platform::Vector3 toTarget = steerTarget - body.position();
  toTarget.y = 0;
  const float distance = glm::length(toTarget);
  const float step = walkSpeed * platform::Time::deltaTime();
  // Within one step the animal lands exactly on the spot instead of overshooting and turning back.
  // The second test also covers a frame with zero delta time, so the division below never meets a
  // zero distance.
  if (distance <= step || distance < 1e-3f) {
    body.SetPosition({steerTarget.x, body.position().y, steerTarget.z});
    steering = false;
    return;
  }
  const platform::Vector3 direction = toTarget / distance;
  body.SetPosition(body.position() + direction * step);
  body.LookAt(body.position() + direction);
}

void AnimalAutoMove::ChangeStatusIdle() {
  isPauseMove = true;
  if (platform::GameObject* fx = fxSleep.Get()) fx->SetActive(true);
}

void AnimalAutoMove::ChangeStatusMove() {
  isPauseMove = false;
  if (platform::GameObject* fx = fxSleep.Get()) fx->SetActive(false);
}

platform::Vector3 AnimalAutoMove::Destination() const {
  if (const platform::NavMeshAgent* walker = agent.Get(); walker && walker->isOnNavMesh()) return walker->destination();
  return steerTarget;
}

bool AnimalAutoMove::IsWalking() const {
  if (const platform::NavMeshAgent* walker = agent.Get(); walker && walker->isOnNavMesh()) return walker->hasPath();
  return steering;
}
