// Tests of the navigation mesh build: carving of obstacles, nearest-point sampling and paths.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/navigation/NavMesh.h"
#include "support/TempFolder.h"

using platform::NavMesh;
using platform::NavMeshBox;
using platform::NavMeshPathStatus;
using platform::NavMeshSource;
using platform::Vector3;

namespace {

// A 20 x 20 m yard with a wall 2 m thick and 12 m long across its middle.
NavMeshSource YardWithWall() {
  NavMeshSource source;
  source.groundMin = {-10, -10};
  source.groundMax = {10, 10};
  source.obstacles.push_back(NavMeshBox{Vector3(0, 1, 0), Vector3(2, 2, 12), 0});
  return source;
}

bool InsideWall(const Vector3& p, float margin = 0) { return std::abs(p.x) < 1 + margin && std::abs(p.z) < 6 + margin; }

class NavMeshTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mesh.Build(YardWithWall())); }
  NavMesh mesh;
};

struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;
  bool found;
};

TEST_F(NavMeshTest, SamplesTheNearestWalkablePointOnly) {
  const SampleCase cases[] = {
      {"on open ground", {-6, 0, 3}, 1, true},
      {"inside the wall, reach enough", {0.2f, 0, 0}, 3, true},
      {"inside the wall, reach too short", {0.2f, 0, 0}, 0.8f, false},
      {"far outside the yard", {50, 0, 50}, 5, false},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 hit(99);
    ASSERT_EQ(mesh.SamplePosition(c.point, c.maxDistance, &hit), c.found);
    if (!c.found) continue;
    EXPECT_LE(glm::length(hit - c.point), c.maxDistance);
    EXPECT_NEAR(hit.y, 0, 0.15f);
    // Walkable ground keeps the agent radius (0.5) clear of the wall, to a voxel.
    EXPECT_FALSE(InsideWall(hit, 0.5f - 0.16f)) << hit.x << ", " << hit.z;
  }
  Vector3 open;
  ASSERT_TRUE(mesh.SamplePosition({-6, 0, 3}, 1, &open));
  EXPECT_NEAR(open.x, -6, 1e-3);
  EXPECT_NEAR(open.z, 3, 1e-3);
  Vector3 pushed;
  ASSERT_TRUE(mesh.SamplePosition({0.2f, 0, 0}, 3, &pushed));
  EXPECT_NEAR(std::abs(pushed.x), 1.5f, 0.2f);  // straight out through the nearer face
}

TEST_F(NavMeshTest, PathGoesAroundTheWall) {
  std::vector<Vector3> corners;
  NavMeshPathStatus status;
  ASSERT_TRUE(mesh.CalculatePath({-6, 0, 0}, {6, 0, 0}, &corners, &status));
  EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(glm::length(corners.front() - Vector3(-6, 0, 0)), 0, 0.1f);
  EXPECT_NEAR(glm::length(corners.back() - Vector3(6, 0, 0)), 0, 0.1f);
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    length += glm::length(corners[i] - corners[i - 1]);
    // Sample each leg: none crosses the wall.
    for (float t = 0; t <= 1; t += 0.05f) EXPECT_FALSE(InsideWall(glm::mix(corners[i - 1], corners[i], t)));
  }
  EXPECT_GT(length, 2 * std::hypot(6.0f, 6.5f) - 0.5f);

  EXPECT_FALSE(mesh.CalculatePath({-6, 0, 0}, {60, 0, 0}, &corners, &status));
  EXPECT_EQ(status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(corners.empty());
}

