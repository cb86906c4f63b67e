// The facility countdown and position keys.
#include "core/BaseFarm.h"

#include <bit>

#include "core/TextForms.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"

using platform::PlayerPrefs;

// Runs a facility's countdown on a repeating timer and stores its values in PlayerPrefs under keys
// made from its world position. Starting stops the old timer, runs the start callback, then sets
// the times and callbacks that the ticks share. Saving and loading both go through
// CachedPositionKey, so they agree on the key text.
void BaseFarm::StartCountDownTime(float _timeMax, std::function<void()> _complete,
                                  std::function<void()> _startCountdown, std::function<void()> _actionReduce) {
  CountDownTime.Stop();
  if (_startCountdown) _startCountdown();
  time = _timeMax;
  timeMax = _timeMax;
  countdownComplete = std::move(_complete);
  countdownReduce = std::move(_actionReduce);
  CountDownTime = platform::Engine::Current().timers.Every(
      1.0,
      [this] {
        time -= 1;
        // Runs after time has dropped but before the test for the end, so the callback sees the
        // new value, which may already be 0 or below.
        if (countdownReduce) countdownReduce();
        if (time <= 0) {
          time = 0;
          // Stopped before the completion runs: if that starts a new countdown, CountDownTime
          // holds the new timer, and a later Stop would end it.
          CountDownTime.Stop();
          // Taken out first: completing may start the next countdown, which sets new ones.
          std::function<void()> complete = std::move(countdownComplete);
          countdownComplete = nullptr;
          countdownReduce = nullptr;
          if (complete) complete();
        }
      },
      gameObject());
}

void BaseFarm::StopCountDownTime() {
  // Lowers only the time, so completion still comes through the normal tick, where 1 falls to 0.
  // At 1 or less the next tick ends it anyway.
  if (time > 1) time = 1;
}

std::string BaseFarm::PositionKey(const std::string& key) const {
  const platform::Vector3 position = transform().position();
  return key + TextForms::FloatText(position.x) + TextForms::FloatText(position.z);
}

const std::string& BaseFarm::CachedPositionKey(const std::string& key) const {
  // The bits, not the values: 0 and -0 read alike but have different texts.
  const platform::Vector3 position = transform().position();
  const uint32_t x = std::bit_cast<uint32_t>(position.x);
  const uint32_t z = std::bit_cast<uint32_t>(position.z);
  if (x != knownX || z != knownZ) {
    knownKeys.clear();
    knownX = x;
    knownZ = z;
  }
  for (const KnownKey& known : knownKeys) {
    if (known.key == key) return known.positioned;
  }
  knownKeys.push_back({key, key + TextForms::FloatText(position.x) + TextForms::FloatText(position.z)});
  // The reference points into the vector and holds only until a later call adds a key or clears
  // the list; the callers here use it at once.
  return knownKeys.back().positioned;
}

void BaseFarm::SaveInt(const std::string& key, int value) { PlayerPrefs::SetInt(CachedPositionKey(key), value); }
void BaseFarm::SaveFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(CachedPositionKey(key), value); }
void BaseFarm::SaveText(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(CachedPositionKey(key), value);
}

int BaseFarm::GetValueIntFollowPosition(const std::string& key, int defaultValue) const {
  return PlayerPrefs::GetInt(CachedPositionKey(key), defaultValue);
}
float BaseFarm::GetValueFloatFollowPosition(const std::string& key, float defaultValue) const {
  return PlayerPrefs::GetFloat(CachedPositionKey(key), defaultValue);
}
std::string BaseFarm::GetValueStringFollowPosition(const std::string& key, const std::string& defaultValue) const {
  return PlayerPrefs::GetString(CachedPositionKey(key), defaultValue);
}
