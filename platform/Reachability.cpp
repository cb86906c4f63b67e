// Network reachability from the system's interface list, cached.
#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>

namespace platform {
namespace {

// Answers whether the device is online from a forced state, a hand-set answer or a briefly cached
// interface probe, and measures the cache's age with a steady clock that wall-clock changes don't
// disturb.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Reachability::Reachability(bool forceOffline)
    : probe(&Reachability::AnyInterfaceUp), clock(&SteadySeconds), forcedOffline(forceOffline) {}

Reachability* Reachability::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<Reachability>() : nullptr;
}

void Reachability::SetProbe(Probe replacement) {
  probe = std::move(replacement);
  // Drops the old probe's answer, so the next check that gets as far as the cache asks the new
  // probe at once.
  haveAnswer = false;
}

bool Reachability::IsOnline() {
  if (forcedOffline) return false;
  if (overrideOnline) return *overrideOnline;
  const double now = clock();
  // With an interval of 0.5 and a probe at 10.0, a call at 10.4 gets the cached answer and one at
  // 10.5 probes again.
  if (!haveAnswer || now - askedAt >= refreshInterval) {
    cached = probe();
    haveAnswer = true;
    askedAt = now;
  }
  return cached;
}

bool Reachability::AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // Stops at the first match and leaves list at the head, which freeifaddrs needs to release the
  // whole chain.
  for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace platform
