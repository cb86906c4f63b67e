// The sound device: an SDL audio callback that pulls stereo frames from the game's mixer.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Opens the default output; a machine without a sound card gets SDL's `dummy` driver, which
// consumes the mix at the real rate, so the game runs the same with or without speakers.
// Opening never stops the game: at worst there is no device and the mixer is not called.
class AudioOutput {
 public:
  // Fills `frames` interleaved stereo frames (2 * frames floats) in -1..1. Runs on SDL's audio
  // thread.
  using Mixer = std::function<void(float* stereo, int frames)>;

  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool Open(Mixer mixer, int sampleRate = 44100, int bufferFrames = 1024);
  void Close();

  bool isOpen() const { return device != 0; }
  const std::string& driver() const { return driverName; }
  int sampleRate() const { return rate; }
  // Callbacks served since opening.
  int64_t callbackCount() const { return callbacks.load(); }
  // What each device callback runs: clears `length` bytes of float stereo and lets the mixer
  // add to them. Public so tests can pull a buffer without waiting for the audio thread.
  void Fill(Uint8* stream, int length);

 private:
  static void Callback(void* self, Uint8* stream, int length);
  bool TryOpen(int sampleRate, int bufferFrames);

  Mixer mix;
  SDL_AudioDeviceID device = 0;
  std::string driverName;
  int rate = 0;
  bool subsystemOpen = false;
  bool dummyHint = false;
  std::atomic<int64_t> callbacks{0};
};

}  // namespace platform
