// Queued service notices delivered by the frame loop, on real time.
#include "platform/services/ServiceQueue.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

ServiceQueue::ServiceQueue(Engine& engine, uint64_t seed) : engine(engine), dice(seed) {}

ServiceQueue::Ticket ServiceQueue::Post(std::function<void()> action) { return PostAfter(0, std::move(action)); }

ServiceQueue::Ticket ServiceQueue::PostAfter(double realSeconds, std::function<void()> action) {
  const Ticket ticket = nextTicket++;
  waiting.push_back({Now() + std::max(0.0, realSeconds), ticket, std::move(action)});
  return ticket;
}

void ServiceQueue::Cancel(Ticket ticket) {
  std::erase_if(waiting, [ticket](const Entry& entry) { return entry.ticket == ticket; });
  // An action may cancel one that is due in the same delivery.
  for (Entry& entry : delivering) {
    if (entry.ticket == ticket) entry.action = nullptr;
  }
}

void ServiceQueue::Deliver() {
  const double now = Now() + 1e-9;
  // The due ones move out and the rest close up in their order, in place: a stable partition
  // would take a buffer from the heap every frame.
  size_t kept = 0;
  for (size_t i = 0; i < waiting.size(); ++i) {
    if (waiting[i].due <= now) {
      delivering.push_back(std::move(waiting[i]));
    } else {
      if (kept != i) waiting[kept] = std::move(waiting[i]);
      ++kept;
    }
  }
  waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(kept), waiting.end());
  if (delivering.empty()) return;
  std::sort(delivering.begin(), delivering.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.ticket < b.ticket; });
  for (size_t i = 0; i < delivering.size(); ++i) {
    std::function<void()> action = std::move(delivering[i].action);
    if (action) action();
  }
  delivering.clear();
}

size_t ServiceQueue::PendingCount() const { return waiting.size(); }

double ServiceQueue::Now() const { return engine.time.unscaledTime; }

WallClock& ServiceQueue::wallClock() const { return engine.wallClock(); }

bool ServiceQueue::Chance(double probability) {
  if (probability <= 0) return false;
  if (probability >= 1) return true;
  return std::uniform_real_distribution<double>(0.0, 1.0)(dice) < probability;
}

double ServiceQueue::Uniform(double low, double high) {
  if (high <= low) return low;
  return std::uniform_real_distribution<double>(low, high)(dice);
}

}  // namespace platform
