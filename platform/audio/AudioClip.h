// A sound ready to play: mono float samples at the mixer's rate.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Immutable once built, so the main thread and the audio thread may share it freely.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(int id, std::string name, std::vector<float> samples);

  // The id the game plays it by; -1 for a clip that is not in a sound bank.
  int id() const { return clipId; }
  const std::string& name() const { return clipName; }
  // Mono samples in -1..1.
  const std::vector<float>& samples() const { return pcm; }
  size_t frameCount() const { return pcm.size(); }
  // Seconds.
  double length() const { return static_cast<double>(pcm.size()) / kSampleRate; }

 private:
  int clipId;
  std::string clipName;
  std::vector<float> pcm;
};

}  // namespace platform
