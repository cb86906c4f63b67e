// Recast build of the navigation mesh and the Detour queries the game uses.
#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/SavePaths.h"

namespace platform {
namespace {

// Turns a flat ground rectangle and box obstacles into a Detour mesh with its query object, then
// answers nearest-point and path questions on it. Build hashes its input into a key, tries the
// cache file named after that key, and otherwise runs the Recast stages in order and stores the
// result. Both routes end in Adopt, which creates the mesh and query that SamplePosition and
// CalculatePath read. Without a query object those two return false.
constexpr unsigned short kWalkFlag = 1;
// Caps both the polygons and the corners in CalculatePath. A route through more polygons is cut
// short, so its last polygon is not the goal and it counts as partial.
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxQueryNodes = 2048;

// Passes Recast's warnings and errors on to the game log.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_PROGRESS) return;
    // The length is clamped before the cast, since a negative int would become a huge size_t.
    const std::string line = "navigation: " + std::string(message, static_cast<size_t>(std::max(0, length)));
    if (category == RC_LOG_ERROR)
      Log::Error(line);
    else
      Log::Warning(line);
  }
};

// Recast objects must go back through Recast's own free functions. These deleters let unique_ptr
// do that on each early return of Build.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Raise when the build itself changes, so meshes cached by an older game are built again.
constexpr uint32_t kBuildVersion = 1;
constexpr char kCacheMagic[4] = {'P', 'B', 'N', 'M'};

// What a cache file starts with; the Detour data follows.
struct CacheHeader {
  // The fields take 4 + 4 + 8 + 8 + 4 + 4 = 32 bytes with no gaps, so the struct is written and
  // read as raw bytes. A changed layout makes existing files unreadable.
  char magic[4];
  uint32_t detourVersion;
  uint64_t key;
  uint64_t checksum;
  int32_t dataSize;
  int32_t reserved;
};

// FNV-1a, 64 bits: plenty to tell layouts apart, and cheap on a few kilobytes.
uint64_t Fnv(const void* bytes, size_t size, uint64_t hash = 14695981039346656037ull) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // A hash passed in continues an earlier call, so hashing pieces in turn equals hashing them
  // joined together.
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

bool Fail(const char* step) {
  Log::Error(std::string("navigation: building the mesh failed at ") + step);
  return false;
}

}  // namespace

// The filter accepts polygons carrying kWalkFlag, the flag Build puts on each polygon; the two
// must stay in step.
NavMesh::NavMesh() : queryFilter(std::make_unique<dtQueryFilter>()) {
  queryFilter->setIncludeFlags(kWalkFlag);
  queryFilter->setExcludeFlags(0);
}

NavMesh::~NavMesh() { Clear(); }

// The query points into the mesh, so it is freed first. Nulling both pointers makes a second call
// harmless and makes key() report 0, although builtKey keeps its value.
void NavMesh::Clear() {
  dtFreeNavMeshQuery(navQuery);
  navQuery = nullptr;
  dtFreeNavMesh(mesh);
  mesh = nullptr;
}

// Hashes field by field, because a NavMeshSource holds a vector whose own bytes are pointers. A
// field added to the source, box or settings must be added here too, or a cached mesh built with
// another value would be taken as a match. Obstacle order counts: the same boxes in another order
// give another key.
uint64_t NavMesh::KeyOf(const NavMeshSource& source, const NavMeshSettings& settings) {
  uint64_t hash = Fnv(&kBuildVersion, sizeof(kBuildVersion));
  const int detourVersion = DT_NAVMESH_VERSION;
  hash = Fnv(&detourVersion, sizeof(detourVersion), hash);
  hash = Fnv(&source.groundMin, sizeof(source.groundMin), hash);
  hash = Fnv(&source.groundMax, sizeof(source.groundMax), hash);
  for (const NavMeshBox& box : source.obstacles) {
    hash = Fnv(&box.center, sizeof(box.center), hash);
    hash = Fnv(&box.size, sizeof(box.size), hash);
    hash = Fnv(&box.yawDegrees, sizeof(box.yawDegrees), hash);
  }
  const float numbers[] = {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb,
                           settings.cellSize,    settings.cellHeight,  settings.minRegionArea};
  return Fnv(numbers, sizeof(numbers), hash);
}

