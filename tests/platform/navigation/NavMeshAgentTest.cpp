// Tests of agents walking the mesh through the engine's frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"

using platform::GameObject;
using platform::NavigationSystem;
using platform::NavMeshAgent;
using platform::NavMeshBox;
using platform::NavMeshPathStatus;
using platform::NavMeshSource;
using platform::Vector3;

namespace {

// Walks agents over small meshes and checks where they go, when they stop and what becomes of
// their paths. A test builds the mesh from a source, spawns an agent, gives it a destination and
// runs frames of the fixture's engine, which move the agent's transform. The mesh has to be built
// before a destination can be accepted. Many checks follow a call directly, with no frame between,
// because joining, leaving and planning are expected to take effect at once. Position checks leave
// some room for voxel size and steering.
class NavMeshAgentTest : public EngineFixture {
 protected:
  // The engine owns the system; the fixture keeps only the reference that AddSystem returns.
  NavMeshAgentTest() : navigation(engine.AddSystem(std::make_unique<NavigationSystem>())) {}

  // A 20 x 20 m yard; the wall (2 m thick, 12 m long) stands across its middle.
  static NavMeshSource Yard(bool withWall) {
    NavMeshSource source;
    source.groundMin = {-10, -10};
    source.groundMax = {10, 10};
    // Centre, size and turn: the box covers x from -1 to 1 and z from -6 to 6, standing on the
    // ground at y = 0. The yard ends at z = ±10, which leaves a 4 m passage at each end.
    if (withWall) source.obstacles.push_back(NavMeshBox{Vector3(0, 1, 0), Vector3(2, 2, 12), 0});
    return source;
  }

  NavMeshAgent* Spawn(const Vector3& at) {
    GameObject* object = GameObject::Create("walker");
    // Placed before the component is added, so the agent starts out at this spot and not wherever
    // a new object stands.
    object->transform().SetPosition(at);
    return object->AddComponent<NavMeshAgent>();
  }

  // Runs frames until the agent has no path left (or the time is up), checking each position.
  template <class Check>
  void WalkUntilArrived(NavMeshAgent* agent, double maxSeconds, Check check) {
    const double end = engine.time.time + maxSeconds;
    // The loop also ends when the time is up, with the path still there, so callers must check
    // hasPath or the final position to know that the agent arrived. An agent without a path gets
    // no frame and no check.
    while (agent->hasPath() && engine.time.time < end) {
      Frames(1);
      check(agent->transform().position());
    }
  }

  NavigationSystem& navigation;
};

struct ArrivalCase {
  float stoppingDistance;
  double timeScale;  // a fast clock cuts frames into several steering steps
};

class AgentArrivalTest : public NavMeshAgentTest, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(AgentArrivalTest, WalksAroundTheWallAndStopsAtTheStoppingDistance) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(true)));
  NavMeshAgent* agent = Spawn({-6, 0, 0});
  agent->stoppingDistance = GetParam().stoppingDistance;
  engine.time.timeScale = GetParam().timeScale;
  const Vector3 goal(6, 0, 0);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // Keeping 0.5 m clear of the wall, the way leads past about (-1.5, 6.5) and (1.5, 6.5): 7.9 + 3
  // + 7.9, nearly 19 m.
  EXPECT_GT(agent->remainingDistance(), 15.0f);          // the detour, not the 12 m straight line
  EXPECT_GT(std::abs(agent->steeringTarget().z), 6.0f);  // first heads for an end of the wall

  WalkUntilArrived(agent, 30, [](const Vector3& p) {
    // ASSERT_FALSE returns from the lambda only: the test is marked as failed, but the walk goes
    // on.
    ASSERT_FALSE(std::abs(p.x) < 1 && std::abs(p.z) < 6) << "inside the wall at " << p.x << ", " << p.z;
  });
  ASSERT_FALSE(agent->hasPath());
  const float left = glm::length(agent->transform().position() - goal);
  // With a stopping distance of 1.5 the agent must end between 1.2 and 1.56 m from the goal. With
  // 0 the lower bound is negative, so only the upper one counts.
  EXPECT_LE(left, GetParam().stoppingDistance + 0.06f);
  EXPECT_GE(left, GetParam().stoppingDistance - 0.3f);
  EXPECT_EQ(agent->remainingDistance(), 0);
  EXPECT_EQ(agent->velocity(), Vector3(0));

  // It stays put once arrived.
  const Vector3 rest = agent->transform().position();
  Frames(30);
  EXPECT_LT(glm::length(agent->transform().position() - rest), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, AgentArrivalTest,
                         testing::Values(ArrivalCase{0, 1}, ArrivalCase{1.5f, 1}, ArrivalCase{0, 5}));

