// Service notices reach the game at a frame start, never inside the call, on real time.
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "platform/Time.h"

namespace {

using servicetest::ServicesTest;

TEST_F(ServicesTest, PostedActionsRunAtTheNextFrameStartInOrder) {
  std::vector<std::string> seen;
  platform::ServiceQueue& queue = hub.queue();
  queue.Post([&] {
    seen.push_back("first");
    // Asked from inside a delivery: answered at a later frame, not in this pass.
    queue.Post([&] { seen.push_back("follow-up"); });
  });
  queue.Post([&] { seen.push_back("second"); });
  EXPECT_TRUE(seen.empty());
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "follow-up"}));
  EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(ServicesTest, DelaysRunOnRealTimeWhileTheGameIsPausedAndCanBeCancelled) {
  platform::Time::SetTimeScale(0);
  int due = 0, cancelled = 0;
  hub.queue().PostAfter(1.0, [&] { ++due; });
  const auto ticket = hub.queue().PostAfter(0.5, [&] { ++cancelled; });
  hub.queue().Cancel(ticket);
  RealSeconds(0.9);
  EXPECT_EQ(due, 0);
  RealSeconds(0.2);
  EXPECT_EQ(due, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_DOUBLE_EQ(engine.time.time, 0.0);
}

TEST_F(ServicesTest, DiceHonourCertainAndImpossibleChances) {
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(hub.queue().Chance(1.0));
    ASSERT_FALSE(hub.queue().Chance(0.0));
  }
}

TEST_F(ServicesTest, HubIsFoundThroughTheCurrentEngine) { EXPECT_EQ(platform::ServiceHub::Find(), &hub); }

}  // namespace
