// The handlers an ad unit attaches to the simulated services' notices, removed together.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/services/Notice.h"

// Handlers capture their unit; removing them when the unit goes keeps a later notice from
// reaching a freed object. The services outlive every scene object (the engine's systems are
// freed after its scenes), so the removal is always safe.
class AdSubscriptions {
 public:
  AdSubscriptions() = default;
  AdSubscriptions(const AdSubscriptions&) = delete;
  AdSubscriptions& operator=(const AdSubscriptions&) = delete;
  ~AdSubscriptions() { Clear(); }

  template <class... Args, class F>
  void Add(platform::Notice<Args...>& notice, F&& handler) {
    const auto id = notice.Add(std::forward<F>(handler));
    removers.push_back([&notice, id] { notice.Remove(id); });
  }
  void Clear() {
    for (auto& remove : removers) remove();
    removers.clear();
  }

 private:
  std::vector<std::function<void()>> removers;
};
