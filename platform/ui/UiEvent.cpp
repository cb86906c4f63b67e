// A list of callbacks fired together.
#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace platform {

ListenerId UiEvent::AddListener(Listener listener) {
  const ListenerId id = nextId++;
  listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

bool UiEvent::RemoveListener(ListenerId id) {
  const auto found =
      std::find_if(listeners.begin(), listeners.end(), [id](const auto& entry) { return entry.first == id; });
  if (found == listeners.end()) return false;
  listeners.erase(found);
  return true;
}

void UiEvent::RemoveAllListeners() { listeners.clear(); }

void UiEvent::Invoke() {
  // Shared pointers keep removed listeners (and what they captured) alive for this call.
  std::vector<std::shared_ptr<Listener>> snapshot;
  snapshot.reserve(listeners.size());
  for (const auto& entry : listeners) snapshot.push_back(entry.second);
  for (const auto& listener : snapshot) {
    if (*listener) (*listener)();
  }
}

}  // namespace platform
