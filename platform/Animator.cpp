// Animation parameters and the record of fired triggers.
#include "platform/Animator.h"

#include "platform/Engine.h"

namespace platform {
namespace {
// Stores animation parameters by name and stamps triggers and state jumps with game time. A
// trigger is kept twice: as a flag that ResetTrigger lowers, and as a firing in a bounded record
// that resetting leaves alone. Without a current engine the time is 0.
double GameTimeNow() { return Engine::HasCurrent() ? Engine::Current().time.time : 0.0; }
}  // namespace

void Animator::SetTrigger(const std::string& name) {
  triggers[name] = true;
  FiredTrigger& firing = fired.Add();
  // Assigned in place: the slot keeps the room of the name it held.
  firing.name = name;
  firing.time = GameTimeNow();
}

void Animator::ResetTrigger(const std::string& name) {
  // A name that was never fired gets no entry.
  const auto it = triggers.find(name);
  if (it != triggers.end()) it->second = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const auto it = triggers.find(name);
  return it != triggers.end() && it->second;
}

bool Animator::GetBool(const std::string& name) const {
  const auto it = bools.find(name);
  return it != bools.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  const auto it = floats.find(name);
  return it != floats.end() ? it->second : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
  const auto it = integers.find(name);
  return it != integers.end() ? it->second : 0;
}

void Animator::Play(const std::string& name) {
  state = name;
  stateStart = GameTimeNow();
}

// The name is returned by reference, so `none` has to be static. Copy a result that must outlast
// later firings, because the record reuses its slots.
const std::string& Animator::lastTrigger() const {
  static const std::string none;
  return fired.empty() ? none : fired.back().name;
}

int Animator::FiredCount(const std::string& name) const {
  int found = 0;
  for (size_t i = 0; i < fired.size(); ++i) found += fired[i].name == name ? 1 : 0;
  return found;
}

}  // namespace platform
