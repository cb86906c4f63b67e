// The sound device opens with or without a sound card and pulls from the engine's mixer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/sdl/AudioOutput.h"
#include "platform/sdl/SoundBridge.h"

namespace {

// Restores SDL_AUDIODRIVER as it was.
class AudioDriverEnvironment {
 public:
  AudioDriverEnvironment() {
    if (const char* value = std::getenv("SDL_AUDIODRIVER")) saved = std::make_unique<std::string>(value);
  }
  ~AudioDriverEnvironment() {
    if (saved) {
      setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::unique_ptr<std::string> saved;
};

TEST(AudioOutputTest, OpensWithoutSettingsAndWithTheDummyDriver) {
  AudioDriverEnvironment restore;
  const char* settings[] = {nullptr, "dummy", "no-such-driver"};
  for (const char* setting : settings) {
    if (setting) {
      setenv("SDL_AUDIODRIVER", setting, 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
    platform::AudioOutput output;
    EXPECT_TRUE(output.Open(nullptr)) << (setting ? setting : "(unset)");
    EXPECT_TRUE(output.isOpen());
    EXPECT_FALSE(output.driver().empty());
    if (setting) {
      EXPECT_EQ(output.driver(), "dummy");
    }
    output.Close();
    EXPECT_FALSE(output.isOpen());
  }
}

TEST(AudioOutputTest, BuffersComeFromTheEngineAudioSystem) {
  platform::Engine engine;
  platform::SoundBridge bridge;
  platform::AudioOutput output;
  // Before the game has an audio system the device plays silence.
  bridge.Refresh(engine);
  AudioDriverEnvironment restore;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(output.Open(bridge.Mixer(), platform::SoundBridge::kSampleRate));
  std::vector<float> buffer(512 * 2, 1.0f);
  output.Fill(reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(buffer.size() * sizeof(float)));
  for (float sample : buffer) ASSERT_EQ(sample, 0.0f);

  auto& audio = engine.AddSystem(std::make_unique<platform::AudioSystem>(engine.time));
  bridge.Refresh(engine);
  // Five seconds: the dummy device's own thread mixes too, and must not use the tone up before
  // the test's fill comes, however loaded the machine.
  std::vector<float> tone(5 * 44100);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
  audio.PlayOneShot(std::make_shared<platform::AudioClip>(-1, "tone", tone));
  output.Fill(reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(buffer.size() * sizeof(float)));
  float peak = 0;
  for (float sample : buffer) peak = std::max(peak, std::abs(sample));
  EXPECT_GT(peak, 0.1f);
  output.Close();
}

}  // namespace
