// Whether the device can reach a network: the check behind the offline cover.
#pragma once

#include <functional>
#include <optional>

#include "platform/Engine.h"

namespace platform {

// Online while a network interface other than loopback is up and running. The answer is cached
// and asked of the system at most once per refreshInterval of real time, so polling it every
// frame costs nothing. `--offline` forces the offline answer; tests may set the answer by hand.
class Reachability final : public EngineSystem {
 public:
  using Probe = std::function<bool()>;
  using Clock = std::function<double()>;  // seconds, never going back

  explicit Reachability(bool forceOffline = false);

  // The current engine's reachability, or null when none was added.
  static Reachability* Current();

  // Forced offline first, then a hand-set answer, then the (cached) interfaces.
  bool IsOnline();

  void SetForceOffline(bool value) { forcedOffline = value; }
  bool forceOffline() const { return forcedOffline; }
  // A hand-set answer for tests; nullopt goes back to asking the system.
  void SetOverride(std::optional<bool> online) { overrideOnline = online; }
  // Replaces the system query and the clock, for tests.
  void SetProbe(Probe replacement);
  void SetClock(Clock replacement) { clock = std::move(replacement); }

  double refreshInterval = 0.5;

  // Asks the system now: any interface up and running that is not loopback.
  static bool AnyInterfaceUp();

 private:
  Probe probe;
  Clock clock;
  bool forcedOffline = false;
  std::optional<bool> overrideOnline;
  bool cached = false;
  bool haveAnswer = false;
  double askedAt = 0;
};

}  // namespace platform
