// The facility countdown, position keys, the object pool and the state machine.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/BaseFarm.h"
#include "core/GameStateManager.h"
#include "core/SCR_Pool.h"
#include "core/TextForms.h"

using platform::GameObject;

namespace {

// Adds nothing to BaseFarm, so the tests below exercise the base class's own countdown and
// position keys.
class Facility : public BaseFarm {};

class CountdownTest : public GameFixture {
 protected:
  // The position is set before the component is added, so the facility is at its final place from
  // the start. The x and z given here go into its position keys; y stays 0 and plays no part in
  // them.
  Facility* MakeFacility(float x = 0, float z = 0) {
    GameObject* object = GameObject::Create("facility");
    object->transform().localPosition = {x, 0, z};
    return object->AddComponent<Facility>();
  }
};

TEST_F(CountdownTest, ReducesEverySecondAndCompletesOnTheTickThatReachesZero) {
  Facility* facility = MakeFacility();
  std::vector<std::string> calls;
  // The completion time is rounded to the nearest whole second, because the tick may land a frame
  // off: 3.02 + 0.5 is cut to 3, and so is 2.98 + 0.5.
  facility->StartCountDownTime(
      3, [&] { calls.push_back("complete@" + std::to_string(static_cast<int>(engine.time.time + 0.5))); },
      [&] { calls.push_back("start"); },
      [&] { calls.push_back("reduce " + std::to_string(static_cast<int>(facility->time))); });
  EXPECT_FLOAT_EQ(facility->timeMax, 3);
  // Runs two seconds past the end, so that a further tick or a second completion would show up in
  // the list.
  Seconds(5);
  // "reduce 2" comes first, so the time is already lowered when the reduce callback reads it. The
  // tick that reaches 0 calls reduce before complete.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "reduce 2", "reduce 1", "reduce 0", "complete@3"}));
}

// Ticks come once a second and completion waits for one: 12.6 still has 0.6 left after 12 ticks
// and ends on the 13th, while a length of 0 ends on the first tick rather than at once.
TEST_F(CountdownTest, FractionalAndNonPositiveLengthsAndStop) {
  Facility* fractional = MakeFacility(1, 0);
  Facility* zero = MakeFacility(2, 0);
  Facility* stopped = MakeFacility(3, 0);
  double fractionalDone = -1, zeroDone = -1, stoppedDone = -1;
  fractional->StartCountDownTime(12.6f, [&] { fractionalDone = engine.time.time; });
  zero->StartCountDownTime(0, [&] { zeroDone = engine.time.time; });
  stopped->StartCountDownTime(40, [&] { stoppedDone = engine.time.time; });
  // Stops between the ticks at 2 s and 3 s. Stopping does not cancel: the completion callback
  // still runs, on the next tick at 3 s, instead of after 40 s.
  Seconds(2.5);
  stopped->StopCountDownTime();
  Seconds(12);
  EXPECT_NEAR(zeroDone, 1, 0.02);
  EXPECT_NEAR(stoppedDone, 3, 0.02);
  EXPECT_NEAR(fractionalDone, 13, 0.02);
}

TEST_F(CountdownTest, DestroyedFacilityNeverCompletes) {
  Facility* facility = MakeFacility();
  int reduces = 0, completes = 0;
  facility->StartCountDownTime(3, [&] { ++completes; }, nullptr, [&] { ++reduces; });
  // Long enough for the tick at 1 s and no other. The five seconds after the destruction would
  // cover the remaining two ticks and the completion if the countdown had outlived its object.
  Seconds(1.5);
  GameObject::Destroy(facility->gameObject());
  Seconds(5);
  EXPECT_EQ(reduces, 1);
  EXPECT_EQ(completes, 0);
}

TEST_F(CountdownTest, PositionKeysAndKinds) {
  Facility* field = MakeFacility(12.5f, -3);
  // The key is the name, then x, then z, with no separator and no trailing zeros. The minus sign
  // of z here only looks like one.
  EXPECT_EQ(field->PositionKey("statusField"), "statusField12.5-3");
  field->SaveFollowPosition("statusField", std::string("growing"));
  field->SaveFollowPosition("TimeCooldown", 41.5f);
  field->SaveFollowPosition("count", 4);
  field->SaveFollowPosition("ignored", 2.0);  // neither integer, float nor text: stores nothing
  EXPECT_EQ(store->GetString("statusField12.5-3"), "growing");
  EXPECT_FLOAT_EQ(field->GetValueFloatFollowPosition("TimeCooldown", 0), 41.5f);
  EXPECT_EQ(field->GetValueIntFollowPosition("count", 0), 4);
  EXPECT_FALSE(store->HasKey("ignored12.5-3"));
  // x 1, z 23 and x 12, z 3 share their keys: layouts must avoid that.
  EXPECT_EQ(MakeFacility(1, 23)->PositionKey("k"), MakeFacility(12, 3)->PositionKey("k"));
  // Keys follow the facility if it is moved, down to the sign of a zero.
  field->transform().localPosition = {-0.0f, 0, 7};
  field->SaveFollowPosition("TimeCooldown", 9.0f);
  EXPECT_EQ(field->PositionKey("TimeCooldown"), "TimeCooldown" + TextForms::FloatText(-0.0f) + "7");
  EXPECT_FLOAT_EQ(store->GetFloat(field->PositionKey("TimeCooldown"), 0), 9.0f);
  field->transform().localPosition = {0.0f, 0, 7};
  // Both reads fall back to -1, so this checks that x = +0 and z = 7 give the key
  // "TimeCooldown07", whether or not a value is stored there.
  EXPECT_EQ(field->GetValueFloatFollowPosition("TimeCooldown", -1), store->GetFloat("TimeCooldown07", -1));
  EXPECT_FLOAT_EQ(store->GetFloat("TimeCooldown12.5-3", 0), 41.5f) << "the old place's value stays";
}

class PoolTest : public GameFixture {
 protected:
  // The pool is static and outlives a test, so it is emptied on both sides to keep copies from
  // passing between tests.
  PoolTest() { SCR_Pool::Flush(); }
  ~PoolTest() override { SCR_Pool::Flush(); }
  const platform::Template& coin = platform::Templates::Register(
      "pool coin", [](GameObject* parent) { return GameObject::Create("coin", parent); });
};

TEST_F(PoolTest, ReusesOnlyCopiesWhoseOwnFlagIsOff) {
  GameObject* first = SCR_Pool::GetFreeObject(coin);
  GameObject* second = SCR_Pool::GetFreeObject(coin);
  EXPECT_NE(first, second);
  // Switching a copy off is how it is handed back; the next request returns the same object,
  // switched on again.
  first->SetActive(false);
  EXPECT_EQ(SCR_Pool::GetFreeObject(coin), first);
  EXPECT_TRUE(first->activeSelf());
  // Inactive through its parent only: still in use.
  GameObject* holder = GameObject::Create("holder");
  second->SetParent(holder);
  holder->SetActive(false);
  // The first copy was handed out again above and the second still has its own flag on, so a new
  // copy has to be made.
  GameObject* third = SCR_Pool::GetFreeObject(coin);
  EXPECT_NE(third, second);
  EXPECT_NE(third, first);
}

TEST_F(PoolTest, FlushForgetsOldCopies) {
  GameObject* old = SCR_Pool::GetFreeObject(coin);
  // Switched off, this copy would be the one handed out next if the flush did not drop it.
  old->SetActive(false);
  SCR_Pool::Flush();
  EXPECT_NE(SCR_Pool::GetFreeObject(coin), old);
  EXPECT_EQ(SCR_Pool::Entries().size(), 1u);
}

class StateTest : public GameFixture {};

TEST_F(StateTest, TransitionsCallHandlersInOrderWithCurrentAndLast) {
  GameObject::Create("states")->AddComponent<GameStateManager>();
  std::vector<std::string> calls;
  // Handler a records the new state and the one before it as numbers, while b only marks its turn.
  // The returned ids are what RemoveHandler takes.
  const int first = GameStateManager::AddHandler([&](GameState current, GameState last, const std::any&) {
    calls.push_back("a " + std::to_string(static_cast<int>(current)) + "<" + std::to_string(static_cast<int>(last)));
  });
  const int second = GameStateManager::AddHandler([&](GameState, GameState, const std::any&) { calls.push_back("b"); });
  GameStateManager::LoadMain();
  GameStateManager::SceneFarm();
  GameStateManager::RemoveHandler(first);
  GameStateManager::SceneDecoRoom();
  GameStateManager::RemoveHandler(second);
  // The first two transitions reach a and then b. With a removed, the third reaches b alone, which
  // accounts for the final "b".
  EXPECT_EQ(calls, (std::vector<std::string>{"a 1<0", "b", "a 2<1", "b", "b"}));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneDecorRoom);
  EXPECT_EQ(GameStateManager::LastState(), GameState::SceneFarm);
}

}  // namespace
