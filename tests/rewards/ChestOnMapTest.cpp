// The map chest: hidden below level 5, an offer on every entry, the hop every five seconds that
// restarts after each visit, and the pose it takes when entered mid-hop.
#include "platform/physics/CharacterController.h"
#include "rewards/ChestOnMap.h"
#include "rewards/RewardsFixture.h"
#include "scenes/farm/FarmBuild.h"

namespace rewardstest {
namespace {

using platform::GameObject;
using platform::Vector3;

class ChestOnMapTest : public RewardsFixture {
 protected:
  ChestOnMapTest() : context(ShippedContent().data, *ShippedContent().layout) {
    root = GameObject::Create("MapChest");
    root->SetActive(false);
    root->transform().localPosition = {0, 0, 0};
    BuildMapChestModel(context, root);
    root->SetActive(true);
    chest = root->GetComponent<ChestOnMap>();
    player = GameObject::Create("Player");
    player->tag = "MainPlayer";
    player->AddComponent<platform::CharacterController>();
    Away();
  }
  void Away() {
    player->transform().SetPosition({30, 1, 30});
    Frames(3);
  }
  void Enter() {
    player->transform().SetPosition({0, 1, 0});
    Frames(3);
  }
  platform::Transform& Body() const { return chest->chest.Get()->transform(); }
  // The lid's outward direction rises from flat (closed) to straight up (open).
  float LidRise() const { return (chest->chestLid.Get()->transform().localRotation * Vector3(0, 0, 1)).y; }

  FarmBuildContext context;
  GameObject* root = nullptr;
  ChestOnMap* chest = nullptr;
  GameObject* player = nullptr;
};

TEST_F(ChestOnMapTest, BelowLevel5TheChestIsGoneAndOffersNothing) {
  PlayerPrefSave::SetLevelCurrent(4);
  Frames(1);
  EXPECT_EQ(root->transform().localScale, Vector3(0));
  Enter();
  EXPECT_TRUE(posts.gemOffers.empty());
  Away();
  PlayerPrefSave::SetLevelCurrent(5);
  Frames(1);
  EXPECT_EQ(root->transform().localScale, Vector3(1));
  Enter();
  ASSERT_EQ(posts.gemOffers.size(), 1u);
  EXPECT_EQ(posts.gemOffers[0].Get(), &root->transform());
}

TEST_F(ChestOnMapTest, EveryEntryOffersTheGemsAndTheHopsRestartFiveSecondsAfterLeaving) {
  PlayerPrefSave::SetLevelCurrent(6);
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE(visit);
    Enter();
    EXPECT_EQ(posts.gemOffers.size(), static_cast<size_t>(visit));
    Seconds(0.6);
    EXPECT_NEAR(LidRise(), 1, 0.01);
    Away();
    Seconds(0.6);
    EXPECT_NEAR(LidRise(), 0, 0.01);
    // No hop until five seconds after the exit, then one.
    Seconds(4.2);
    EXPECT_NEAR(Body().localPosition.y, chest->originPos.y, 1e-4);
    Seconds(0.5);
    EXPECT_GT(Body().localPosition.y, chest->originPos.y + 1);
  }
}

TEST_F(ChestOnMapTest, EnteringMidHopPutsTheBodyBackAtRestSlightlyLarger) {
  PlayerPrefSave::SetLevelCurrent(5);
  Seconds(5.3);  // in the middle of the first hop
  ASSERT_GT(Body().localPosition.y, chest->originPos.y + 0.5f);
  Enter();
  EXPECT_EQ(Body().localPosition, chest->originPos);
  EXPECT_NEAR(glm::length(Body().localEulerAngles() - chest->originAngle), 0, 1e-3);
  Seconds(0.6);
  EXPECT_NEAR(Body().localScale.x, chest->originScale.x * 1.15f, 1e-3);
  EXPECT_EQ(Body().localPosition, chest->originPos);
  EXPECT_NEAR(LidRise(), 1, 0.01);
  // It stays at rest while the farmer stands there.
  Seconds(8);
  EXPECT_EQ(Body().localPosition, chest->originPos);
}

}  // namespace
}  // namespace rewardstest
