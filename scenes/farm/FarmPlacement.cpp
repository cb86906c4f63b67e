// Where the built facilities stand: each on the ground, off the paths, apart from the others,
// and no waiting spot inside one.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Look.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmGround.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Kinds that stand on the ground and take room; spots and spawn points are places, not things.
const char* const kFacilityKinds[] = {"CropField", "FruitTree",    "AnimalPen", "Machine",
                                      "MainHouse", "StorageHouse", "OderHouse"};
// Buildings stand at the ends of paths, with their door rings on them; the producing
// facilities and the locked plots keep off.
const char* const kOffPathKinds[] = {"CropField", "FruitTree", "AnimalPen", "Machine"};

// A locked plot's square leaves half a unit around its facility, and rings lying flat on the
// ground may touch a neighbour's: less than this is neighbours standing close, not in each other.
constexpr float kTolerance = 0.5f;

struct Area {
  const LayoutEntry* entry = nullptr;
  std::string what;  // "the facility" or "the locked plot"
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  bool offPath = false;

  bool Empty() const { return minX > maxX; }
  bool Overlaps(float x0, float x1, float z0, float z1) const {
    return std::min(maxX, x1) - std::max(minX, x0) > kTolerance && std::min(maxZ, z1) - std::max(minZ, z0) > kTolerance;
  }
  bool Overlaps(const Area& other) const { return Overlaps(other.minX, other.maxX, other.minZ, other.maxZ); }
  bool Contains(float x, float z) const { return x > minX && x < maxX && z > minZ && z < maxZ; }
};

// The ground the object's shapes cover, as they stand in the world (rotations are ignored, as
// by the locked plot's own square).
Area Extent(GameObject* object) {
  Area area;
  for (platform::Look* look : object->GetComponentsInChildren<platform::Look>(true)) {
    const Vector3 at = look->transform().position();
    const Vector3 size = look->transform().lossyScale();
    area.minX = std::min(area.minX, at.x - std::abs(size.x) * 0.5f);
    area.maxX = std::max(area.maxX, at.x + std::abs(size.x) * 0.5f);
    area.minZ = std::min(area.minZ, at.z - std::abs(size.z) * 0.5f);
    area.maxZ = std::max(area.maxZ, at.z + std::abs(size.z) * 0.5f);
  }
  return area;
}

std::string Range(float low, float high) {
  std::ostringstream out;
  out << std::round(low * 10) / 10 << " to " << std::round(high * 10) / 10;
  return out.str();
}

std::string Spread(const Area& area) {
  return "x " + Range(area.minX, area.maxX) + ", z " + Range(area.minZ, area.maxZ);
}

}  // namespace

void CheckPlacements(FarmBuildContext& context) {
  std::vector<LayoutEntry> entries = context.layout.AllEntries();
  std::vector<Area> areas;
  for (const LayoutEntry& entry : entries) {
    const std::string kind = entry.kind();
    if (std::find(std::begin(kFacilityKinds), std::end(kFacilityKinds), kind) == std::end(kFacilityKinds)) continue;
    const bool offPath = std::find(std::begin(kOffPathKinds), std::end(kOffPathKinds), kind) != std::end(kOffPathKinds);
    if (GameObject* facility = context.Lookup(entry.name())) {
      Area area = Extent(facility);
      area.entry = &entry;
      area.what = "the facility";
      area.offPath = offPath;
      if (!area.Empty()) areas.push_back(area);
    }
    if (GameObject* plot = context.Lookup("UnlockItem" + entry.name())) {
      // The locked plot's square is the zone that sells it; its sign may stand out over the edge.
      Area area;
      if (auto* zone = plot->GetComponent<platform::BoxCollider>()) {
        const Vector3 at = plot->transform().position() + zone->center;
        area.minX = at.x - zone->size.x * 0.5f, area.maxX = at.x + zone->size.x * 0.5f;
        area.minZ = at.z - zone->size.z * 0.5f, area.maxZ = at.z + zone->size.z * 0.5f;
      }
      area.entry = &entry;
      area.what = "the locked plot";
      area.offPath = true;
      if (!area.Empty()) areas.push_back(area);
    }
  }
  for (size_t i = 0; i < areas.size(); ++i) {
    const Area& area = areas[i];
    const float half = FarmGround::kHalfSide;
    if (area.minX < -half || area.maxX > half || area.minZ < -half || area.maxZ > half) {
      area.entry->Problem("position", area.what + " (" + Spread(area) + ") reaches off the ground, which runs from " +
                                          Range(-half, half) + " on x and z");
    }
    if (area.offPath) {
      for (const FarmGround::Strip& path : FarmGround::kPaths) {
        if (area.Overlaps(path.x - path.width / 2, path.x + path.width / 2, path.z - path.depth / 2,
                          path.z + path.depth / 2)) {
          area.entry->Problem("position", area.what + " (" + Spread(area) + ") lies on " + path.name + " (x " +
                                              Range(path.x - path.width / 2, path.x + path.width / 2) + ", z " +
                                              Range(path.z - path.depth / 2, path.z + path.depth / 2) + ")");
        }
      }
    }
    for (size_t j = 0; j < i; ++j) {
      const Area& other = areas[j];
      if (other.entry == area.entry || !area.Overlaps(other)) continue;
      area.entry->Problem("position", area.what + " (" + Spread(area) + ") overlaps " + other.what + " of " +
                                          other.entry->label() + " (" + Spread(other) + ")");
    }
  }
  for (const LayoutEntry& spot : context.layout.Entries("CustomerSpot")) {
    const Vector3 at = spot.Position();
    for (const Area& area : areas) {
      if (area.what != "the facility" || !area.Contains(at.x, at.z)) continue;
      spot.Problem("position", "the waiting spot stands inside " + area.entry->label() + " (" + Spread(area) + ")");
    }
  }
}
