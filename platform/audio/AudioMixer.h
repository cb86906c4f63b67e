// The software mixer: voices of clips summed into the stereo output on the audio thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"

namespace platform {

// The main thread queues requests; the audio thread takes them over at the start of each Mix
// under a lock held only for a swap of two lists, so neither side waits on the other's work.
// Voices belong to the audio thread alone.
class AudioMixer {
 public:
  static constexpr int kMaxVoices = 32;       // one-shots at once; the oldest gives way
  static constexpr size_t kMaxPending = 256;  // requests kept while no one mixes (headless)

  AudioMixer();

  // Main thread. volumeScale multiplies the channel's gain for this voice.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, AudioChannel channel, float volumeScale);
  // One loop per channel; a new clip replaces the old one, the same clip keeps playing, null stops it.
  void SetLoop(AudioChannel channel, std::shared_ptr<const AudioClip> clip, float volumeScale);
  // Stops the one-shots of a channel, those queued but not yet started too.
  void StopOneShots(AudioChannel channel);
  // Volume x (muted ? 0 : 1); voices glide to a new gain over one mix block, which avoids clicks.
  void SetChannelGain(AudioChannel channel, float gain);

  // Audio thread: fills `frames` interleaved stereo frames (left, right) of float samples at
  // 44,100 Hz in -1..1.
  void Mix(float* stereoOut, int frames);
  // Voices sounding after the latest Mix (one-shots and loops).
  int VoiceCount() const { return voicesSounding.load(std::memory_order_relaxed); }

 private:
  struct Request {
    std::shared_ptr<const AudioClip> clip;
    AudioChannel channel = AudioChannel::Sfx;
    float volumeScale = 1;
  };
  struct LoopRequest {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1;
    uint32_t serial = 0;  // changes with every request, so the mixer sees new ones
  };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    size_t position = 0;
    AudioChannel channel = AudioChannel::Sfx;
    float volumeScale = 1;
    float gain = 0;  // gain reached at the end of the previous block
    uint32_t stopGeneration = 0;
    uint64_t startedAt = 0;
  };

  // Shared, under `lock`.
  std::mutex lock;
  std::vector<Request> pending;
  LoopRequest loopRequests[kAudioChannelCount];
  float channelGain[kAudioChannelCount] = {1, 1, 1};
  uint32_t stopGeneration[kAudioChannelCount] = {0, 0, 0};

  // Audio thread only.
  void MixVoice(Voice& voice, float targetGain, float* out, int frames, bool loop);
  std::vector<Request> intake;
  Voice voices[kMaxVoices];
  bool voiceLive[kMaxVoices] = {};
  Voice loops[kAudioChannelCount];
  uint32_t loopSerialSeen[kAudioChannelCount] = {0, 0, 0};
  uint64_t startCounter = 0;
  std::atomic<int> voicesSounding{0};
};

}  // namespace platform