TEST_F(NavMeshAgentTest, FacesWhereItWalksWhenAskedTo) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(false)));
  for (bool turn : {true, false}) {
    SCOPED_TRACE(turn ? "updateRotation" : "fixed heading");
    NavMeshAgent* agent = Spawn({-6, 0, 4});
    agent->updateRotation = turn;
    ASSERT_TRUE(agent->SetDestination({6, 0, 4}));
    Seconds(1.5);
    const Vector3 forward = agent->transform().forward();
    // Shows that the agent walked in both cases; a fixed heading must not hold it back.
    EXPECT_GT(agent->transform().position().x, -4.0f);
    // Walking along +x, a turning agent faces +x and the dot product is 1. One that keeps its
    // heading still faces +z, which gives 0.
    EXPECT_NEAR(glm::dot(forward, Vector3(1, 0, 0)), turn ? 1.0f : 0.0f, 0.05f);
    GameObject::Destroy(agent->gameObject());
    // The first walker has to be gone before the second starts from the same spot.
    Frames(1);
  }
}

TEST_F(NavMeshAgentTest, CutOffGoalGivesAPartialWalkThatNeverEnters) {
  // A closed pen of four fences around the origin.
  NavMeshSource source = Yard(false);
  // Each fence is 0.6 m thick with its centre 3 m out, so the outer faces lie at 3.3. The length
  // of 6.6 m makes the fences overlap at the corners and leaves no gap.
  source.obstacles = {NavMeshBox{Vector3(-3, 1, 0), Vector3(0.6f, 2, 6.6f), 0},
                      NavMeshBox{Vector3(3, 1, 0), Vector3(0.6f, 2, 6.6f), 0},
                      NavMeshBox{Vector3(0, 1, -3), Vector3(6.6f, 2, 0.6f), 0},
                      NavMeshBox{Vector3(0, 1, 3), Vector3(6.6f, 2, 0.6f), 0}};
  ASSERT_TRUE(navigation.BuildMesh(source));
  NavMeshAgent* agent = Spawn({-8, 0, 0});
  // The goal itself is on walkable ground inside the pen, so the destination is accepted. Only the
  // way there is cut off, which makes the path partial, not invalid.
  ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  WalkUntilArrived(agent, 20, [](const Vector3& p) {
    ASSERT_FALSE(std::abs(p.x) < 3.3f && std::abs(p.z) < 3.3f) << "in the pen at " << p.x << ", " << p.z;
  });
  EXPECT_FALSE(agent->hasPath());
  const Vector3 end = agent->transform().position();
  // The outer face at 3.3 plus the agent radius of 0.5 gives 3.8. The larger of the two
  // coordinates is the one that counts for a square pen.
  EXPECT_NEAR(std::max(std::abs(end.x), std::abs(end.z)), 3.8f, 0.2f) << end.x << ", " << end.z;  // at the fence

  // A goal with no walkable ground near it gives no path, and the agent stays where it is.
  const Vector3 rest = agent->transform().position();
  EXPECT_FALSE(agent->SetDestination({40, 0, 40}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
  Frames(30);
  EXPECT_LT(glm::length(agent->transform().position() - rest), 1e-3f);
}

TEST_F(NavMeshAgentTest, StandsStillWhileGameTimeIsStopped) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(false)));
  NavMeshAgent* agent = Spawn({-6, 0, 4});
  ASSERT_TRUE(agent->SetDestination({6, 0, 4}));
  Frames(10);
  const Vector3 paused = agent->transform().position();
  // Without this the pause could pass on an agent that never set off.
  ASSERT_GT(paused.x, -6.0f);
  engine.time.timeScale = 0;
  Frames(120);
  EXPECT_EQ(agent->transform().position(), paused);
  EXPECT_TRUE(agent->hasPath());

  engine.time.timeScale = 1;
  Frames(10);
  EXPECT_GT(agent->transform().position().x, paused.x + 0.2f);

  // isStopped halts at once and keeps the path.
  agent->isStopped = true;
  // Gives the stop one frame to take hold before the resting place is noted.
  Frames(1);
  const Vector3 held = agent->transform().position();
  Frames(30);
  EXPECT_LT(glm::length(agent->transform().position() - held), 1e-3f);
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, WarpsAndFollowsHandMovesOfItsTransform) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(true)));
  NavMeshAgent* agent = Spawn({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({-6, 0, 5}));
  ASSERT_TRUE(agent->Warp({0.3f, 0, 0}));  // inside the wall: lands beside it
  EXPECT_FALSE(agent->hasPath());
  // The wall's face is at x = 1 and the agent keeps its radius of 0.5 clear of it, hence 1.5 on
  // either side.
  EXPECT_NEAR(std::abs(agent->transform().position().x), 1.5f, 0.2f);

  // Put by hand on the other side, the agent walks from there.
  agent->transform().SetPosition({6, 0, -3});
  ASSERT_TRUE(agent->SetDestination({6, 0, 3}));
  // No frame has run since the transform was moved, so SetDestination itself must plan from the
  // new place. From z = -3 to 3 is 6 m; planned from the old place the way would lead round the
  // wall.
  EXPECT_NEAR(agent->remainingDistance(), 6.0f, 0.1f);
  WalkUntilArrived(agent, 10, [](const Vector3&) {});
  EXPECT_LT(glm::length(agent->transform().position() - Vector3(6, 0, 3)), 0.06f);
}

