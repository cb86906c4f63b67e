// Timers on game and real time, bound to owners, and sequences written as coroutines.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Coroutine.h"
#include "platform/Time.h"

using platform::GameObject;
using platform::TimeKind;
using platform::TimerOptions;

namespace {

class TimersTest : public EngineFixture {};

TEST_F(TimersTest, OneShotAndRepeatingFireOnTime) {
  int once = 0, repeated = 0;
  engine.timers.After(0.5, [&] { ++once; });
  engine.timers.Every(
      0.25, [&] { ++repeated; }, nullptr, {}, 3);
  Frames(29);  // 0.483 s
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeated, 1);
  Frames(1);  // 0.5 s: both are due on this frame
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);
  Seconds(2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(engine.timers.ActiveCount(), 0u);
}

TEST_F(TimersTest, OwnerBoundTimerNeverFiresAfterDestroyOrDeactivation) {
  GameObject* owner = GameObject::Create("owner");
  GameObject* hidden = GameObject::Create("hidden");
  int destroyedFired = 0, hiddenFired = 0, keptFired = 0;
  engine.timers.Every(
      0.1, [&] { ++destroyedFired; }, owner);
  engine.timers.After(
      0.5, [&] { ++hiddenFired; }, hidden, TimerOptions{TimeKind::Game, true});
  engine.timers.After(
      0.5, [&] { ++keptFired; }, hidden);
  Seconds(0.25);
  const int before = destroyedFired;
  EXPECT_GE(before, 2);
  GameObject::Destroy(owner);
  hidden->SetActive(false);
  hidden->SetActive(true);  // back on before the timer is due: still ended
  Seconds(1);
  EXPECT_EQ(destroyedFired, before);
  EXPECT_EQ(hiddenFired, 0);
  EXPECT_EQ(keptFired, 1);
}

TEST_F(TimersTest, GameTimeStopsAtTimeScaleZeroWhileRealTimeRuns) {
  int game = 0, real = 0;
  engine.timers.After(1, [&] { ++game; });
  engine.timers.After(
      1, [&] { ++real; }, nullptr, TimerOptions{TimeKind::Real});
  platform::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  EXPECT_DOUBLE_EQ(engine.time.time, 0.0);
  platform::Time::SetTimeScale(1);
  Seconds(1.01);
  EXPECT_EQ(game, 1);
}

TEST_F(TimersTest, StoppedHandleEndsTimerAndStopsTwiceSafely) {
  int fired = 0;
  platform::TimerHandle handle = engine.timers.Every(0.1, [&] { ++fired; });
  EXPECT_TRUE(handle.IsActive());
  handle.Stop();
  handle.Stop();
  EXPECT_FALSE(handle.IsActive());
  // A new timer may reuse the slot; the old handle must not stop it.
  platform::TimerHandle other = engine.timers.After(0.1, [&] { fired += 10; });
  handle.Stop();
  Seconds(0.5);
  EXPECT_EQ(fired, 10);
  EXPECT_FALSE(other.IsActive());
}

TEST_F(TimersTest, TimerCanStartTimersFromItsAction) {
  std::vector<double> times;
  std::function<void()> chain = [&] {
    times.push_back(engine.time.time);
    if (times.size() < 3) engine.timers.After(0.2, chain);
  };
  engine.timers.After(0.2, chain);
  Seconds(1);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[2], 0.6, 1.0 / 60 + 1e-6);
}