bool NavMesh::Adopt(unsigned char* data, int dataSize) {
  mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA gives the block to the mesh once init succeeds; dtFreeNavMesh then releases
  // it, and the caller must not.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    if (mesh)
      dtFreeNavMesh(mesh);
    else
      dtFree(data);
    mesh = nullptr;
    return Fail("the Detour mesh");
  }
  navQuery = dtAllocNavMeshQuery();
  if (!navQuery || dtStatusFailed(navQuery->init(mesh, kMaxQueryNodes))) {
    // Drops the mesh as well, so IsBuilt is not true for a mesh that has no query.
    Clear();
    return Fail("the Detour query");
  }
  return true;
}

bool NavMesh::LoadCached(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  CacheHeader header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof(header))) return false;
  // Anything but a whole file written by this build for this very source is built afresh.
  if (std::memcmp(header.magic, kCacheMagic, sizeof(kCacheMagic)) != 0 || header.detourVersion != DT_NAVMESH_VERSION ||
      header.key != builtKey || header.dataSize <= 0 || header.dataSize > (64 << 20)) {
    return false;
  }
  // The size is known to be between 1 and 64 << 20 = 67108864 bytes here, so a damaged header
  // cannot ask for more. The block comes from dtAlloc because Detour will free it.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(header.dataSize), DT_ALLOC_PERM));
  if (!data) return false;
  // Rejects a file that is too short, one with bytes left over after the data, and one whose data
  // does not match the checksum.
  if (!in.read(reinterpret_cast<char*>(data), header.dataSize) || in.peek() != std::char_traits<char>::eof() ||
      Fnv(data, static_cast<size_t>(header.dataSize)) != header.checksum) {
    dtFree(data);
    return false;
  }
  if (!Adopt(data, header.dataSize)) return false;
  loadedFromCache = true;
  return true;
}

// Failing to store is no failure of Build: it costs a log line at most, and the mesh is used all
// the same.
void NavMesh::StoreCached(const std::string& folder, const std::string& file, const unsigned char* data, int size,
                          uint64_t key) {
  std::string why;
  if (!EnsurePrivateDirectory(folder, &why)) {
    Log::Warning("navigation: cannot keep the mesh in '" + folder + "': " + why);
    return;
  }
  CacheHeader header{};
  std::memcpy(header.magic, kCacheMagic, sizeof(kCacheMagic));
  header.detourVersion = DT_NAVMESH_VERSION;
  header.key = key;
  header.checksum = Fnv(data, static_cast<size_t>(size));
  header.dataSize = size;
  // Written beside and renamed over, so a reader never meets half a file. A cache needs no sync:
  // a file lost to a power cut is only built again.
  const std::string temporary = file + ".tmp" + std::to_string(getpid());
  {
    // The inner block closes the stream, which flushes it, before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(data), size);
    if (!out) {
      std::remove(temporary.c_str());
      Log::Warning("navigation: cannot write '" + temporary + "'");
      return;
    }
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) std::remove(temporary.c_str());
}

