// Base of every farm facility: the one-second countdown and the position-keyed save values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Timers.h"

class BaseFarm : public platform::Behaviour {
 public:
  float time = 0;     // seconds still to run
  float timeMax = 0;  // length the current countdown started with
  platform::TimerHandle CountDownTime;

  // Ticks once per second of game time; completes on the tick that brings time to 0 or below.
  // The timer ends silently with the facility's object. A facility runs one countdown at a time:
  // a new one replaces one still running.
  void StartCountDownTime(float _timeMax, std::function<void()> _complete,
                          std::function<void()> _startCountdown = nullptr,
                          std::function<void()> _actionReduce = nullptr);
  // Makes a longer countdown finish at its next tick.
  void StopCountDownTime();

  // key + float text of the world x + float text of the world z.
  std::string PositionKey(const std::string& key) const;
  // Integers, floats and texts are stored by their kind; any other kind stores nothing.
  template <class T>
  void SaveFollowPosition(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, int>) {
      SaveInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      SaveFloat(key, value);
    } else if constexpr (std::is_convertible_v<T, std::string> && !std::is_arithmetic_v<T>) {
      SaveText(key, std::string(value));
    }
  }
  int GetValueIntFollowPosition(const std::string& key, int defaultValue) const;
  float GetValueFloatFollowPosition(const std::string& key, float defaultValue) const;
  std::string GetValueStringFollowPosition(const std::string& key, const std::string& defaultValue) const;

 private:
  // PositionKey, kept per key while the facility stays where it is: countdowns save every second.
  const std::string& CachedPositionKey(const std::string& key) const;
  void SaveInt(const std::string& key, int value);
  void SaveFloat(const std::string& key, float value);
  void SaveText(const std::string& key, const std::string& value);

  struct KnownKey {
    std::string key;
    std::string positioned;
  };
  mutable std::vector<KnownKey> knownKeys;
  mutable uint32_t knownX = 0, knownZ = 0;  // bits of the position the known keys were made at

  // What the running countdown does on its ticks: held here, so that the timer holds only the
  // facility and a countdown starts without a heap allocation.
  std::function<void()> countdownComplete;
  std::function<void()> countdownReduce;
};
