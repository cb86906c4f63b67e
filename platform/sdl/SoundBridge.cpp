// Feeds the device from the engine's audio system.
#include "platform/sdl/SoundBridge.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace platform {

void SoundBridge::Refresh(Engine& engine) { system.store(engine.GetSystem<AudioSystem>(), std::memory_order_release); }

AudioOutput::Mixer SoundBridge::Mixer() {
  return [this](float* stereo, int frames) {
    // The mixer takes requests from the main thread under its own short lock.
    if (AudioSystem* audio = system.load(std::memory_order_acquire)) audio->Mix(stereo, frames);
  };
}

}  // namespace platform