bool NavMesh::Build(const NavMeshSource& source, const NavMeshSettings& settings, const std::string& cacheFolder) {
  // Clearing first means a failure at a later step leaves no mesh rather than the previous one.
  Clear();
  lastSource = source;
  lastSettings = settings;
  // Must be set before LoadCached, which compares the key in the file with it.
  builtKey = KeyOf(source, settings);
  loadedFromCache = false;
  std::string cacheFile;
  if (!cacheFolder.empty()) {
    char name[40];
    // The name needs 9 + 16 + 4 characters and a null, 30 of the 40 bytes. Key 0x1f gives
    // "/navmesh-000000000000001f.bin".
    std::snprintf(name, sizeof(name), "/navmesh-%016llx.bin", static_cast<unsigned long long>(builtKey));
    cacheFile = cacheFolder + name;
    if (LoadCached(cacheFile)) return true;
  }

  // The two ground corners may come in either order. The y of a Vector2 here is the world's z.
  const float minX = std::min(source.groundMin.x, source.groundMax.x);
  const float maxX = std::max(source.groundMin.x, source.groundMax.x);
  const float minZ = std::min(source.groundMin.y, source.groundMax.y);
  const float maxZ = std::max(source.groundMin.y, source.groundMax.y);
  if (maxX - minX < settings.cellSize || maxZ - minZ < settings.cellSize) return Fail("the ground rectangle");

  // The volume must reach above the tallest box. A box centred at y = 1 with height 3 gives top =
  // 2.5, and the bounds then end at 3.5.
  float top = settings.agentHeight;
  for (const NavMeshBox& box : source.obstacles) top = std::max(top, box.center.y + std::abs(box.size.y) * 0.5f);

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = 45.0f;
  // Recast counts in voxels. Height and radius round up and climb rounds down, so the mesh never
  // allows more than the agent can do. With the default settings that gives 20 voxels of height, 4
  // of climb, and a radius of 0.5 / 0.15 = 3.33, taken as 4.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  // Square metres become a number of cells: 1.0 / (0.15 * 0.15) = 44.4, cut to 44.
  config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
  config.mergeRegionArea = static_cast<int>(9.0f / (config.cs * config.cs));
  // Six is the most vertices Detour accepts in a polygon.
  config.maxVertsPerPoly = 6;
  config.detailSampleDist = config.cs * 6.0f;
  config.detailSampleMaxError = config.ch;
  const float boundsMin[3] = {minX, -1.0f, minZ};
  const float boundsMax[3] = {maxX, top + 1.0f, maxZ};
  rcVcopy(config.bmin, boundsMin);
  rcVcopy(config.bmax, boundsMax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  BuildContext context;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                     config.ch)) {
    return Fail("the heightfield");
  }

  // Only the ground is rasterised: obstacles are cut out of it below, so the top of a box never
  // becomes a walkable island an agent could be snapped onto.
  // Half a cell below 0, so the voxel tops (and so the mesh) come out at y = 0, not a cell above.
  const float y = -config.ch * 0.5f;
  // With cells 0.1 high, the ground lies 0.95 above the lower bound of -1, inside the voxel from
  // 0.9 to 1.0, whose top is y = 0.
  const float groundVerts[] = {minX, y, minZ, minX, y, maxZ, maxX, y, maxZ, maxX, y, minZ};
  const int groundTris[] = {0, 1, 2, 0, 2, 3};
  const unsigned char groundAreas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&context, groundVerts, 4, groundTris, groundAreas, 2, *solid, config.walkableClimb)) {
    return Fail("rasterising the ground");
  }

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    return Fail("the compact heightfield");
  }
  // The compact field holds its own data, so the larger voxel field can go before the later stages
  // allocate theirs.
  solid.reset();

  for (const NavMeshBox& box : source.obstacles) {
    const Quaternion turn = EulerDegrees(Vector3(0, box.yawDegrees, 0));
    const float hx = std::abs(box.size.x) * 0.5f, hz = std::abs(box.size.z) * 0.5f;
    // The corners run around the edge in order, which keeps the footprint a convex polygon. Taking
    // abs of the size lets a negative one work too.
    const Vector3 offsets[4] = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
    float footprint[12];
    for (int i = 0; i < 4; ++i) {
      const Vector3 corner = box.center + turn * offsets[i];
      footprint[i * 3 + 0] = corner.x;
      footprint[i * 3 + 1] = 0;
      footprint[i * 3 + 2] = corner.z;
    }
    // Ground under the box, or close enough under it that an agent would hit its head, is blocked.
    const float bottom = box.center.y - std::abs(box.size.y) * 0.5f;
    const float boxTop = box.center.y + std::abs(box.size.y) * 0.5f;
    // Blocks ground whose height falls between the two limits. For an agent 2.0 high, a box with
    // its bottom at 1.5 blocks from -0.5 up, which includes the ground at 0; with its bottom at
    // 2.5 it blocks from 0.5 up and leaves the ground walkable.
    rcMarkConvexPolyArea(&context, footprint, 4, bottom - settings.agentHeight, boxTop, RC_NULL_AREA, *compact);
  }

  // Eroding after the cut keeps agents one radius away from obstacles and the ground's edge.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return Fail("eroding");
  // Monotone partitioning: no distance field, a fraction of the watershed's time, and on open
  // ground with box obstacles the longer polygons it gives do no harm.
  if (!rcBuildRegionsMonotone(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    return Fail("regions");
  }

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return Fail("contours");
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys)) return Fail("polygons");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  // Takes its heights from the compact field, which therefore has to live until this step.
  if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return Fail("the detail mesh");
  }
  // Ground wholly covered by boxes or eroded away passes the earlier stages without an error, so
  // it is caught here.
  if (polys->npolys == 0) return Fail("polygons (nothing is walkable)");

  for (int i = 0; i < polys->npolys; ++i) {
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = 0;
    // A polygon without this flag would fail the filter and be invisible to every query.
    polys->flags[i] = kWalkFlag;
  }

  dtNavMeshCreateParams params{};
  // The params only borrow these arrays. dtCreateNavMeshData copies them into one block, so the
  // Recast objects can be freed on return.
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Agent sizes go in as world units here, unlike the voxel counts in config.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("the Detour data");
  // Stored before Adopt, because afterwards the mesh owns the block and Detour writes its links
  // into it.
  if (!cacheFile.empty()) StoreCached(cacheFolder, cacheFile, data, dataSize, builtKey);
  return Adopt(data, dataSize);
}

