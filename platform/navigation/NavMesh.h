// The walkable navigation mesh of a level, built with Recast from the ground and box obstacles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

// A solid box the agents walk around: centre, full size and a turn about the vertical axis.
struct NavMeshBox {
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  float yawDegrees = 0;  // same sense as a Transform's euler y
};

// What the mesh is built from: a flat ground rectangle at y = 0 and the obstacles on it.
struct NavMeshSource {
  Vector2 groundMin{-30, -30};  // x, z
  Vector2 groundMax{30, 30};    // x, z
  std::vector<NavMeshBox> obstacles;
};

// Agent size the mesh is carved for, and the voxel resolution of the build.
struct NavMeshSettings {
  float agentRadius = 0.5f;  // walkable area keeps this far from obstacles and the ground's edge
  float agentHeight = 2.0f;  // boxes floating higher than this above the ground do not block
  float agentMaxClimb = 0.4f;
  float cellSize = 0.15f;  // horizontal voxel size; smaller follows obstacles closer but builds slower
  float cellHeight = 0.1f;
  float minRegionArea = 1.0f;  // square metres; smaller walkable islands are dropped
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// One built mesh with its query object. Build may be called again to replace the mesh (a
// facility unlocked, a fence moved).
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds the mesh; false (and a log line) when Recast or Detour fail, leaving no mesh. With a
  // cache folder, a mesh built before from the same source and settings is read from there
  // instead, and a new one is written there for the next run.
  bool Build(const NavMeshSource& source, const NavMeshSettings& settings = {}, const std::string& cacheFolder = "");
  // Identifies what a mesh is built from: equal sources and settings give equal keys.
  static uint64_t KeyOf(const NavMeshSource& source, const NavMeshSettings& settings);
  // The key of the built mesh (0 when none is built).
  uint64_t key() const { return mesh != nullptr ? builtKey : 0; }
  // Whether the mesh came from the cache folder rather than from Recast.
  bool fromCache() const { return loadedFromCache; }
  void Clear();
  bool IsBuilt() const { return mesh != nullptr; }

  // Nearest point of the walkable area within maxDistance of point; false when there is none.
  bool SamplePosition(const Vector3& point, float maxDistance, Vector3* hit) const;
  // Path corners from one point to another, both first moved onto the mesh (within
  // searchExtents). True for a complete path. A goal that cannot be reached gives the corners
  // to the nearest reachable point with status PathPartial; no start or goal on the mesh
  // gives PathInvalid and no corners.
  bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>* corners,
                     NavMeshPathStatus* status = nullptr) const;

  const NavMeshSource& source() const { return lastSource; }
  const NavMeshSettings& settings() const { return lastSettings; }
  // Number of polygons of the mesh (0 when not built).
  int PolygonCount() const;

  // Half size of the box in which off-mesh points are looked up for paths and agents.
  Vector3 searchExtents{2.0f, 2.0f, 2.0f};

  // Detour objects, for the crowd.
  dtNavMesh* detourMesh() const { return mesh; }
  dtNavMeshQuery* query() const { return navQuery; }
  const dtQueryFilter& filter() const { return *queryFilter; }

 private:
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* navQuery = nullptr;
  std::unique_ptr<dtQueryFilter> queryFilter;
  NavMeshSource lastSource;
  NavMeshSettings lastSettings;
  uint64_t builtKey = 0;
  bool loadedFromCache = false;

  // Takes over Detour data (allocated with dtAlloc) and makes the query; false on failure.
  bool Adopt(unsigned char* data, int dataSize);
  bool LoadCached(const std::string& file);
  static void StoreCached(const std::string& folder, const std::string& file, const unsigned char* data, int size,
                          uint64_t key);
};

}  // namespace platform
