// The farmer's work status; the names are also the animation triggers fired on a change.
#pragma once

#include <cstdint>

enum class StatusPlayer : int32_t { none = 0, free = 1, gieohat = 2, thuhoach = 3, tuoinuoc = 4 };

inline const char* StatusPlayerName(StatusPlayer status) {
  switch (status) {
    case StatusPlayer::none: return "none";
    case StatusPlayer::free: return "free";
    case StatusPlayer::gieohat: return "gieohat";
    case StatusPlayer::thuhoach: return "thuhoach";
    case StatusPlayer::tuoinuoc: return "tuoinuoc";
  }
  return "none";
}
