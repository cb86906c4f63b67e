// Static clock views and local date conversions.
#include "platform/Time.h"

#include <ctime>

#include "platform/Engine.h"

namespace platform {

// Clock reads fetch the current engine's state on each call and narrow its doubles to float, so
// long runs lose detail: past 131072 seconds a float moves in steps of 1/64 s. The one setter
// turns a negative scale into 0. The date conversions go through the C library's local time zone
// in whole seconds.
float Time::deltaTime() { return static_cast<float>(Engine::Current().time.deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().time.unscaledDeltaTime); }
float Time::time() { return static_cast<float>(Engine::Current().time.time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time.unscaledTime); }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::Current().time.fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(Engine::Current().time.timeScale); }
void Time::SetTimeScale(float scale) { Engine::Current().time.timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return Engine::Current().time.frameCount; }

LocalDateTime WallClock::ToLocal(TimePoint point) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
  std::tm local{};
  localtime_r(&seconds, &local);
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

WallClock::TimePoint WallClock::FromLocal(const LocalDateTime& value) {
  std::tm local{};
  // The C structure counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  // mktime carries fields out of range: 31 April becomes 1 May.
  local.tm_year = value.year - 1900;
  local.tm_mon = value.month - 1;
  local.tm_mday = value.day;
  local.tm_hour = value.hour;
  local.tm_min = value.minute;
  local.tm_sec = value.second;
  local.tm_isdst = -1;  // let the C library decide daylight saving
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace platform
