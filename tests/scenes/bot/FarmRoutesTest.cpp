// Routes of the bot's farmer on a small grid: around walls, off the places to keep off while
// another way exists, into the goal by its margin.
#include <gtest/gtest.h>

#include <vector>

#include "scenes/bot/FarmRoutes.h"

namespace {

using platform::Vector2;

// Every point along the walk, a quarter metre apart.
std::vector<Vector2> Walk(const Vector2& from, const std::vector<Vector2>& waypoints) {
  std::vector<Vector2> points;
  Vector2 at = from;
  for (const Vector2& next : waypoints) {
    const float length = glm::distance(at, next);
    const int steps = std::max(1, static_cast<int>(length / 0.25f));
    for (int i = 0; i <= steps; ++i) points.push_back(at + (next - at) * (static_cast<float>(i) / steps));
    at = next;
  }
  return points;
}

class FarmRoutesTest : public testing::Test {
 protected:
  FarmRoutesTest() {
    routes.Reset({-10, -10}, {10, 10}, 0.5f);
    // A wall across the farm at z = 0 with a gap at its east end.
    routes.AddSolid({-10, -0.5f, 6, 0.5f});
  }
  FarmRoutes routes;
  const Vector2 start{-6, -6};
  const GroundArea north{-7, 5, -5, 7};
};

TEST_F(FarmRoutesTest, WalksRoundAWallThroughItsGap) {
  const std::vector<Vector2> route = routes.Route(start, north, 0.5f, {});
  ASSERT_FALSE(route.empty());
  for (const Vector2& point : Walk(start, route)) EXPECT_FALSE(routes.IsSolid(point)) << point.x << ", " << point.y;
  EXPECT_TRUE(north.Grown(-0.5f).Contains(route.back()));
  // Corners are pulled straight: a handful of waypoints, not one per cell.
  EXPECT_LE(route.size(), 5u);
}

TEST_F(FarmRoutesTest, KeepsOffAPlaceWhileAnotherWayLeadsThere) {
  // The place to keep off lies in the gap's approach; the walk goes round it to the north side.
  const GroundArea plot{4, -4, 8, -1};
  const std::vector<Vector2> route = routes.Route(start, north, 0.5f, {plot});
  ASSERT_FALSE(route.empty());
  for (const Vector2& point : Walk(start, route)) EXPECT_FALSE(plot.Contains(point)) << point.x << ", " << point.y;
  EXPECT_TRUE(north.Contains(route.back()));
}

TEST_F(FarmRoutesTest, CrossesAPlaceToKeepOffWhenItIsTheOnlyWay) {
  // The gap itself is kept off: no other way leads north.
  const GroundArea gap{6, -2, 10, 2};
  const std::vector<Vector2> route = routes.Route(start, north, 0.5f, {gap});
  ASSERT_FALSE(route.empty());
  EXPECT_TRUE(north.Contains(route.back()));
  for (const Vector2& point : Walk(start, route)) EXPECT_FALSE(routes.IsSolid(point));
}

TEST_F(FarmRoutesTest, EndsInTheGoalByItsMargin) {
  struct Case {
    GroundArea goal;
    float margin;
    GroundArea expected;  // where the walk must end
  };
  const Case cases[] = {
      {{-9, -9, -3, -3}, 1, {-8, -8, -4, -4}},             // a wide goal: at least the margin in
      {{-2, -8, -1.5f, -2}, 1, {-1.75f, -7, -1.75f, -3}},  // narrower than twice the margin: its middle line
      {{-6.2f, -6.2f, -5.8f, -5.8f}, 0, {-6.2f, -6.2f, -5.8f, -5.8f}},  // a small goal: inside it
  };
  for (const Case& c : cases) {
    const std::vector<Vector2> route = routes.Route({2, -8}, c.goal, c.margin, {});
    ASSERT_FALSE(route.empty());
    EXPECT_TRUE(c.expected.Grown(1e-3f).Contains(route.back())) << route.back().x << ", " << route.back().y;
  }
  EXPECT_TRUE(routes.Route({2, -8}, {20, 20, 22, 22}, 0, {}).empty()) << "a goal off the ground";
}

// Standing just outside the goal's inner part, on a cell whose centre counts as arrived: the walk
// is the last step in, not a stand at the starting point (the farmer stood still at a pen's edge).
TEST_F(FarmRoutesTest, StepsInFromACellAtTheGoalsEdge) {
  const GroundArea goal{-9, -9, -3.1f, -3};
  const Vector2 from{-3.55f, -5};  // its cell's centre (-3.75) lies within half a cell of the inner edge (-3.8)
  const std::vector<Vector2> route = routes.Route(from, goal, 0.7f, {});
  ASSERT_EQ(route.size(), 1u);
  EXPECT_TRUE(goal.Grown(-0.7f).Grown(1e-3f).Contains(route.back())) << route.back().x << ", " << route.back().y;
}

}  // namespace