TEST(NavMeshBuildTest, TurnedBoxesBlockTheirOwnFootprint) {
  // 8 m long along x before the turn; a quarter turn lays it along z.
  NavMeshSource source;
  source.groundMin = {-10, -10};
  source.groundMax = {10, 10};
  source.obstacles.push_back(NavMeshBox{Vector3(0, 1, 0), Vector3(8, 2, 1), 90});
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(source));
  Vector3 hit;
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 3}, 0.4f, &hit));
  EXPECT_TRUE(mesh.SamplePosition({3, 0, 0}, 0.4f, &hit));

  // A box floating above head height blocks nothing; rebuilding replaces the mesh.
  source.obstacles[0].center.y = 5;
  ASSERT_TRUE(mesh.Build(source));
  EXPECT_TRUE(mesh.SamplePosition({0, 0, 3}, 0.4f, &hit));
}

TEST(NavMeshBuildTest, NothingWalkableFailsTheBuild) {
  NavMeshSource source;
  source.groundMin = {-2, -2};
  source.groundMax = {2, 2};
  source.obstacles.push_back(NavMeshBox{Vector3(0, 1, 0), Vector3(10, 2, 10), 0});
  NavMesh mesh;
  EXPECT_FALSE(mesh.Build(source));
  EXPECT_FALSE(mesh.IsBuilt());
  Vector3 hit;
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5, &hit));
}

}  // namespace

namespace {

// A fresh cache folder under the system temp folder, removed afterwards.
struct CacheFolder : testsupport::TempFolder {
  CacheFolder() : TempFolder("plumbrook-navcache-") {}
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path)) files.push_back(entry.path());
    return files;
  }
};

// Same answers from a mesh whatever way it was made.
void ExpectSameMesh(const NavMesh& a, const NavMesh& b) {
  EXPECT_EQ(a.PolygonCount(), b.PolygonCount());
  std::vector<Vector3> pathA, pathB;
  ASSERT_TRUE(a.CalculatePath({-6, 0, 0}, {6, 0, 0}, &pathA));
  ASSERT_TRUE(b.CalculatePath({-6, 0, 0}, {6, 0, 0}, &pathB));
  ASSERT_EQ(pathA.size(), pathB.size());
  for (size_t i = 0; i < pathA.size(); ++i) EXPECT_EQ(pathA[i], pathB[i]);
}

}  // namespace

TEST(NavMeshCacheTest, ASecondBuildOfTheSameSourceReadsTheCachedMesh) {
  CacheFolder cache;
  NavMesh built;
  ASSERT_TRUE(built.Build(YardWithWall(), {}, cache.path));
  EXPECT_FALSE(built.fromCache());
  ASSERT_EQ(cache.Files().size(), 1u);

  NavMesh read;
  ASSERT_TRUE(read.Build(YardWithWall(), {}, cache.path));
  EXPECT_TRUE(read.fromCache());
  EXPECT_EQ(read.key(), built.key());
  ExpectSameMesh(built, read);

  // Another layout has a key, and a file, of its own.
  NavMeshSource moved = YardWithWall();
  moved.obstacles[0].center.x = 3;
  EXPECT_NE(NavMesh::KeyOf(moved, {}), built.key());
  NavMesh other;
  ASSERT_TRUE(other.Build(moved, {}, cache.path));
  EXPECT_FALSE(other.fromCache());
  EXPECT_EQ(cache.Files().size(), 2u);
}

// A cache file cut short, altered or replaced is never trusted: the mesh is built again.
TEST(NavMeshCacheTest, ADamagedCacheFileIsBuiltAgain) {
  CacheFolder cache;
  NavMesh reference;
  ASSERT_TRUE(reference.Build(YardWithWall(), {}, cache.path));
  const std::filesystem::path file = cache.Files().at(0);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* name;
    std::string content;
  };
  std::string flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x40;
  const Case cases[] = {
      {"empty", ""},           {"cut short", bytes.substr(0, bytes.size() - 7)}, {"one byte changed", flipped},
      {"longer", bytes + "x"}, {"not ours", std::string(bytes.size(), 'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(YardWithWall(), {}, cache.path));
    EXPECT_FALSE(mesh.fromCache());
    ExpectSameMesh(reference, mesh);
  }
}
