// Cost of the audio mixer per game frame, and of asking for a sound on the main thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"

namespace {

using platform::AudioChannel;
using platform::AudioSystem;

std::shared_ptr<platform::SoundBank> ShippedBank() {
  static std::shared_ptr<platform::SoundBank> bank = [] {
    platform::Log::SetQuiet(true);
    const std::string path =
        (std::filesystem::path(__FILE__).parent_path() / "../../data/sounds.json").lexically_normal().string();
    std::string error;
    auto loaded = platform::SoundBank::LoadFile(path, error);
    if (!loaded) platform::Log::Error(error);
    return loaded;
  }();
  return bank;
}

// The longer one-shots of the game, so voices overlap as they do on a busy farm.
constexpr int kOneShots[] = {14, 28, 26, 16, 7, 15};

// One frame of audio at 60 frames a second (735 stereo frames at 44.1 kHz) with 8 voices: the
// music loop, the ambience loop and six one-shots, restarted whenever some have ended.
void BM_MixOneFrame(benchmark::State& state) {
  const auto bank = ShippedBank();
  if (!bank) {
    state.SkipWithError("data/sounds.json did not load");
    return;
  }
  platform::TimeState clocks;
  AudioSystem audio(clocks, bank);
  audio.SetVolume(AudioChannel::Music, 0.3f);
  audio.PlayLoop(AudioChannel::Music, 23);
  audio.PlayLoop(AudioChannel::Ambience, 0);
  std::vector<float> out(2 * 735);
  int64_t voices = 0;
  for (auto _ : state) {
    if (audio.Mixer().VoiceCount() < 8) {
      audio.StopAllOneShots();
      for (int id : kOneShots) audio.PlayOneShot(id);
      audio.ClearPlayed();
    }
    audio.Mix(out.data(), 735);
    voices += audio.Mixer().VoiceCount();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = benchmark::Counter(static_cast<double>(voices), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixOneFrame);

// The main thread's side of a one-shot: lookup, record and hand-over to the mixer.
void BM_PlayOneShot(benchmark::State& state) {
  const auto bank = ShippedBank();
  if (!bank) {
    state.SkipWithError("data/sounds.json did not load");
    return;
  }
  platform::TimeState clocks;
  AudioSystem audio(clocks, bank);
  std::vector<float> out(2 * 64);
  int count = 0;
  for (auto _ : state) {
    audio.PlayOneShot(2);
    // A real mixer takes requests over every few milliseconds.
    if (++count % 16 == 0) {
      audio.Mix(out.data(), 64);
      audio.ClearPlayed();
    }
  }
}
BENCHMARK(BM_PlayOneShot);

}  // namespace

BENCHMARK_MAIN();
