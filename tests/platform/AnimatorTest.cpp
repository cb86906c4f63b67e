// Animation parameters and the record of fired triggers.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Animator.h"

using platform::Animator;

namespace {

class AnimatorTest : public EngineFixture {
 protected:
  Animator* animator = platform::GameObject::Create("farmer")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, FiredTriggersAreRecordedWithTheirGameTime) {
  animator->SetTrigger("gieohat");
  engine.Tick(0.5);
  animator->SetTrigger("tuoinuoc");
  animator->SetTrigger("gieohat");

  const auto& fired = animator->firedTriggers();
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0].name, "gieohat");
  EXPECT_DOUBLE_EQ(fired[0].time, 0.0);
  EXPECT_EQ(fired[1].name, "tuoinuoc");
  EXPECT_NEAR(fired[1].time, 0.1, 1e-9);  // a long frame counts as at most 0.1 s of game time
  EXPECT_EQ(animator->lastTrigger(), "gieohat");
  EXPECT_EQ(animator->FiredCount("gieohat"), 2);

  EXPECT_TRUE(animator->IsTriggerSet("tuoinuoc"));
  animator->ResetTrigger("tuoinuoc");
  EXPECT_FALSE(animator->IsTriggerSet("tuoinuoc"));
  EXPECT_EQ(animator->firedTriggers().size(), 3u);  // resetting does not rewrite history
  animator->ClearFiredTriggers();
  EXPECT_TRUE(animator->lastTrigger().empty());
}

// A long session fires far more triggers than the record keeps: it keeps the latest, in order,
// with their own names and times, as it wraps.
TEST_F(AnimatorTest, TheRecordKeepsTheLatestTriggersInOrderAsItWraps) {
  const size_t fired = Animator::kKeptTriggers * 2 + 5;
  const auto name = [](size_t i) {
    return i % 3 == 0 ? "a trigger name past the short-text room" + std::to_string(i) : "t" + std::to_string(i);
  };
  for (size_t i = 0; i < fired; ++i) {
    animator->SetTrigger(name(i));
    engine.Tick(0.05);
  }
  const auto& record = animator->firedTriggers();
  ASSERT_EQ(record.size(), Animator::kKeptTriggers);
  for (size_t k = 0; k < record.size(); ++k) {
    const size_t i = fired - Animator::kKeptTriggers + k;
    SCOPED_TRACE(i);
    EXPECT_EQ(record[k].name, name(i));
    EXPECT_NEAR(record[k].time, 0.05 * static_cast<double>(i), 1e-9);
  }
  EXPECT_EQ(animator->lastTrigger(), name(fired - 1));
  EXPECT_EQ(animator->FiredCount(name(fired - 1)), 1);
  EXPECT_EQ(animator->FiredCount("t1"), 0);   // long gone from the record
  EXPECT_TRUE(animator->IsTriggerSet("t1"));  // but still set: only a reset takes it
  animator->ClearFiredTriggers();
  EXPECT_TRUE(animator->firedTriggers().empty());
  animator->SetTrigger("after");
  ASSERT_EQ(animator->firedTriggers().size(), 1u);
  EXPECT_EQ(animator->firedTriggers()[0].name, "after");
}

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndUnknownOnesReadAsZero) {
  EXPECT_FALSE(animator->GetBool("walking"));
  EXPECT_EQ(animator->GetFloat("velocity"), 0.0f);
  EXPECT_EQ(animator->GetInteger("rd"), 0);
  animator->SetBool("walking", true);
  animator->SetFloat("velocity", 0.75f);
  animator->SetInteger("rd", 2);
  animator->SetFloat("rd", 0.5f);  // a float of the same name is a separate parameter
  EXPECT_TRUE(animator->GetBool("walking"));
  EXPECT_EQ(animator->GetFloat("velocity"), 0.75f);
  EXPECT_EQ(animator->GetInteger("rd"), 2);
  EXPECT_EQ(animator->GetFloat("rd"), 0.5f);

  EXPECT_EQ(animator->speed, 1.0f);
  animator->speed = 1.3f;
  engine.Tick(0.05);
  animator->Play("idle");
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_NEAR(animator->stateStartTime(), 0.05, 1e-9);
}

}  // namespace