TEST_F(NavMeshAgentTest, RebuildingKeepsAgentsAndTheirDestinations) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(true)));
  NavMeshAgent* agent = Spawn({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Frames(5);
  ASSERT_GT(agent->remainingDistance(), 15.0f);

  // The wall comes down: the same walk is now straight.
  ASSERT_TRUE(navigation.BuildMesh(Yard(false)));
  // Checked straight after the build: the path must already be planned anew on the new mesh, not
  // dropped until the next frame. The straight way is at most 12 m.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(agent->remainingDistance(), 12.5f);
  WalkUntilArrived(agent, 10, [](const Vector3&) {});
  EXPECT_LT(glm::length(agent->transform().position() - Vector3(6, 0, 0)), 0.06f);
}

// A scene loaded again asks for the mesh it had: the built one is kept, agents walk on.
TEST_F(NavMeshAgentTest, TheSameSourceAgainKeepsTheMeshAsItIs) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(true)));
  const dtNavMesh* first = navigation.mesh().detourMesh();
  NavMeshAgent* agent = Spawn({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Frames(5);
  ASSERT_TRUE(navigation.BuildMesh(Yard(true)));
  // The same address means the Detour mesh was kept and not replaced by an equal one.
  EXPECT_EQ(navigation.mesh().detourMesh(), first);
  EXPECT_TRUE(agent->hasPath());
  WalkUntilArrived(agent, 20, [](const Vector3&) {});
  EXPECT_LT(glm::length(agent->transform().position() - Vector3(6, 0, 0)), 0.06f);
}

TEST_F(NavMeshAgentTest, DisabledAgentsLeaveTheCrowd) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(false)));
  NavMeshAgent* agent = Spawn({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  EXPECT_EQ(navigation.AgentCount(), 1u);
  agent->gameObject()->SetActive(false);
  // The count drops on deactivation itself, with no frame in between, and the path goes with it.
  // Switching the object on again does not bring the path back; the agent needs a new destination.
  EXPECT_EQ(navigation.AgentCount(), 0u);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->SetDestination({6, 0, 0}));
  agent->gameObject()->SetActive(true);
  EXPECT_TRUE(agent->SetDestination({6, 0, 0}));
  GameObject::Destroy(agent->gameObject());
  Frames(1);
  EXPECT_EQ(navigation.AgentCount(), 0u);
}

