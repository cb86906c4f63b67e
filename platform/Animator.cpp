// Animation parameters and the record of fired triggers.
#include "platform/Animator.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {
namespace {
double GameTimeNow() { return Engine::HasCurrent() ? Engine::Current().time.time : 0.0; }
}  // namespace

void Animator::SetTrigger(const std::string& name) {
  triggers.insert(name);
  fired.push_back({name, GameTimeNow()});
}

void Animator::ResetTrigger(const std::string& name) { triggers.erase(name); }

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

const std::string& Animator::lastTrigger() const {
  static const std::string none;
  return fired.empty() ? none : fired.back().name;
}

int Animator::FiredCount(const std::string& name) const {
  return static_cast<int>(
      std::count_if(fired.begin(), fired.end(), [&name](const FiredTrigger& entry) { return entry.name == name; }));
}

}  // namespace platform
