// Reachability: forced offline, hand-set answers and the cache in front of the system query.
#include <gtest/gtest.h>

#include <optional>

#include "EngineFixture.h"
#include "platform/Reachability.h"

using platform::Reachability;

namespace {

class ReachabilityTest : public EngineFixture {
 protected:
  // The engine takes ownership and the fixture keeps a reference. Clock and probe read the
  // fixture's fields through this, so a test steers them by assigning now and interfacesUp.
  ReachabilityTest() : reachability(engine.AddSystem(std::make_unique<Reachability>())) {
    reachability.SetClock([this] { return now; });
    reachability.SetProbe([this] {
      ++probes;
      return interfacesUp;
    });
  }

  Reachability& reachability;
  double now = 100;
  bool interfacesUp = true;
  int probes = 0;
};

TEST_F(ReachabilityTest, ForcedOfflineFirstThenTheHandSetAnswerThenTheInterfaces) {
  EXPECT_EQ(Reachability::Current(), &reachability);
  struct Case {
    bool forced;
    std::optional<bool> handSet;
    bool interfaces;
    bool online;
  };
  // The rows rank the sources: the third and fourth have a hand-set answer that contradicts the
  // interfaces and wins, while the last has both saying online and is still forced offline.
  const Case cases[] = {
      {false, std::nullopt, true, true}, {false, std::nullopt, false, false}, {false, false, true, false},
      {false, true, false, true},        {true, std::nullopt, true, false},   {true, true, true, false},
  };
  for (const Case& c : cases) {
    reachability.SetForceOffline(c.forced);
    reachability.SetOverride(c.handSet);
    interfacesUp = c.interfaces;
    now += 1;  // past the cache
    EXPECT_EQ(reachability.IsOnline(), c.online)
        << "forced " << c.forced << " hand-set " << (c.handSet ? (*c.handSet ? "online" : "offline") : "none")
        << " interfaces " << c.interfaces;
  }
}

TEST_F(ReachabilityTest, AsksTheSystemAtMostOncePerHalfSecond) {
  EXPECT_TRUE(reachability.IsOnline());
  interfacesUp = false;  // airplane mode
  // The interfaces are already down, yet all 100 calls repeat the cached answer because the clock
  // stands still.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(reachability.IsOnline());
  now += 0.4;
  EXPECT_TRUE(reachability.IsOnline()) << "still the cached answer";
  EXPECT_EQ(probes, 1);
  // Together with the 0.4 this reaches the half second, so the system is asked again.
  now += 0.1;
  EXPECT_FALSE(reachability.IsOnline());
  EXPECT_EQ(probes, 2);
  // Forced and hand-set answers do not ask at all.
  reachability.SetOverride(true);
  // The cached answer is long stale by now, so an unchanged probe count shows that the override
  // skips the query.
  now += 5;
  EXPECT_TRUE(reachability.IsOnline());
  EXPECT_EQ(probes, 2);
}

}  // namespace
