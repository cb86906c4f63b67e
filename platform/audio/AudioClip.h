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
  // A silent clip of the given length that holds no samples: runs nobody hears (headless) keep
  // every length without filling memory with zeros.
  AudioClip(int id, std::string name, size_t silentFrames);

  // The id the game plays it by; -1 for a clip that is not in a sound bank.
  int id() const { return clipId; }
  const std::string& name() const { return clipName; }
  // Mono samples in -1..1; empty for a silent clip.
  const std::vector<float>& samples() const { return pcm; }
  size_t frameCount() const { return frames; }
  bool silent() const { return pcm.empty(); }
  // Seconds.
  double length() const { return static_cast<double>(frames) / kSampleRate; }

 private:
  int clipId;
  std::string clipName;
  std::vector<float> pcm;
  size_t frames;
};

}  // namespace platform
