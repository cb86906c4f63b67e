// The facility countdown and position keys.
#include "core/BaseFarm.h"

#include "core/TextForms.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"

using platform::PlayerPrefs;

void BaseFarm::StartCountDownTime(float _timeMax, std::function<void()> _complete,
                                  std::function<void()> _startCountdown, std::function<void()> _actionReduce) {
  if (_startCountdown) _startCountdown();
  time = _timeMax;
  timeMax = _timeMax;
  CountDownTime = platform::Engine::Current().timers.Every(
      1.0,
      [this, complete = std::move(_complete), reduce = std::move(_actionReduce)] {
        time -= 1;
        if (reduce) reduce();
        if (time <= 0) {
          time = 0;
          CountDownTime.Stop();
          if (complete) complete();
        }
      },
      gameObject());
}

void BaseFarm::StopCountDownTime() {
  if (time > 1) time = 1;
}

std::string BaseFarm::PositionKey(const std::string& key) const {
  const platform::Vector3 position = transform().position();
  return key + TextForms::FloatText(position.x) + TextForms::FloatText(position.z);
}

void BaseFarm::SaveInt(const std::string& key, int value) { PlayerPrefs::SetInt(PositionKey(key), value); }
void BaseFarm::SaveFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(PositionKey(key), value); }
void BaseFarm::SaveText(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(PositionKey(key), value);
}

int BaseFarm::GetValueIntFollowPosition(const std::string& key, int defaultValue) const {
  return PlayerPrefs::GetInt(PositionKey(key), defaultValue);
}
float BaseFarm::GetValueFloatFollowPosition(const std::string& key, float defaultValue) const {
  return PlayerPrefs::GetFloat(PositionKey(key), defaultValue);
}
std::string BaseFarm::GetValueStringFollowPosition(const std::string& key, const std::string& defaultValue) const {
  return PlayerPrefs::GetString(PositionKey(key), defaultValue);
}