int NavMesh::PolygonCount() const {
  if (!mesh) return 0;
  // The getTile open to callers is the const one; on a non-const pointer the private overload
  // would be chosen.
  const dtNavMesh* constMesh = mesh;
  const dtMeshTile* tile = constMesh->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3* hit) const {
  if (!navQuery || maxDistance < 0) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // The search can succeed with ref 0 when the box holds no polygon; nearest is then not to be
  // used.
  if (dtStatusFailed(navQuery->findNearestPoly(&point.x, extents, queryFilter.get(), &ref, nearest)) || !ref) {
    return false;
  }
  const Vector3 found(nearest[0], nearest[1], nearest[2]);
  // The search covers a box, whose corners lie farther away than maxDistance. With a limit of 2, a
  // point 1.5 off in both x and z is in the box but 2.12 away, so it is refused.
  if (glm::length(found - point) > maxDistance) return false;
  if (hit) *hit = found;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>* corners,
                            NavMeshPathStatus* status) const {
  // Outputs are reset first, so each early return leaves no corners and PathInvalid.
  if (corners) corners->clear();
  if (status) *status = NavMeshPathStatus::PathInvalid;
  if (!navQuery) return false;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(navQuery->findNearestPoly(&from.x, &searchExtents.x, queryFilter.get(), &startRef, start)) ||
      !startRef) {
    return false;
  }
  if (dtStatusFailed(navQuery->findNearestPoly(&to.x, &searchExtents.x, queryFilter.get(), &endRef, end)) || !endRef) {
    return false;
  }
  dtPolyRef path[kMaxPathPolygons];
  int pathCount = 0;
  if (dtStatusFailed(
          navQuery->findPath(startRef, endRef, start, end, queryFilter.get(), path, &pathCount, kMaxPathPolygons)) ||
      pathCount == 0) {
    return false;
  }
  // When the goal cannot be reached, findPath still succeeds and ends at the polygon nearest to
  // it, so only the last polygon tells the two cases apart.
  const bool complete = path[pathCount - 1] == endRef;
  if (status) *status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  if (corners) {
    float straight[kMaxPathPolygons * 3];
    int straightCount = 0;
    navQuery->findStraightPath(start, end, path, pathCount, straight, nullptr, nullptr, &straightCount,
                               kMaxPathPolygons);
    for (int i = 0; i < straightCount; ++i) {
      corners->emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
  }
  // A partial path also returns false although its corners are filled in; a caller that accepts
  // one must look at status.
  return complete;
}

}  // namespace platform
