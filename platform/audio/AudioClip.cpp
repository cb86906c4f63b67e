// A sound ready to play.
#include "platform/audio/AudioClip.h"

#include <utility>

namespace platform {

// Builds clips that own their data; frames must stay declared after pcm, whose size it reads once
// the samples have moved.
AudioClip::AudioClip(int id, std::string name, std::vector<float> samples)
    : clipId(id), clipName(std::move(name)), pcm(std::move(samples)), frames(pcm.size()) {}

AudioClip::AudioClip(int id, std::string name, size_t silentFrames)
    : clipId(id), clipName(std::move(name)), frames(silentFrames) {}

}  // namespace platform
