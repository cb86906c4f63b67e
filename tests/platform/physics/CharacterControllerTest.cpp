// The character motor: sliding along walls, falling to the ground, ledges, and what it ignores.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

using platform::BoxCollider;
using platform::CharacterController;
using platform::CollisionFlags;
using platform::GameObject;
using platform::Vector3;

namespace {

class CharacterControllerTest : public PhysicsFixture {
 protected:
  CharacterControllerTest() {
    player = GameObject::Create("player");
    controller = player->AddComponent<CharacterController>();
    controller->center = Vector3(0, 1, 0);  // radius 0.5, height 2: feet at the origin
  }

  BoxCollider* AddBox(const Vector3& position, const Vector3& size, float yawDegrees = 0) {
    GameObject* box = GameObject::Create("box");
    box->transform().localPosition = position;
    box->transform().SetLocalEulerAngles(Vector3(0, yawDegrees, 0));
    auto* collider = box->AddComponent<BoxCollider>();
    collider->size = size;
    return collider;
  }

  Vector3 Position() const { return player->transform().position(); }

  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, MovingDiagonallyIntoAWallKeepsTheAlongWallPart) {
  AddBox(Vector3(2, 2, 0), Vector3(1, 4, 40));  // its face at x = 1.5
  const CollisionFlags flags = controller->Move(Vector3(3, 0, 3));
  EXPECT_TRUE(Any(flags & CollisionFlags::Sides));
  EXPECT_NEAR(Position().x, 1.0f, 0.02f);  // the capsule's side rests on the face
  EXPECT_NEAR(Position().z, 3.0f, 0.02f);  // nothing of the move along the wall is lost
  EXPECT_NEAR(Position().y, 0.0f, 1e-4f);

  // Pressing straight into the wall goes nowhere; along it, freely.
  controller->Move(Vector3(1, 0, 0));
  EXPECT_NEAR(Position().x, 1.0f, 0.02f);
  controller->Move(Vector3(0, 0, -2));
  EXPECT_NEAR(Position().z, 1.0f, 0.02f);
}

TEST_F(CharacterControllerTest, SlidesAlongAYawedWall) {
  AddBox(Vector3(0, 2, 3), Vector3(20, 4, 1), 45);  // a wall running diagonally through (0, 3)
  for (int i = 0; i < 20; ++i) controller->Move(Vector3(0, 0, 0.5f));
  // Stopped by the wall and pushed along it (towards -x, the way its face leans).
  const Vector3 along = glm::normalize(Vector3(1, 0, -1));
  const Vector3 normal = glm::normalize(Vector3(-1, 0, -1));
  const Vector3 wallPoint(0, 0, 3);
  const float fromFace = glm::dot(Position() - wallPoint, normal);
  EXPECT_NEAR(fromFace, 0.5f + 0.5f, 0.03f);  // half the wall's thickness plus the radius
  EXPECT_LT(glm::dot(Position(), along), -1.0f);
}

TEST_F(CharacterControllerTest, FallsToTheGroundAndReportsIt) {
  player->transform().localPosition = Vector3(0, 3, 0);
  int moves = 0;
  while (!controller->isGrounded() && moves < 100) {
    controller->Move(Vector3(0.05f, -0.25f, 0));
    ++moves;
  }
  EXPECT_EQ(moves, 12);  // 3 units at 0.25 a move; the last one lands
  EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(Position().x, 0.6f, 1e-4f);  // the sideways part went on after landing
  EXPECT_EQ(controller->collisionFlags(), CollisionFlags::Below);

  // A move that leaves the ground clears the contact.
  controller->Move(Vector3(0, 0.5f, 0));
  EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, StandsOnBoxesAndStepsOntoLowLedgesOnly) {
  AddBox(Vector3(0, 0.5f, 5), Vector3(4, 1, 4));  // a platform 1 high, from z = 3
  player->transform().localPosition = Vector3(0, 3, 5);
  for (int i = 0; i < 20; ++i) controller->Move(Vector3(0, -0.3f, 0));
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(Position().y, 1.0f, 0.01f);

  player->transform().localPosition = Vector3(6, 0, 0);
  AddBox(Vector3(6, 0.1f, 2), Vector3(2, 0.2f, 1));  // a kerb 0.2 high (step offset 0.3), z 1.5 to 2.5
  AddBox(Vector3(6, 0.5f, 4), Vector3(2, 1, 1));     // a step 1 high, from z = 3.5
  for (int i = 0; i < 20; ++i) controller->Move(Vector3(0, -0.05f, 0.1f));
  EXPECT_NEAR(Position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(Position().y, 0.2f, 0.01f);  // on top of the kerb
  EXPECT_TRUE(controller->isGrounded());
  for (int i = 0; i < 20; ++i) controller->Move(Vector3(0, -0.05f, 0.1f));
  // Down off the kerb, then stopped by the tall step's face less the radius.
  EXPECT_NEAR(Position().z, 3.0f, 0.03f);
  EXPECT_NEAR(Position().y, 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, TriggersBodiesAndInactiveWallsDoNotBlock) {
  AddBox(Vector3(0, 1, 2), Vector3(4, 2, 1))->isTrigger = true;
  BoxCollider* hidden = AddBox(Vector3(0, 1, 4), Vector3(4, 2, 1));
  hidden->gameObject()->SetActive(false);
  BoxCollider* crate = AddBox(Vector3(0, 0.5f, 6), Vector3(4, 1, 1));
  crate->gameObject()->AddComponent<platform::Rigidbody>()->isKinematic = true;
  Steps(1);
  controller->Move(Vector3(0, 0, 8));
  EXPECT_NEAR(Position().z, 8.0f, 1e-3f);
}

// Walks with SimpleMove every frame, as a player script would.
class Walker : public platform::Behaviour {
 public:
  void Update() override {
    grounded = controller->SimpleMove(speed);
    if (!grounded) ++airborneFrames;
  }
  CharacterController* controller = nullptr;
  Vector3 speed{2, 5, 0};  // the vertical part is ignored
  bool grounded = false;
  int airborneFrames = 0;
};

TEST_F(CharacterControllerTest, SimpleMoveWalksWithGravityAndReportsVelocity) {
  player->transform().localPosition = Vector3(0, 1, 0);
  auto* walker = player->AddComponent<Walker>();
  walker->controller = controller;
  for (int frame = 0; frame < 60; ++frame) engine.Tick(0.02);
  // Free fall of 1 unit takes about 0.45 s.
  EXPECT_NEAR(walker->airborneFrames * 0.02, 0.45, 0.05);
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(Position().x, 60 * 0.02f * 2, 1e-3f);
  EXPECT_NEAR(controller->velocity().x, 2.0f, 1e-3f);
}

}  // namespace
