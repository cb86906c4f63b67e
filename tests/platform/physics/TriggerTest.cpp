// Trigger pairs: enter, stay and exit on both sides, activation, disabled colliders, moving zones.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using platform::BoxCollider;
using platform::CharacterController;
using platform::GameObject;
using platform::SphereCollider;
using platform::Vector3;
using Lines = std::vector<std::string>;

namespace {

class TriggerTest : public PhysicsFixture {
 protected:
  TriggerTest() {
    zone = GameObject::Create("zone");
    zone->transform().localPosition = Vector3(0, 0.5f, 0);
    zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->size = Vector3(2, 1, 2);
    zoneBox->isTrigger = true;
    zoneLog = zone->AddComponent<TriggerLog>();

    player = GameObject::Create("player");
    player->tag = "MainPlayer";
    player->transform().localPosition = Vector3(-6, 0, 0);
    controller = player->AddComponent<CharacterController>();
    controller->center = Vector3(0, 1, 0);
    playerLog = player->AddComponent<TriggerLog>();
  }

  void PutPlayer(float x) { player->transform().localPosition = Vector3(x, 0, 0); }

  GameObject* zone = nullptr;
  BoxCollider* zoneBox = nullptr;
  TriggerLog* zoneLog = nullptr;
  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
  TriggerLog* playerLog = nullptr;
};

TEST_F(TriggerTest, EnterStayExitReachBothSidesBeforeFixedUpdate) {
  Steps(3);
  EXPECT_TRUE(zoneLog->Take().empty());

  PutPlayer(0);
  Steps(1);
  // The callback comes in the physics part of the step, before the behaviours' FixedUpdate.
  EXPECT_EQ(zoneLog->lines, (Lines{"enter player", "fixed"}));
  EXPECT_EQ(zoneLog->tags, (Lines{"MainPlayer"}));
  EXPECT_EQ(playerLog->Take(), (Lines{"enter zone"}));
  zoneLog->Take();

  Steps(2);
  EXPECT_EQ(zoneLog->Take(), (Lines{"stay player", "stay player"}));
  EXPECT_EQ(playerLog->Take(), (Lines{"stay zone", "stay zone"}));
  EXPECT_TRUE(physics.AreTouching(*zoneBox, *controller));

  PutPlayer(1.4f);  // the capsule's side (radius 0.5) still reaches the zone's edge at x = 1
  Steps(1);
  EXPECT_EQ(zoneLog->Take(), (Lines{"stay player"}));
  playerLog->Take();
  PutPlayer(1.6f);
  Steps(2);
  EXPECT_EQ(zoneLog->Take(), (Lines{"exit player"}));
  EXPECT_EQ(playerLog->Take(), (Lines{"exit zone"}));
  EXPECT_EQ(physics.PairCount(), 0u);
}

TEST_F(TriggerTest, TagsOfEachVisitorReachTheZone) {
  GameObject* staff = GameObject::Create("worker");
  staff->tag = "FarmStaff";
  staff->transform().localPosition = Vector3(0.5f, 0.5f, 0.5f);
  staff->AddComponent<platform::Rigidbody>()->isKinematic = true;
  staff->AddComponent<SphereCollider>()->radius = 0.3f;
  PutPlayer(0);
  Steps(1);
  // Pairs are reported in the order their colliders were made: zone, player, worker.
  EXPECT_EQ(zoneLog->tags, (Lines{"MainPlayer", "FarmStaff"}));
  // Two solid visitors touching each other report nothing.
  EXPECT_EQ(playerLog->Take(), (Lines{"enter zone"}));
}

TEST_F(TriggerTest, DeactivatedZoneIsSilentAndTheOtherSideGetsExit) {
  PutPlayer(0);
  Steps(2);
  zoneLog->Take();
  playerLog->Take();

  zone->SetActive(false);
  Steps(3);
  EXPECT_TRUE(zoneLog->Take().empty());
  EXPECT_EQ(playerLog->Take(), (Lines{"exit zone"}));

  zone->SetActive(true);
  Steps(1);
  EXPECT_EQ(zoneLog->Take(), (Lines{"enter player"}));
  EXPECT_EQ(playerLog->Take(), (Lines{"enter zone"}));
}

TEST_F(TriggerTest, DeactivatedVisitorLeavesAndComesBack) {
  PutPlayer(0);
  Steps(1);
  zoneLog->Take();
  playerLog->Take();
  player->SetActive(false);
  Steps(2);
  EXPECT_EQ(zoneLog->Take(), (Lines{"exit player"}));
  EXPECT_TRUE(playerLog->Take().empty());
  player->SetActive(true);
  Steps(1);
  EXPECT_EQ(zoneLog->Take(), (Lines{"enter player"}));
}

TEST_F(TriggerTest, DisabledColliderEndsThePairOnBothSidesAndBlocksNewOnes) {
  PutPlayer(0);
  Steps(1);
  zoneLog->Take();
  playerLog->Take();

  zoneBox->SetEnabled(false);
  Steps(2);
  // The zone's object is still active, so its behaviours are told too.
  EXPECT_EQ(zoneLog->Take(), (Lines{"exit player"}));
  EXPECT_EQ(playerLog->Take(), (Lines{"exit zone"}));

  PutPlayer(0.2f);  // moving about inside a disabled zone starts nothing
  Steps(2);
  EXPECT_TRUE(zoneLog->Take().empty());

  zoneBox->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(zoneLog->Take(), (Lines{"enter player"}));
}

TEST_F(TriggerTest, DisabledBehaviourHearsNothingWhileItsObjectDoes) {
  PutPlayer(0);
  zoneLog->SetEnabled(false);
  auto* second = zone->AddComponent<TriggerLog>();
  Steps(1);
  EXPECT_TRUE(zoneLog->Take().empty());
  EXPECT_EQ(second->Take(), (Lines{"enter player"}));
}

TEST_F(TriggerTest, DestroyedZoneEndsThePairWithoutCallbacks) {
  PutPlayer(0);
  Steps(1);
  playerLog->Take();
  GameObject::Destroy(zone);
  Steps(2);
  EXPECT_TRUE(playerLog->Take().empty());
  EXPECT_EQ(physics.PairCount(), 0u);
}

TEST_F(TriggerTest, ChildTriggerOfThePlayerMeetsTriggersButNotItsOwnCapsule) {
  // The action collider: a small trigger under the player, switched on and off by the game.
  GameObject* action = GameObject::Create("action", player);
  action->tag = "MainPlayer";
  action->AddComponent<SphereCollider>()->isTrigger = true;
  action->SetActive(false);
  auto* actionLog = action->AddComponent<TriggerLog>();

  GameObject* plot = GameObject::Create("plot");
  plot->transform().localPosition = Vector3(-3, 0, 0);
  plot->AddComponent<BoxCollider>()->isTrigger = true;
  auto* plotLog = plot->AddComponent<TriggerLog>();

  PutPlayer(-3);
  Steps(1);
  EXPECT_EQ(plotLog->Take(), (Lines{"enter player"}));
  action->SetActive(true);
  Steps(1);
  EXPECT_EQ(plotLog->Take(), (Lines{"stay player", "enter action"}));
  EXPECT_EQ(actionLog->Take(), (Lines{"enter plot"}));
  action->SetActive(false);
  Steps(1);
  EXPECT_EQ(plotLog->Take(), (Lines{"stay player", "exit action"}));
}

TEST_F(TriggerTest, ZoneWithoutBodyThatWalksIsDetectedAndStandingStillRebuildsNothing) {
  // A walker moved by the game each step (no body): after a few moves it counts as moving.
  GameObject* walker = GameObject::Create("walker");
  walker->tag = "FarmStaff";
  walker->transform().localPosition = Vector3(0, 0.5f, -6);
  auto* walkerSphere = walker->AddComponent<SphereCollider>();
  walkerSphere->radius = 0.4f;
  walkerSphere->isTrigger = true;
  Steps(2);
  const int rebuilds = physics.StaticRebuilds();
  Steps(20);
  EXPECT_EQ(physics.StaticRebuilds(), rebuilds);

  for (int i = 0; i < 60; ++i) {
    walker->transform().localPosition.z += 0.2f;
    Steps(1);
  }
  EXPECT_EQ(zoneLog->Count("enter"), 1);
  EXPECT_EQ(zoneLog->Count("exit"), 1);
  EXPECT_EQ(zoneLog->tags, (Lines{"FarmStaff"}));
  // Only its first few moves rebuilt the grid.
  EXPECT_LE(physics.StaticRebuilds(), rebuilds + 3);
}

TEST_F(TriggerTest, StaticZoneMovedOnceIsFoundAtItsNewPlace) {
  PutPlayer(5);
  Steps(2);
  EXPECT_EQ(zoneLog->Count("enter"), 0);
  zone->transform().localPosition = Vector3(5, 0.5f, 0);
  Steps(1);
  EXPECT_EQ(zoneLog->Take(), (Lines{"enter player"}));
}

TEST_F(TriggerTest, ZoneResizedWhileAWalkerJoinsTheMovingSetTakesItsNewSize) {
  PutPlayer(2.5f);
  GameObject* walker = GameObject::Create("walker");
  walker->transform().localPosition = Vector3(0, 0.5f, -6);
  walker->AddComponent<SphereCollider>()->isTrigger = true;
  Steps(2);
  EXPECT_EQ(zoneLog->Count("enter"), 0);
  // Each of the walker's first moves rebuilds the statics; the zone grows during one of them.
  for (int i = 0; i < 4; ++i) {
    walker->transform().localPosition.z -= 0.5f;
    if (i == 1) zoneBox->size = Vector3(6, 1, 6);
    Steps(1);
    EXPECT_EQ(zoneLog->Count("enter"), i >= 1 ? 1 : 0) << "after move " << i;
  }
  EXPECT_EQ(zoneLog->Count("exit"), 0);
}

TEST_F(TriggerTest, StaticZoneMovedAsAnotherColliderComesIsFoundAtItsNewPlace) {
  PutPlayer(5);
  Steps(2);
  zone->transform().localPosition = Vector3(5, 0.5f, 0);
  GameObject* crate = GameObject::Create("crate");
  crate->transform().localPosition = Vector3(-8, 0.5f, 8);
  crate->AddComponent<BoxCollider>();
  Steps(1);
  EXPECT_EQ(zoneLog->Take(), (Lines{"enter player"}));
}

// Static zones under one parent share the check of the parent's chain: a move of the parent moves
// all of them, a sibling moves on its own, and one taken under another parent follows that one.
TEST_F(TriggerTest, StaticZonesUnderOneParentFollowItAndMoveOnTheirOwn) {
  GameObject* row = GameObject::Create("row");
  row->transform().localPosition = Vector3(0, 0, 20);
  std::vector<GameObject*> zones;
  std::vector<TriggerLog*> logs;
  for (int i = 0; i < 3; ++i) {
    GameObject* rowZone = GameObject::Create("row zone", row);
    rowZone->transform().localPosition = Vector3(static_cast<float>(i) * 10, 0.5f, 0);
    auto* box = rowZone->AddComponent<BoxCollider>();
    box->size = Vector3(2, 1, 2);
    box->isTrigger = true;
    zones.push_back(rowZone);
    logs.push_back(rowZone->AddComponent<TriggerLog>());
  }
  const auto enters = [&logs] {
    std::vector<int> counts;
    for (TriggerLog* log : logs) counts.push_back(log->Count("enter"));
    return counts;
  };
  PutPlayer(10);
  Steps(2);
  EXPECT_EQ(enters(), (std::vector<int>{0, 0, 0}));
  // The row comes down over the player: the middle zone meets it.
  row->transform().localPosition = Vector3(0, 0, 0);
  Steps(1);
  EXPECT_EQ(enters(), (std::vector<int>{0, 1, 0}));
  // The last zone moves on its own onto the player too.
  zones[2]->transform().localPosition = Vector3(10.5f, 0.5f, 0);
  Steps(1);
  EXPECT_EQ(enters(), (std::vector<int>{0, 1, 1}));
  // The first zone goes under a parent that stands over the player.
  GameObject* other = GameObject::Create("other");
  other->transform().localPosition = Vector3(10, 0, 0);
  zones[0]->transform().SetParent(&other->transform(), false);
  Steps(1);
  EXPECT_EQ(enters(), (std::vector<int>{1, 1, 1}));
  for (TriggerLog* log : logs) EXPECT_EQ(log->Count("exit"), 0);
}

}  // namespace