// A repeating action runs where it is kept: stopping itself and starting many timers from inside
// (enough to grow the list) must neither free it while it runs nor hand its slot to a new timer.
TEST_F(TimersTest, RepeatingTimerStopsItselfWhileStartingOthers) {
  int ticks = 0, started = 0;
  std::string seen;
  platform::TimerHandle self;
  self = engine.timers.Every(0.25, [&, word = std::string(64, 'x')] {
    ++ticks;
    seen = word;  // reads what it captured after the stop below
    if (ticks < 3) return;
    self.Stop();
    EXPECT_FALSE(self.IsActive());
    for (int i = 0; i < 100; ++i) engine.timers.After(0.1, [&] { ++started; });
    seen = word;
  });
  Seconds(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(started, 100);
  EXPECT_EQ(seen, std::string(64, 'x'));
  EXPECT_EQ(engine.timers.ActiveCount(), 0u);
  // The stopped slot is free again, and an old handle leaves its new timer alone.
  int later = 0;
  platform::TimerHandle next = engine.timers.Every(0.25, [&] { ++later; });
  self.Stop();
  Seconds(1);
  EXPECT_EQ(later, 4);
  EXPECT_TRUE(next.IsActive());
}

// Steps spread over time, as the game writes its rules.
class Stepper : public platform::Behaviour {
 public:
  std::vector<std::string> steps;
  bool gate = false;

  platform::Routine Inner() {
    steps.push_back("inner start");
    co_await platform::Wait(0.5);
    steps.push_back("inner end");
  }
  platform::Routine Run() {
    steps.push_back("begin");
    co_await platform::NextFrame();
    steps.push_back("next frame");
    co_await Inner();
    steps.push_back("after inner");
    co_await platform::WaitUntil([this] { return gate; });
    steps.push_back("gate open");
    co_await platform::WaitRealtime(1);
    steps.push_back("real second");
  }
};

TEST_F(TimersTest, SequenceRunsStepsInOrderAndStopsWithItsObject) {
  GameObject* object = GameObject::Create("stepper");
  auto* stepper = object->AddComponent<Stepper>();
  stepper->StartCoroutine(stepper->Run());
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin"}));
  Frames(1);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin", "next frame", "inner start"}));
  Seconds(0.6);
  EXPECT_EQ(stepper->steps.back(), "after inner");
  Frames(5);
  EXPECT_EQ(stepper->steps.back(), "after inner");
  stepper->gate = true;
  Frames(1);
  EXPECT_EQ(stepper->steps.back(), "gate open");
  // Game time stopped: the real-time wait still ends.
  platform::Time::SetTimeScale(0);
  Frames(61);
  EXPECT_EQ(stepper->steps.back(), "real second");
  EXPECT_EQ(engine.coroutines.RunningCount(), 0u);
}

TEST_F(TimersTest, SequenceEndsSilentlyOnDeactivationAndDestroy) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  auto* a = first->AddComponent<Stepper>();
  auto* b = second->AddComponent<Stepper>();
  a->StartCoroutine(a->Run());
  b->StartCoroutine(b->Run());
  first->SetActive(false);
  GameObject::Destroy(second);
  Frames(2);
  EXPECT_EQ(a->steps, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(engine.coroutines.RunningCount(), 0u);
  first->SetActive(true);
  Frames(2);
  EXPECT_EQ(a->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(TimersTest, StopCoroutineFromInsideItselfIsSafe) {
  GameObject* object = GameObject::Create("self stop");
  auto* stepper = object->AddComponent<Stepper>();
  platform::CoroutineHandle handle;
  auto routine = [](Stepper* owner, platform::CoroutineHandle* self) -> platform::Routine {
    co_await platform::NextFrame();
    owner->steps.push_back("stopping");
    owner->StopCoroutine(*self);
    co_await platform::NextFrame();
    owner->steps.push_back("never");
  };
  handle = stepper->StartCoroutine(routine(stepper, &handle));
  Frames(3);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"stopping"}));
}

// A sequence that counts to its own limit, a frame at a time, and writes what it saw.
platform::Routine CountTo(std::vector<std::string>* log, std::string name, int limit) {
  for (int i = 1; i <= limit; ++i) {
    co_await platform::NextFrame();
    log->push_back(name + " " + std::to_string(i));
  }
}

// Ended sequences leave their frames for the next ones: sequences started after them, some while
// others still run, see their own arguments and locals and wait as long as their own need.
TEST_F(TimersTest, SequencesStartedInEndedOnesRoomRunOnlyTheirOwnSteps) {
  std::vector<std::string> log;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    log.clear();
    engine.coroutines.Start(CountTo(&log, "a" + std::to_string(round), 2));
    engine.coroutines.Start(CountTo(&log, "b" + std::to_string(round), 3 + round));
    Frames(2);
    engine.coroutines.Start(CountTo(&log, "c" + std::to_string(round), 1));
    Frames(5);
    const std::string a = "a" + std::to_string(round), b = "b" + std::to_string(round), c = "c" + std::to_string(round);
    std::vector<std::string> expected = {a + " 1", b + " 1", a + " 2", b + " 2", b + " 3", c + " 1"};
    for (int i = 4; i <= 3 + round; ++i) expected.push_back(b + " " + std::to_string(i));
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.coroutines.RunningCount(), 0u);
  }
}

}  // namespace

namespace {

platform::Routine WaitOnShared(int* done) {
  auto flag = std::make_shared<bool>(false);
  platform::Engine::Current().timers.After(0.1, [flag] { *flag = true; });
  co_await platform::WaitUntil([raw = flag.get()] { return *raw; });
  co_await platform::Wait(0.1);
  *done += 1;
}

TEST_F(TimersTest, WaitPredicateReadsStateOwnedByTheSequence) {
  int done = 0;
  engine.coroutines.Start(WaitOnShared(&done));
  Seconds(0.5);
  EXPECT_EQ(done, 1);
}

}  // namespace
