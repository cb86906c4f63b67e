// Animation controller parameters: triggers, bools, floats and integers, playback speed, state.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/RecentLog.h"

namespace platform {

// Holds the parameters the game sets on a character's or widget's animation. There is no state
// machine behind them: the window renderer reads them for simple poses, tests read them to see
// what the game asked for. Unknown parameters read as false / 0.
class Animator : public Component {
 public:
  // A trigger as it was fired, with the game time of the firing.
  struct FiredTrigger {
    std::string name;
    double time = 0;
  };

  // The latest firings, oldest first. It keeps kKeptTriggers of them: what reads the record
  // looks at the last few, and a record of every firing would grow for the whole session.
  using FiredRecord = RecentLog<FiredTrigger>;
  static constexpr size_t kKeptTriggers = 64;

  // Playback speed factor (1 = as authored).
  float speed = 1;

  // Fires a trigger: it stays set until reset, and the firing is recorded.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  void SetBool(const std::string& name, bool value) { bools[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { integers[name] = value; }
  int GetInteger(const std::string& name) const;

  // Jumps to a named state; the game time of the jump is kept for poses that run from it.
  void Play(const std::string& state);
  const std::string& currentState() const { return state; }
  double stateStartTime() const { return stateStart; }

  // The latest kKeptTriggers triggers fired, in order.
  const FiredRecord& firedTriggers() const { return fired; }
  // The most recently fired trigger's name, or empty.
  const std::string& lastTrigger() const;
  // How many of the kept firings were of this trigger.
  int FiredCount(const std::string& name) const;
  void ClearFiredTriggers() { fired.clear(); }

 private:
  // Set and reset flip a flag: a trigger fired and taken again and again keeps its one entry.
  std::unordered_map<std::string, bool> triggers;
  std::unordered_map<std::string, bool> bools;
  std::unordered_map<std::string, float> floats;
  std::unordered_map<std::string, int> integers;
  FiredRecord fired{kKeptTriggers};
  std::string state;
  double stateStart = 0;
};

}  // namespace platform
