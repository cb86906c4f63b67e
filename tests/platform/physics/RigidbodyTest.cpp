// Rigid bodies: falling and coming to rest on the ground, extra pulls, forces, friction.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody;
using platform::Vector3;

namespace {

// No test here builds a floor: the expected resting heights take the ground to be at y = 0.
class RigidbodyTest : public PhysicsFixture {
 protected:
  // The sphere is centred on the object, so a body at rest has its height equal to the radius.
  Rigidbody* MakeFruit(const Vector3& position, float radius = 0.25f) {
    GameObject* fruit = GameObject::Create("fruit");
    fruit->transform().localPosition = position;
    fruit->AddComponent<platform::SphereCollider>()->radius = radius;
    return fruit->AddComponent<Rigidbody>();
  }
  float Height(const Rigidbody* body) const { return body->transform().position().y; }
};

TEST_F(RigidbodyTest, FallingBodyLandsOnItsColliderAndFallsAsleep) {
  Rigidbody* body = MakeFruit(Vector3(1, 3, 2));
  // Ten steps of 0.02 s. The exact drop is 0.196; adding up whole steps can give about 0.216,
  // which the tolerance allows for.
  Steps(10);
  // 0.2 s of free fall, integrated step by step.
  EXPECT_NEAR(Height(body), 3 - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f);
  EXPECT_FALSE(body->isGrounded());
  // The whole fall of 2.75 takes about 0.75 s, or 38 steps, so this leaves plenty of time to
  // settle.
  Steps(100);
  EXPECT_NEAR(Height(body), 0.25f, 1e-4f);  // the sphere's bottom on the ground
  EXPECT_TRUE(body->isGrounded());
  EXPECT_TRUE(body->IsSleeping());
  // Compared exactly: a sleeping body must have no leftover speed at all.
  EXPECT_EQ(body->velocity, Vector3(0));
  EXPECT_NEAR(body->transform().position().x, 1, 1e-5f);

  body->AddForce(Vector3(0, 3, 0), ForceMode::VelocityChange);
  // Checked before any step runs, so AddForce itself has to wake the body.
  EXPECT_FALSE(body->IsSleeping());
  // In 0.1 s the push lifts it 0.3 and gravity takes back about 0.06, ending near 0.49.
  Steps(5);
  EXPECT_GT(Height(body), 0.4f);
}

TEST_F(RigidbodyTest, TurnedBoxRestsOnItsLowestCorner) {
  GameObject* crate = GameObject::Create("crate");
  crate->transform().localPosition = Vector3(0, 2, 0);
  crate->transform().SetLocalEulerAngles(Vector3(0, 0, 45));
  crate->AddComponent<platform::BoxCollider>();
  crate->AddComponent<Rigidbody>();
  Steps(100);
  // Half the diagonal of a unit square, 0.707. A crate that tipped over onto a face would end at
  // 0.5 instead.
  EXPECT_NEAR(crate->transform().position().y, std::sqrt(0.5f), 1e-4f);
}

TEST_F(RigidbodyTest, ExtraPullMakesItLandSooner) {
  Rigidbody* plain = MakeFruit(Vector3(0, 4, 0));
  Rigidbody* pulled = MakeFruit(Vector3(2, 4, 0));
  // Scaling by the step makes this a steady acceleration of 50 on top of gravity, whatever the
  // step length.
  pulled->extraForce = [](Rigidbody& body, float step) { body.velocity.y -= 50 * step; };
  int plainSteps = 0, pulledSteps = 0;
  // Counting starts at 1 so that 0 can mean "not landed yet"; a body that never lands keeps 0 and
  // fails the checks below.
  for (int step = 1; step <= 100; ++step) {
    Steps(1);
    if (!plainSteps && plain->isGrounded()) plainSteps = step;
    if (!pulledSteps && pulled->isGrounded()) pulledSteps = step;
  }
  // From 3.75 up: about 0.87 s under gravity alone, about 0.35 s with the pull.
  EXPECT_NEAR(plainSteps, 44, 2);
  EXPECT_NEAR(pulledSteps, 18, 2);
  // It lands at about 21 units/s, or 0.42 a step, which is more than its radius, and must still
  // end up exactly on the ground.
  EXPECT_NEAR(Height(pulled), 0.25f, 1e-4f);
}

TEST_F(RigidbodyTest, SlidingBodyIsStoppedByFriction) {
  // Starts already touching the ground, so friction acts from the beginning; the slide ends after
  // about 0.34 s, well within the 60 steps.
  Rigidbody* body = MakeFruit(Vector3(0, 0.25f, 0));
  body->velocity = Vector3(2, 0, 0);
  Steps(60);
  // Friction 0.6 x 9.81 takes 5.9 units/s of speed each second: about 0.34 units of slide.
  EXPECT_NEAR(body->transform().position().x, 0.34f, 0.05f);
  EXPECT_TRUE(body->IsSleeping());
}

TEST_F(RigidbodyTest, KinematicAndInactiveBodiesStayPut) {
  Rigidbody* kinematic = MakeFruit(Vector3(0, 3, 0));
  kinematic->isKinematic = true;
  Rigidbody* hidden = MakeFruit(Vector3(2, 3, 0));
  hidden->gameObject()->SetActive(false);
  // Long enough for a free body to drop about 0.8.
  Steps(20);
  EXPECT_FLOAT_EQ(Height(kinematic), 3);
  EXPECT_FLOAT_EQ(Height(hidden), 3);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, a push of 10 on a body of mass 2
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class ForceModeTest : public PhysicsFixture, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  GameObject* object = GameObject::Create("body");
  object->transform().localPosition = Vector3(0, 10, 0);
  auto* body = object->AddComponent<Rigidbody>();
  body->mass = 2;
  // With no gravity and no collider, the push is the only thing that can change the speed.
  body->useGravity = false;
  body->AddForce(Vector3(10, 0, 0), GetParam().mode);
  Steps(1);
  EXPECT_NEAR(body->velocity.x, GetParam().expectedSpeed, 1e-5f);
  Steps(1);  // a continuous force lasts one step only
  EXPECT_NEAR(body->velocity.x, GetParam().expectedSpeed, 1e-5f);
}

// Mass divides Force and Impulse, and the 0.02 s step scales Force and Acceleration, so the same
// push of 10 gives 0.1, 0.2, 5 and 10. The expected speeds depend on the mass set in the test and
// on the fixed step.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         testing::Values(ForceCase{ForceMode::Force, 10 / 2.0f * 0.02f},
                                         ForceCase{ForceMode::Acceleration, 10 * 0.02f},
                                         ForceCase{ForceMode::Impulse, 10 / 2.0f},
                                         ForceCase{ForceMode::VelocityChange, 10}));

}  // namespace
