// Random draw bounds and the pointer/keyboard edges of a frame.
#include <set>

#include "EngineFixture.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace {

TEST(RandomTest, IntegerDrawsExcludeUpperBoundFloatDrawsIncludeBoth) {
  platform::Random::InitState(7);
  std::set<int> seen;
  // Comparing the whole set checks both ends at once: 3 must turn up and 4 must not. Over 2000
  // draws, missing one of four values by chance is practically impossible.
  for (int i = 0; i < 2000; ++i) seen.insert(platform::Random::Range(0, 4));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // An empty range gives its lower bound.
  EXPECT_EQ(platform::Random::Range(5, 5), 5);
  // Each starts at the opposite end of the range, so the draws have to pull them apart.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const float value = platform::Random::Range(0.0f, 1.0f);
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // With even draws, about 200 of the 200000 fall below 0.001 and as many above 0.999.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, SameSeedSameSequence) {
  platform::Random::InitState(42);
  const int a = platform::Random::Range(0, 1000000);
  const float b = platform::Random::value();
  // After reseeding, the draws must come in the same order, integer first, because each one
  // advances the sequence.
  platform::Random::InitState(42);
  EXPECT_EQ(platform::Random::Range(0, 1000000), a);
  EXPECT_EQ(platform::Random::value(), b);
}

class InputTest : public EngineFixture {};

TEST_F(InputTest, PointerAndKeyEdgesLastOneFrame) {
  engine.input.SetPointer(true, {10, 20});
  engine.input.SetKey(platform::Key::W, true);
  Frames(1);
  EXPECT_TRUE(platform::Input::PointerDown());
  EXPECT_TRUE(platform::Input::PointerHeld());
  EXPECT_TRUE(platform::Input::GetKeyDown(platform::Key::W));
  EXPECT_EQ(platform::Input::PointerPosition(), platform::Vector2(10, 20));
  Frames(1);
  EXPECT_FALSE(platform::Input::PointerDown());
  EXPECT_TRUE(platform::Input::PointerHeld());
  EXPECT_TRUE(platform::Input::GetKey(platform::Key::W));
  EXPECT_FALSE(platform::Input::GetKeyDown(platform::Key::W));
  engine.input.SetPointer(false, {12, 20});
  Frames(1);
  EXPECT_TRUE(platform::Input::PointerUp());
  EXPECT_FALSE(platform::Input::PointerHeld());
}

TEST_F(InputTest, TapWithinOneFrameStillGivesDownThenUp) {
  // Press and release both arrive before a frame runs. They must be spread over two frames, or the
  // tap would be lost.
  engine.input.SetPointer(true, {5, 5});
  engine.input.SetPointer(false, {5, 5});
  Frames(1);
  EXPECT_TRUE(platform::Input::PointerDown());
  Frames(1);
  EXPECT_TRUE(platform::Input::PointerUp());
}

}  // namespace
