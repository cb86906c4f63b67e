// The three sound channels of the game.
#pragma once

namespace platform {

// Music, short effects and the ambient loop each have their own volume and mute.
enum class AudioChannel { Music = 0, Sfx = 1, Ambience = 2 };

inline constexpr int kAudioChannelCount = 3;

inline const char* AudioChannelName(AudioChannel channel) {
  switch (channel) {
    case AudioChannel::Music: return "music";
    case AudioChannel::Sfx: return "sfx";
    case AudioChannel::Ambience: return "ambience";
  }
  return "?";
}

}  // namespace platform
