// Route following on the farm with the joystick.
#include "scenes/bot/FarmWalker.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"

namespace {

constexpr float kCellSize = 0.5f;
constexpr float kFarmerRadius = 0.55f;  // the motor's radius and a little room
constexpr float kWaypointReach = 0.4f;
constexpr double kReplanSeconds = 3.0;
// Moving less than this over the watch interval while steering counts as held up.
constexpr float kHeldUpDistance = 0.25f;
constexpr double kWatchSeconds = 0.6;

bool IsPartOf(const platform::GameObject* object, const platform::GameObject* root) {
  for (; object; object = object->parent()) {
    if (object == root) return true;
  }
  return false;
}

}  // namespace

platform::Vector2 FarmWalker::Farmer() const {
  const platform::Vector3 at = hands.FarmerPosition();
  return {at.x, at.z};
}

const FarmRoutes& FarmWalker::Routes() {
  RefreshSolids();
  return routes;
}

void FarmWalker::RefreshSolids() {
  GameManager* farm = GameManager::instance;
  if (!farm) return;
  std::vector<platform::Collider*> colliders = farm->gameObject()->GetComponentsInChildren<platform::Collider>(false);
  const platform::Transform* playerTransform = farm->player.Get();
  const platform::GameObject* player = playerTransform ? playerTransform->gameObject() : nullptr;
  std::vector<GroundArea> solids;
  for (platform::Collider* collider : colliders) {
    if (collider->isTrigger || !collider->enabled() || collider->attachedRigidbody()) continue;
    if (player && IsPartOf(collider->gameObject(), player)) continue;
    const platform::Bounds bounds = collider->bounds();
    // Only what stands in the farmer's way: not the ground, not what floats overhead.
    if (bounds.max.y < 0.2f || bounds.min.y > 1.8f) continue;
    if (bounds.size().x > 40 || bounds.size().z > 40) continue;
    solids.push_back(GroundArea{bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z}.Grown(kFarmerRadius));
  }
  if (solids.size() == solidCount) return;
  solidCount = solids.size();
  platform::Vector2 groundMin{-44, -44}, groundMax{44, 44};
  if (platform::NavigationSystem* navigation = platform::NavigationSystem::Current();
      navigation && navigation->mesh().IsBuilt()) {
    groundMin = navigation->mesh().source().groundMin;
    groundMax = navigation->mesh().source().groundMax;
  }
  routes.Reset(groundMin, groundMax, kCellSize);
  for (const GroundArea& area : solids) routes.AddSolid(area);
  plannedAt = -1e9;  // plan again around what changed
}

bool FarmWalker::SameGoal(const GroundArea& other) const {
  return hasGoal && std::abs(goal.minX - other.minX) < 0.3f && std::abs(goal.maxX - other.maxX) < 0.3f &&
         std::abs(goal.minZ - other.minZ) < 0.3f && std::abs(goal.maxZ - other.maxZ) < 0.3f;
}

bool FarmWalker::WalkInto(const GroundArea& area, float margin, const KeepOffAreas& keepOff) {
  const platform::Vector2 farmer = Farmer();
  GroundArea inner = area.Grown(-margin);
  if (inner.minX > inner.maxX) inner.minX = inner.maxX = area.Center().x;
  if (inner.minZ > inner.maxZ) inner.minZ = inner.maxZ = area.Center().y;
  if (inner.Grown(0.2f).Contains(farmer)) {
    Stop();
    return true;
  }
  const double now = engine.time.unscaledTime;
  if (!SameGoal(area)) {
    goal = area;
    hasGoal = true;
    plannedAt = -1e9;
    holdUps = 0;
  }
  // Held up (a wall, an animal, a customer): plan again from where the farmer stands.
  if (now - watchedTime >= kWatchSeconds) {
    if (hands.Pressing() && glm::distance(farmer, watchedAt) < kHeldUpDistance) {
      ++holdUps;
      plannedAt = -1e9;
      hands.Release();  // a joystick that missed the press answers a fresh one
    }
    watchedAt = farmer;
    watchedTime = now;
  }
  if (now - plannedAt >= kReplanSeconds || next >= waypoints.size()) {
    RefreshSolids();
    waypoints = routes.Route(farmer, area, margin, keepOff ? keepOff() : std::vector<GroundArea>{});
    next = 0;
    plannedAt = now;
    // Held up again and again: a step to the side first gets round what the grid missed.
    if (holdUps >= 3 && !waypoints.empty()) {
      const float angle = static_cast<float>(holdUps) * 2.1f;
      waypoints.insert(waypoints.begin(), farmer + platform::Vector2(std::cos(angle), std::sin(angle)) * 1.5f);
      holdUps = 0;
    }
  }
  if (waypoints.empty()) {
    Stop();
    return false;
  }
  while (next + 1 < waypoints.size() && glm::distance(farmer, waypoints[next]) <= kWaypointReach) ++next;
  const platform::Vector2 point = waypoints[next];
  const platform::Vector3 target(point.x, 0, point.y);
  // Past the last waypoint and still outside: the goal is met by the check above next frame.
  if (hands.SteerTo(target, next + 1 < waypoints.size() ? kWaypointReach : 0.1f)) ++next;
  return false;
}

bool FarmWalker::WalkOutOf(const GroundArea& area, const KeepOffAreas& keepOff) {
  const platform::Vector2 farmer = Farmer();
  if (!area.Grown(0.8f).Contains(farmer)) {
    Stop();
    return true;
  }
  // The nearest open spot a little way beyond one of the area's sides.
  const FarmRoutes& grid = Routes();
  const platform::Vector2 center = area.Center();
  const platform::Vector2 outside[] = {{area.minX - 2, farmer.y},      {area.maxX + 2, farmer.y},
                                       {farmer.x, area.minZ - 2},      {farmer.x, area.maxZ + 2},
                                       {area.minX - 2, area.minZ - 2}, {area.maxX + 2, area.maxZ + 2},
                                       {area.minX - 2, area.maxZ + 2}, {area.maxX + 2, area.minZ - 2}};
  platform::Vector2 best = center + platform::Vector2(0, -(area.maxZ - area.minZ));
  float bestDistance = 1e9f;
  for (const platform::Vector2& spot : outside) {
    if (grid.IsSolid(spot)) continue;
    const float distance = glm::distance(spot, farmer);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = spot;
    }
  }
  WalkInto(GroundArea{best.x - 0.5f, best.y - 0.5f, best.x + 0.5f, best.y + 0.5f}, 0, keepOff);
  return false;
}

void FarmWalker::Stop() {
  hands.Release();
  hasGoal = false;
  waypoints.clear();
  next = 0;
}