TEST_F(NavMeshAgentTest, WalkersGoRoundStandingAgentsThatOtherwiseStayPut) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(false)));
  // Stands right on the walker's straight line from (-6, 0, 0) to (6, 0, 0), while the loner is in
  // a corner, well away from it.
  NavMeshAgent* stander = Spawn({0, 0, 0});
  NavMeshAgent* loner = Spawn({-7, 0, 7});
  // Lets both settle on the mesh first, as the loner's position is later compared exactly.
  Frames(2);
  const Vector3 lonerAt = loner->transform().position();
  NavMeshAgent* walker = Spawn({-6, 0, 0});
  ASSERT_TRUE(walker->SetDestination({6, 0, 0}));
  float closest = 100;
  WalkUntilArrived(walker, 20, [&](const Vector3& at) {
    // Measured against where the stander is now, since the passing walker may push it aside.
    closest = std::min(closest, glm::length(at - stander->transform().position()));
  });
  EXPECT_LT(glm::length(walker->transform().position() - Vector3(6, 0, 0)), 0.06f);
  // Two radii of 0.5 m apart at the closest, give or take the crowd's steering.
  EXPECT_GT(closest, 0.9f);
  // Once nothing near it moves, a standing agent keeps its spot exactly.
  const Vector3 standerAt = stander->transform().position();
  Frames(120);
  EXPECT_EQ(stander->transform().position(), standerAt);
  EXPECT_EQ(loner->transform().position(), lonerAt);
}

TEST_F(NavMeshAgentTest, AnAgentFarFromTheMeshJoinsOnceMovedOntoIt) {
  ASSERT_TRUE(navigation.BuildMesh(Yard(false)));
  NavMeshAgent* agent = Spawn({60, 0, 60});
  Frames(3);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  agent->transform().SetPosition({2, 0, 2});
  // One frame is enough for the agent to be picked up from its new place.
  Frames(1);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({0, 0, 0}));
}

TEST(NavigationCrowdTest, AnAgentTurnedAwayByAFullCrowdJoinsWhenOneLeaves) {
  platform::Engine engine;
  engine.scenes.RegisterScene(0, "test", [](platform::Scene&) {});
  engine.scenes.LoadScene(0);
  // A crowd with room for two agents. The fixture adds its system without a limit, so this test
  // sets up an engine and a scene of its own.
  NavigationSystem& navigation = engine.AddSystem(std::make_unique<NavigationSystem>(2));
  NavMeshSource source;
  source.groundMin = {-10, -10};
  source.groundMax = {10, 10};
  ASSERT_TRUE(navigation.BuildMesh(source));
  std::vector<NavMeshAgent*> agents;
  for (float x : {-4.0f, 0.0f, 4.0f}) {
    GameObject* object = GameObject::Create("walker");
    object->transform().SetPosition({x, 0, 0});
    agents.push_back(object->AddComponent<NavMeshAgent>());
  }
  engine.RunFrames(3, 1.0 / 60);
  EXPECT_TRUE(agents[0]->isOnNavMesh());
  EXPECT_TRUE(agents[1]->isOnNavMesh());
  // Places go in order of creation, so the third agent is the one left out, and it cannot take a
  // destination either.
  EXPECT_FALSE(agents[2]->isOnNavMesh());
  EXPECT_FALSE(agents[2]->SetDestination({4, 0, 5}));

  agents[0]->gameObject()->SetActive(false);
  // The freed place is taken within this call; the waiting agent does not need a frame to join.
  EXPECT_TRUE(agents[2]->SetDestination({4, 0, 5}));
  EXPECT_TRUE(agents[2]->isOnNavMesh());
  EXPECT_FALSE(agents[0]->isOnNavMesh());
}

}  // namespace
