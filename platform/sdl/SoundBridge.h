// The link between the sound device and the engine's software mixer.
#pragma once

#include <atomic>

#include "platform/audio/AudioClip.h"
#include "platform/sdl/AudioOutput.h"

namespace platform {

class AudioSystem;
class Engine;

// Hands the engine's AudioSystem to the audio thread. The system is looked up on the main
// thread (Refresh, once a frame), since the engine's list of systems may grow meanwhile; the
// audio thread only reads the pointer. Before there is a system the device plays silence.
class SoundBridge {
 public:
  void Refresh(Engine& engine);
  // A mixer for AudioOutput::Open; the bridge must outlive the open device.
  AudioOutput::Mixer Mixer();
  // The rate the engine's mixer produces.
  static constexpr int kSampleRate = AudioClip::kSampleRate;

 private:
  std::atomic<AudioSystem*> system{nullptr};
};

}  // namespace platform
