// Life on the farm while nobody touches it: an animal lies down only while its pen is hungry and
// has idle moves otherwise; the farmer's legs swing only while he walks.
#include <memory>

#include "GameFixture.h"
#include "farm/AnimalAutoMove.h"
#include "farm/AnimalIdle.h"
#include "farm/FarmerPose.h"
#include "platform/Random.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class FarmLifeTest : public GameFixture {
 protected:
  FarmLifeTest() { platform::Random::InitState(9); }
};

TEST_F(FarmLifeTest, AnAnimalLiesDownOnlyWhileHungryAndMovesAboutWhileItStands) {
  GameObject* hen = GameObject::Create("hen");
  GameObject* body = GameObject::Create("Pose", hen);
  auto* mover = hen->AddComponent<AnimalAutoMove>();
  mover->_radius = 0;  // it stays where it is
  auto* idle = hen->AddComponent<AnimalIdle>();
  idle->mover = mover;
  idle->pose = platform::Handle<platform::Transform>(&body->transform());

  mover->ChangeStatusIdle();
  Seconds(1);
  EXPECT_TRUE(idle->IsLying());
  EXPECT_LT(body->transform().localPosition.y, -0.2f);
  // Lying, it makes no idle moves.
  for (int i = 0; i < 60 * 5; ++i) {
    Frames(1);
    ASSERT_EQ(idle->CurrentAction(), AnimalIdle::Action::None);
  }

  mover->ChangeStatusMove();
  Seconds(1);
  EXPECT_FALSE(idle->IsLying());
  bool moved = false;
  for (int i = 0; i < 60 * 6 && !moved; ++i) {
    Frames(1);
    moved = idle->CurrentAction() != AnimalIdle::Action::None;
  }
  EXPECT_TRUE(moved);
}

TEST_F(FarmLifeTest, TheFarmersLegsSwingWhileHeWalksAndRestWhileHeStands) {
  GameObject* farmer = GameObject::Create("Player");
  GameObject* left = GameObject::Create("HipLeft", farmer);
  GameObject* right = GameObject::Create("HipRight", farmer);
  GameObject* torso = GameObject::Create("Torso", farmer);
  auto* pose = farmer->AddComponent<FarmerPose>();
  pose->legs = {platform::Handle<platform::Transform>(&left->transform()),
                platform::Handle<platform::Transform>(&right->transform())};
  pose->torso = platform::Handle<platform::Transform>(&torso->transform());
  Frames(1);

  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    farmer->transform().localPosition += Vector3(0, 0, 6.0f / 60.0f);
    Frames(1);
    widest = std::max(widest, glm::degrees(glm::angle(left->transform().localRotation)));
  }
  EXPECT_GT(widest, 15);
  Seconds(0.5);
  EXPECT_LT(glm::degrees(glm::angle(left->transform().localRotation)), 0.01f);
  // Standing, he shifts his weight: the torso turns a little, back and forth.
  float sway = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    sway = std::max(sway, glm::degrees(glm::angle(torso->transform().localRotation)));
  }
  EXPECT_GT(sway, 1);
  EXPECT_LT(sway, 5);
}

}  // namespace
