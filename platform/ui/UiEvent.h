// A list of callbacks fired together (a button's onClick).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = uint64_t;

// Invoke calls the listeners as they were when it began: a listener removed during the call is
// still called this time, one added during it only from the next call. So a click handler may
// remove itself, clear the list or add a fresh handler safely.
class UiEvent {
 public:
  using Listener = std::function<void()>;

  // Returns an id for RemoveListener; ids are never reused (0 is never an id).
  ListenerId AddListener(Listener listener);
  bool RemoveListener(ListenerId id);
  void RemoveAllListeners();
  void Invoke();
  size_t ListenerCount() const { return listeners.size(); }

 private:
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners;
  ListenerId nextId = 1;
};

}  // namespace platform
