// A notice a service raises: a list of handlers that the frame loop calls when it is delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Handlers run in the order they were added. A raise works on the list as it was when it began,
// so a handler added or removed by another handler takes effect from the next raise on.
template <class... Args>
class Notice {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Add(Handler handler) {
    handlers.push_back({nextId, std::move(handler)});
    return nextId++;
  }
  void Remove(Id id) {
    std::erase_if(handlers, [id](const Entry& entry) { return entry.id == id; });
  }
  void Clear() { handlers.clear(); }
  size_t Count() const { return handlers.size(); }

  void Raise(Args... args) const {
    const std::vector<Entry> snapshot = handlers;
    for (const Entry& entry : snapshot) entry.handler(args...);
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  std::vector<Entry> handlers;
  Id nextId = 1;
};

}  // namespace platform
