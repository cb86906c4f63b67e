// Audio device opening with the fallback to the dummy driver.
#include "platform/sdl/AudioOutput.h"

#include <cstring>

#include "platform/Log.h"

namespace platform {

AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::Callback(void* self, Uint8* stream, int length) {
  static_cast<AudioOutput*>(self)->Fill(stream, length);
}

void AudioOutput::Fill(Uint8* stream, int length) {
  callbacks.fetch_add(1);
  std::memset(stream, 0, static_cast<size_t>(length));
  if (mix) mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * 2));
}

bool AudioOutput::TryOpen(int sampleRate, int bufferFrames) {
  // The drivers SDL tries print their probing (ALSA's "cannot find card") to standard error.
  StandardErrorToLog driverChatter;
  if (!subsystemOpen) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemOpen = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &AudioOutput::Callback;
  want.userdata = this;
  // No allowed changes: SDL converts to the device's format behind the callback.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return false;
  rate = have.freq;
  const char* name = SDL_GetCurrentAudioDriver();
  driverName = name ? name : "?";
  return true;
}

bool AudioOutput::Open(Mixer mixer, int sampleRate, int bufferFrames) {
  Close();
  mix = std::move(mixer);
  if (!TryOpen(sampleRate, bufferFrames)) {
    const std::string reason = SDL_GetError();
    // No sound card (or no server): the dummy driver keeps the game's sound code running.
    if (subsystemOpen) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystemOpen = false;
    }
    // Override, so an SDL_AUDIODRIVER naming a driver that failed does not win again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    dummyHint = true;
    if (!TryOpen(sampleRate, bufferFrames)) {
      Log::Warning("audio: no device (" + reason + "; dummy: " + SDL_GetError() + "); playing silently");
      return false;
    }
    Log::Info("audio: no sound device (" + reason + "), using the dummy driver");
  }
  SDL_PauseAudioDevice(device, 0);
  Log::Info("audio: " + driverName + " at " + std::to_string(rate) + " Hz");
  return true;
}

void AudioOutput::Close() {
  if (device) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  if (subsystemOpen) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemOpen = false;
  }
  if (dummyHint) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    dummyHint = false;
  }
}

}  // namespace platform
